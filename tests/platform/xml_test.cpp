/*
 * Parses small documents and checks the resulting element tree, then checks that malformed,
 * oversized or too deeply nested input throws a ParseError that names the line.
 */
#include "pg/base/xml.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Xml, ReadsElementsAttributesAndText) {
    const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- levels -->
<levels version="2" name="first &amp; best">
  <level id="a">Hello <![CDATA[<raw> & ]]>world</level>
  <note/>
  <level id="b"><star x="1"/><star x="2"/></level>
</levels>)";
    pg::XmlElement root = pg::parseXml(text);
    EXPECT_EQ(root.name, "levels");
    // Attributes keep the order of the document, and entities in their values are already decoded.
    EXPECT_EQ(root.attributes, (std::vector<std::pair<std::string, std::string>>{{"version", "2"}, {"name", "first & best"}}));
    EXPECT_EQ(root.attr("name"), "first & best");
    EXPECT_EQ(root.attr("missing", "dflt"), "dflt");
    EXPECT_EQ(root.text, "");  // whitespace between children is not text
    ASSERT_EQ(root.children.size(), 3u);

    // The results point at elements inside root, so root must outlive them; child() below returns
    // the very same address as the first match.
    auto levels = root.childrenNamed("level");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->text, "Hello <raw> & world");
    EXPECT_EQ(levels[1]->attr("id"), "b");
    EXPECT_EQ(root.child("level"), levels[0]);
    EXPECT_EQ(root.child("absent"), nullptr);
    ASSERT_EQ(levels[1]->childrenNamed("star").size(), 2u);
    EXPECT_EQ(levels[1]->children[1].attr("x"), "2");
}

TEST(Xml, RejectsWhatIsNotOneWellFormedElement) {
    // Builds a chain of elements, each inside the one before. 64 levels are the most accepted and
    // 65 are refused; with 200000, the depth must end in an error and not exhaust the stack.
    auto nested = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += "<e>";
        for (int i = 0; i < levels; ++i) s += "</e>";
        return s;
    };
    EXPECT_NO_THROW(pg::parseXml(nested(64)));
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"just text", "no element"},
        {"<!-- only a comment -->", "no element"},
        {"<a>", "unclosed"},
        {"<a></b>", "mismatched end"},
        {"<a/><b/>", "two roots"},
        {"<a/>tail", "text after the root"},
        {"<a x='1' x='2'/>", "repeated attribute"},
        {"<a x=1/>", "unquoted attribute"},
        {"<a><b></a></b>", "crossed"},
        {nested(65), "too deep"},
        {nested(200000), "far too deep"},
    };
    for (const Case& c : cases) EXPECT_THROW(pg::parseXml(c.text), pg::ParseError) << c.why;
    // The text is 18 bytes long and well formed, so only the limit of 10 can reject it.
    EXPECT_THROW(pg::parseXml("<a>long enough</a>", {.maxBytes = 10}), pg::ParseError);
}

TEST(Xml, ErrorSaysWhere) {
    try {
        pg::parseXml("<a>\n  <b>\n  </c>\n</a>");
        FAIL() << "parsed";
    } catch (const pg::ParseError& e) {
        EXPECT_EQ(e.line, 3u);
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

}  // namespace
