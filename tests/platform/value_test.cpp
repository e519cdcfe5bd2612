/*
 * Pins down how the dynamic Value type converts, compares and stores data, largely by the rules of
 * JavaScript. The first tests cover numbers, text and truth values, mostly in tables. The later
 * ones cover arrays and objects, which are handles to shared contents: copying a Value shares
 * them, deepCopy separates them, and a container can even hold itself.
 */
#include "pg/base/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using pg::Value;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Value, NumberToText) {
    // Numbers print with the fewest digits that read back as the same double. Plain notation
    // covers 1e-6 up to but not including 1e21; beyond either end the exponent form is used.
    // Negative zero loses its sign.
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {7.5, "7.5"},       {1500, "1500"},       {-0.0, "0"},          {0, "0"},
        {1e21, "1e+21"},    {1e20, "100000000000000000000"},            {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},     {1e-6, "0.000001"},   {0.1 + 0.2, "0.30000000000000004"},
        {-2.5e-8, "-2.5e-8"}, {1.5e300, "1.5e+300"}, {5e-324, "5e-324"}, {-42, "-42"},
        {kNaN, "NaN"},      {kInf, "Infinity"},   {-kInf, "-Infinity"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pg::formatNumber(c.in), c.out) << c.out;
        EXPECT_EQ(Value(c.in).toText(), c.out);
    }
}

TEST(Value, TextToNumber) {
    // Outer white space is ignored, and what remains must be a number as a whole: "12px" gives
    // NaN, not 12. Hex takes no sign, and Infinity must be spelled exactly so. Too large a number
    // becomes infinite, too small a one becomes 0.
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"42", 42},          {"  7.5\n", 7.5},      {"", 0},            {" \t", 0},
        {"-3", -3},          {"+3", 3},             {".5", 0.5},        {"5.", 5},
        {"1e3", 1000},       {"1E-2", 0.01},        {"0x1F", 31},       {"0X1f", 31},
        {"Infinity", kInf},  {"-Infinity", -kInf},  {"+Infinity", kInf}, {"1e400", kInf},
        {"-1e400", -kInf},   {"1e-400", 0},         {"0.0000e999", 0},  {"007", 7},
        {"abc", kNaN},       {"12px", kNaN},        {"1 2", kNaN},      {"0x", kNaN},
        {"-0x1F", kNaN},     {"0x1G", kNaN},        {"inf", kNaN},      {"nan", kNaN},
        {"infinity", kNaN},  {".", kNaN},           {"1e", kNaN},       {"--1", kNaN},
        {"1,5", kNaN},
    };
    for (const Case& c : cases) {
        double got = Value(c.in).toNumber();
        // NaN is not equal even to itself, so EXPECT_EQ could never pass for these rows.
        if (std::isnan(c.out))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.in << "\" gave " << got;
        else
            EXPECT_EQ(got, c.out) << '"' << c.in << '"';
    }
}

TEST(Value, OtherConversions) {
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    EXPECT_EQ(Value(nullptr).toNumber(), 0);
    EXPECT_EQ(Value(true).toNumber(), 1);
    // Here the rules part from JavaScript, where an empty array converts to 0.
    EXPECT_TRUE(std::isnan(Value::array().toNumber()));
    EXPECT_TRUE(std::isnan(Value::object().toNumber()));

    // The fraction is cut off towards zero, then the value wraps modulo 2^32 into the signed
    // range: 4294967301 gives 5, and -2147483649 gives 2147483647. NaN and the infinities give 0.
    struct Case {
        Value in;
        std::int32_t out;
    } ints[] = {
        {3.9, 3},           {-3.9, -3},         {4294967296.0 + 5, 5}, {2147483648.0, -2147483647 - 1},
        {-2147483649.0, 2147483647}, {1e20, 1661992960}, {kNaN, 0}, {kInf, 0}, {-kInf, 0},
        {"12", 12},         {"x", 0},           {true, 1},
    };
    for (const Case& c : ints) EXPECT_EQ(c.in.toInt32(), c.out) << c.in.toText();

    EXPECT_EQ(Value().toText(), "undefined");
    EXPECT_EQ(Value(nullptr).toText(), "null");
    EXPECT_EQ(Value(false).toText(), "false");
    EXPECT_EQ(Value::object().toText(), "[object Object]");
    // Undefined and null leave an empty place between commas, and the inner array is joined the
    // same way, so its brackets vanish.
    Value nested = Value::array({1, Value(), nullptr, "a", Value::array({2, 3}), true});
    EXPECT_EQ(nested.toText(), "1,,,a,2,3,true");
    Value self = Value::array({1});
    // The array now contains itself. Its text shows the inner occurrence as an empty place, which
    // is what ends the recursion.
    self.push(self);
    EXPECT_EQ(self.toText(), "1,");
    self.setAt(1, Value());  // cycles are never freed by reference counting
}

