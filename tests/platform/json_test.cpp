/*
 * Checks the JSON reader and writer in both directions. parseJson() turns text into a Value or
 * throws ParseError, tryParseJson() reports failure through an empty optional and an error string,
 * and toJson() writes a Value back as text. The tests pin the exact output, the input that must be
 * refused, the caller's limits on size and depth, and errors that give a position without
 * repeating the input.
 */
#include "pg/base/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using pg::Value;

TEST(Json, ParsesEveryTypeAndWritesItBack) {
    // Already in the writer's own form, with no spaces, keys in order and only the necessary
    // escapes, so the comparison at the end can be byte for byte.
    const std::string text =
        R"({"name":"Ann","count":1,"countText":"1","ratio":0.25,"on":true,"off":false,"none":null,)"
        R"("mixed":[1,"two",false,null,{"k":[]}],"nested":{"deep":{"x":-3}},"big":1e+21,"esc":"a\"b\\c\nd\u0001é"})";
    Value v = pg::parseJson(text);
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.keys().front(), "name");
    EXPECT_EQ(v.keys().back(), "esc");
    EXPECT_EQ(v.get("count"), Value(1));
    // The number 1 and the text "1" must stay different types through parsing and writing.
    EXPECT_EQ(v.get("countText"), Value("1"));
    EXPECT_EQ(v.get("ratio"), Value(0.25));
    EXPECT_EQ(v.get("on"), Value(true));
    EXPECT_TRUE(v.get("none").isNull());
    Value mixed = v.get("mixed");
    ASSERT_EQ(mixed.size(), 5u);
    EXPECT_EQ(mixed.at(1), Value("two"));
    EXPECT_EQ(mixed.at(2), Value(false));
    EXPECT_TRUE(mixed.at(3).isNull());
    EXPECT_TRUE(mixed.at(4).get("k").isArray());
    EXPECT_EQ(v.get("nested").get("deep").get("x"), Value(-3));
    EXPECT_EQ(v.get("big"), Value(1e21));
    EXPECT_EQ(v.get("esc"), Value("a\"b\\c\nd\x01\xC3\xA9"));
    EXPECT_EQ(pg::toJson(v), text);
}

TEST(Json, WritesTheScriptWay) {
    Value o = Value::object();
    // An empty Value set as a member is left out of the output, while the same Value inside a list
    // is written as null, since dropping it there would shift the later elements.
    o.set("gone", Value());
    o.set("n", 1500.0);
    o.set("nan", std::numeric_limits<double>::quiet_NaN());
    o.set("inf", -std::numeric_limits<double>::infinity());
    o.set("small", 1e-7);
    o.set("list", Value::array({Value(), 2.5, "x"}));
    o.set("tab", "\t\x7f");
    // The expected text is split because a raw string cannot spell the byte 0x7F. The tab is
    // escaped, but 0x7F goes out as it is.
    EXPECT_EQ(pg::toJson(o), R"({"n":1500,"nan":null,"inf":null,"small":1e-7,"list":[null,2.5,"x"],"tab":"\t)"
                             "\x7f\"}");
    EXPECT_EQ(pg::toJson(Value()), "null");
    EXPECT_EQ(pg::toJson(Value("x")), "\"x\"");
}

TEST(Json, InvalidUtf8IsReplacedSoTheTextReadsBack) {
    // Each bad byte in these cases gets its own replacement: the overlong pair gives two and the
    // three-byte surrogate gives three.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ok \xE2\x82\xAC", "\"ok \xE2\x82\xAC\""},      // a valid 3-byte sequence stays
        {"\xFF", R"("\ufffd")"},                          // never valid
        {"a\xC3", R"("a\ufffd")"},                        // cut short
        {"\xC0\xAF", R"("\ufffd\ufffd")"},                // overlong
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},      // a surrogate
    };
    for (const Case& c : cases) {
        std::string json = pg::toJson(Value(c.in));
        EXPECT_EQ(json, c.out);
        EXPECT_TRUE(pg::tryParseJson(json).has_value()) << json;
    }
}

