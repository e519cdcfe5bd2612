/*
 * Checks which characters a restrict pattern lets through, first on the pattern function alone,
 * then by typing into a focused input box, where the filter, the length limit and the change
 * events act together.
 */
#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/display/text_box.hpp"

using namespace pg;

TEST(TextBox, RestrictPatterns) {
    struct Case { const char* pattern; char32_t c; bool ok; };
    const Case cases[] = {
        {"", U'x', true},       {"0-9", U'5', true},   {"0-9", U'a', false},
        {"a-zA-Z@._-", U'@', true}, {"a-zA-Z@._-", U'-', true}, {"a-zA-Z@._-", U' ', false},
        {"^<>", U'<', false},   {"^<>", U'a', true},   {"a-z^x", U'x', false}, {"a-z^x", U'y', true},
        {"\\^", U'^', true},
    };
    for (auto& c : cases) EXPECT_EQ(TextBox::allowed(c.pattern, c.c), c.ok) << c.pattern << " " << char(c.c);
}

TEST(TextBox, TypingHonoursRestrictAndMaxCharsAndReportsChanges) {
    pgtest::Harness h;
    pgtest::Recorder rec;
    auto box = std::make_shared<TextBox>();
    box->setInput(true);
    box->setRestrict("0-9");
    box->setMaxChars(3);
    box->setBox({0, 0, 100, 20});
    h.stage().addChild(box);
    rec.watch(*box, events::changed);
    h.pressAt(10, 10);   // focuses it
    h.releaseAt(10, 10);
    h.stage().textInput("1a2345");
    EXPECT_EQ(box->text(), "123");
    h.stage().keyDown(8);
    EXPECT_EQ(box->text(), "12");
    h.stage().textInput("zz");   // nothing accepted: no change event
    // Two changes: the whole "1a2345" insert counts once, losing the a and stopping when 1, 2 and
    // 3 fill the box, and key 8 then deletes the 3.
    EXPECT_EQ(rec.take().size(), 2u);
}