TEST(Value, Truthiness) {
    // Among numbers, 0, -0 and NaN are false. The texts "0" and "false" are true because they have
    // characters, and containers are true even with nothing in them.
    struct Case {
        Value in;
        bool out;
    } cases[] = {
        {Value(), false},  {nullptr, false},  {false, false}, {true, true},  {0, false},
        {-0.0, false},     {kNaN, false},     {0.5, true},    {-1, true},    {kInf, true},
        {"", false},       {"0", true},       {"false", true}, {Value::array(), true}, {Value::object(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in.truthy(), c.out) << c.in.toText();
        EXPECT_EQ(c.in.asBool(), c.out);
    }
}

TEST(Value, ContainersAreSharedByReference) {
    Value a = Value::array({1, 2});
    Value alias = a;
    alias.push(3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(a.sameRef(alias));
    EXPECT_TRUE(a == alias);
    EXPECT_FALSE(a == Value::array({1, 2, 3}));  // equal contents, another instance

    Value holder = Value::object();
    holder.set("list", a);
    // get() returns a handle to the same array, so the change made through this temporary reaches
    // a.
    holder.get("list").setAt(0, "changed");
    EXPECT_EQ(a.at(0), Value("changed"));

    Value copy = holder.deepCopy();
    copy.get("list").push(4);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_FALSE(copy.get("list").sameRef(a));

    // A deep copy keeps sharing and cycles inside the copied tree.
    Value loop = Value::object();
    // The object holds itself and holds one array under two keys. A copy that did not remember
    // what it had already copied would never end, or would turn the one array into two.
    loop.set("me", loop);
    loop.set("a", a);
    loop.set("b", a);
    Value loopCopy = loop.deepCopy();
    EXPECT_TRUE(loopCopy.get("me").sameRef(loopCopy));
    EXPECT_TRUE(loopCopy.get("a").sameRef(loopCopy.get("b")));
    EXPECT_FALSE(loopCopy.get("a").sameRef(a));
    loop.erase("me");  // cycles are never freed by reference counting
    // The copy has a cycle of its own and needs the same cut.
    loopCopy.erase("me");
}

TEST(Value, StrictEquality) {
    // Equality never converts between types: integer and floating input are both numbers, but a
    // number never equals text or a bool.
    EXPECT_TRUE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_FALSE(Value(kNaN) == Value(kNaN));
    EXPECT_TRUE(Value(0.0) == Value(-0.0));
    EXPECT_FALSE(Value() == Value(nullptr));
    EXPECT_TRUE(Value() == Value());
    EXPECT_FALSE(Value(true) == Value(1));
    EXPECT_TRUE(Value("a") == Value(std::string_view("a")));
    // A null C string becomes the null value, not a text.
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNull());
}

TEST(Value, ArraysGrowAndOthersIgnore) {
    Value a = Value::array();
    // Writing past the end fills the gap: index 3 makes the size 4, with 0 to 2 undefined.
    a.setAt(3, "x");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a.at(1).isUndefined());
    EXPECT_TRUE(a.at(99).isUndefined());

    // Array calls on any other type do nothing and do not throw; an object also reports size 0.
    for (Value other : {Value(), Value(5), Value("text"), Value::object()}) {
        other.push(1);
        other.setAt(0, 1);
        EXPECT_EQ(other.size(), 0u);
        EXPECT_TRUE(other.at(0).isUndefined());
    }
    Value text("t");
    text.set("k", 1);
    EXPECT_FALSE(text.has("k"));
    EXPECT_TRUE(text.get("k").isUndefined());
    EXPECT_TRUE(text.keys().empty());
}

TEST(Value, ObjectKeysKeepInsertionOrder) {
    Value o = Value::object();
    o.set("b", 1);
    o.set("a", 2);
    o.set("c", 3);
    o.set("b", 4);  // keeps its place
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "a", "c"}));
    o.erase("a");
    o.erase("absent");
    // An erased key that is set again goes to the end, while overwriting b above kept its place.
    // The lookups below check that each key still finds its own value after the removal.
    o.set("a", 5);
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(o.get("b"), Value(4));
    EXPECT_EQ(o.get("c"), Value(3));
    EXPECT_EQ(o.get("a"), Value(5));
    EXPECT_TRUE(o.has("c"));
    EXPECT_FALSE(o.has("z"));
    EXPECT_TRUE(o.get("z").isUndefined());
}

}  // namespace