TEST(Json, RejectsBadInput) {
    // The default depth limit lies between these two: 64 nested arrays parse and 65 are refused.
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    const std::string deep65 = std::string(65, '[') + std::string(65, ']');
    EXPECT_NO_THROW(pg::parseJson(deep64));
    // The text is a std::string with explicit lengths where it holds a NUL, as a plain literal
    // would be cut there and look valid. The million brackets show that depth is refused early
    // instead of exhausting the stack.
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"not json", "not JSON"},
        {"{'a':1}", "single quotes"},
        {"[1,2,]", "trailing comma"},
        {R"({"a":1} x)", "trailing garbage"},
        {"[1] [2]", "two values"},
        {std::string("{\"a\":1}\0garbage", 15), "a NUL byte and garbage after the document"},
        {std::string("[1]\0", 4), "a NUL byte after the document"},
        {R"({"a":1)", "unterminated"},
        {"\"\xFF\"", "bad UTF-8"},
        {deep65, "too deep"},
        {std::string(1000000, '['), "a million levels"},
        {std::string(1000000, '{'), "a million objects"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(pg::tryParseJson(c.text, &error).has_value()) << c.why;
        EXPECT_NE(error.find("byte"), std::string::npos) << c.why << ": " << error;
        EXPECT_THROW(pg::parseJson(c.text), pg::ParseError) << c.why;
    }
    // Brackets inside strings do not count as depth.
    EXPECT_NO_THROW(pg::parseJson("[\"" + std::string(100, '[') + "\\\"[[[\"]"));
}

// The text may be a store holding a device token: an error says where, never what.
TEST(Json, ErrorsNeverQuoteTheText) {
    const std::string cases[] = {
        R"({"token":"SECRET-abc)",       // cut inside a string
        R"({"token":SECRET})",           // a bare word
        R"({"token":"SECRET\q"})",      // a bad escape
        "{\"token\":\"SECRET\xFF\xFE\"}",  // bad UTF-8
        R"({"n":1e999999})",             // a number out of range
        R"({"a":1} SECRET)",             // trailing text
    };
    for (const std::string& text : cases) {
        std::string error;
        ASSERT_FALSE(pg::tryParseJson(text, &error).has_value()) << text;
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_EQ(error.find("999"), std::string::npos) << error;
        // Read as unsigned, so that bytes from 0x80 up count as large values and fail the upper
        // bound.
        for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << error;
    }
}

TEST(Json, LimitsAreTheCallers) {
    // Each text breaks one limit at most: "[[[1]]]" has 7 bytes but three levels, and the quoted
    // digits have no nesting but take 11 bytes.
    pg::ParseLimits small{.maxBytes = 8, .maxDepth = 2};
    EXPECT_NO_THROW(pg::parseJson("[[1]]", small));
    EXPECT_THROW(pg::parseJson("[[[1]]]", small), pg::ParseError);
    EXPECT_THROW(pg::parseJson("\"123456789\"", small), pg::ParseError);
}

TEST(Json, ErrorSaysWhere) {
    try {
        pg::parseJson("{\n  \"a\": 1,\n  \"b\": x\n}");
        FAIL() << "parsed";
    } catch (const pg::ParseError& e) {
        EXPECT_EQ(e.line, 3u);
        // Lines count from 1 and offsets from 0: the first line takes 2 bytes, the second 10, and
        // 7 more precede the x, which gives 19.
        EXPECT_EQ(e.offset, 19u);
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    try {
        pg::parseJson("[[\n[[1]]]]", {.maxDepth = 3});
        FAIL() << "parsed";
    } catch (const pg::ParseError& e) {
        // The error points at the bracket that opens the fourth level, at offset 4 just after the
        // third.
        EXPECT_EQ(e.offset, 4u);
        EXPECT_EQ(e.line, 2u);
    }
}

TEST(Json, SelfContainingValueIsAnError) {
    Value a = Value::array();
    // This makes a cycle because a Value shares its array instead of copying it.
    a.push(a);
    EXPECT_THROW(pg::toJson(a), std::invalid_argument);
    a.setAt(0, Value());  // cycles are never freed by reference counting
    Value shared = Value::array({1});
    EXPECT_EQ(pg::toJson(Value::array({shared, shared})), "[[1],[1]]");  // sharing is not a cycle
}

}  // namespace
