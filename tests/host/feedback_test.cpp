// The e-mail sign-up form.
#include <gtest/gtest.h>

#include "feed_back_popup.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace {

using host::FeedBackPopup;
using Strings = std::vector<std::string>;

TEST(HostFeedBackPattern, AddressOfASimpleShapeAnywhereInTheText) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b.cd", true},
        {"a@b.c", false},            // one letter after the full stop
        {"a@bcd", false},            // no full stop after the at sign
        {"@b.cd", false},            // nothing before the at sign
        {"A@B.CD", false},           // capitals
        {"mail me at jo.ann_x@mail-host.org please", true},
        {"a@b.museum", true},        // the first two to four letters suffice
        {"a-b@c-d.ef", true},        // the hyphen matches, though it cannot be typed
        {"Please share your Email ID.", false},
        {"", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(FeedBackPopup::isValid(text), valid) << text;
}

// Opens the form the way the game does, through the FEEDBACK stage event at the menu. The form is
// declared after the scenario, so this reference is given up before the host is torn down.
class HostFeedBack : public ::testing::Test {
protected:
    HostFeedBack() {
        s.start();
        s.toMenu();
        s.sendStageEvent("FEEDBACK");
        form = s.host().lastFeedBack();
    }
    std::shared_ptr<pg::TextBox> field() { return form->get<pg::TextBox>("emailTxt"); }
    std::shared_ptr<pg::Clip> submit() { return form->get<pg::Clip>("submitBtn"); }
    // The press gives the field the focus, which text input needs and which clears the default
    // text. An empty string therefore just focuses the field.
    void type(const std::string& text) {
        ASSERT_TRUE(s.harness().press(*field()));
        s.harness().release(*field());
        s.harness().stage().textInput(text);
    }
    void blur() { s.harness().stage().setFocus(nullptr); }
    pgscenario::HostScenario s;
    std::shared_ptr<FeedBackPopup> form;
};

TEST_F(HostFeedBack, StartsWithTheDefaultTextAndSubmitDisabled) {
    ASSERT_TRUE(form);
    EXPECT_EQ(s.analytics().back(), "Open VIP List");
    EXPECT_EQ(field()->text(), "Please share your Email ID.");
    EXPECT_EQ(field()->style().color, FeedBackPopup::kDefaultColour);
    EXPECT_EQ(field()->restrict(), "a-z 0-9 ._@");
    // Frame 2 is the disabled look of the button and frame 1 the enabled one.
    EXPECT_EQ(submit()->frame(), 2);
    // The tap does reach the button, so it is the disabled state that keeps a request from being
    // sent.
    ASSERT_TRUE(s.tap("PackageClass.FeedBackPopup.submitBtn"));
    EXPECT_TRUE(s.requests("/feedback/submit").empty());
}

TEST_F(HostFeedBack, FocusEmptiesTheDefaultAndAnInvalidTextBringsItBack) {
    type("");
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(field()->style().color, 0xFF000000);
    s.harness().stage().textInput("Abc-Q@x");   // capitals and the hyphen cannot be typed
    // From "Abc-Q@x" the A, the hyphen and the Q are dropped, which leaves "bc@x". Without a full
    // stop that is no address, so submit stays disabled and losing the focus restores the default
    // text.
    EXPECT_EQ(field()->text(), "bc@x");
    EXPECT_EQ(submit()->frame(), 2);
    blur();
    EXPECT_EQ(field()->text(), "Please share your Email ID.");
    EXPECT_FALSE(form->submitEnabled());
}

TEST_F(HostFeedBack, ValidTextIsSentWholeAndThanked) {
    type("hi jo@mail.com thanks");
    EXPECT_EQ(submit()->frame(), 1);
    blur();
    EXPECT_EQ(field()->text(), "hi jo@mail.com thanks") << "a valid text stays";
    ASSERT_TRUE(s.tap("PackageClass.FeedBackPopup.submitBtn"));
    EXPECT_EQ(s.analytics().back(), "VIP List - Submit");
    s.settle();
    auto sent = s.requests("/feedback/submit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].params.at("feedback"), "-");
    EXPECT_EQ(sent[0].params.at("game_id"), "pgv2");
    // The entire text is sent, not just the part that matched the pattern.
    EXPECT_EQ(sent[0].params.at("email_id"), "hi jo@mail.com thanks");
    // Frame 2 of the form is the thank-you page, whose button takes the form off its parent.
    EXPECT_EQ(form->frame(), 2);
    ASSERT_TRUE(s.tap("PackageClass.FeedBackPopup.cool_btn"));
    EXPECT_EQ(form->parent(), nullptr);
    EXPECT_EQ(s.analytics().back(), "VIP List - Submit") << "closing logs nothing";
}

TEST_F(HostFeedBack, FailedSignUpKeepsTheFormAndShowsTheOfflineAlert) {
    // Both rounds use the same form, which shows that a failed attempt leaves it usable.
    for (int status : {500, 404}) {
        s.backend().reply("/feedback/submit", {status, "error"});
        type("jo@mail.com");
        ASSERT_TRUE(s.tap("PackageClass.FeedBackPopup.submitBtn"));
        s.settle();
        EXPECT_EQ(form->frame(), 1) << status;
        EXPECT_EQ(field()->text(), "jo@mail.com");
        ASSERT_EQ(s.openDialogs().size(), 1u);
        EXPECT_EQ(s.openDialogs()[0].title, "Cannot Access Internet");
        // The alert has to be answered, or the next round would find two dialogs open instead of
        // one.
        ASSERT_TRUE(s.answer("Ok"));
        EXPECT_TRUE(form->submitEnabled()) << "the player may try again";
        // Typing adds to what the field holds, so the kept address is cleared before the next
        // attempt.
        field()->setText("");
    }
    // A back end that cannot be reached at all.
    pg::Settings::instance().set(pg::setting::signupUrl, "http://127.0.0.1:1/feedback/submit");
    type("jo@mail.com");
    ASSERT_TRUE(s.tap("PackageClass.FeedBackPopup.submitBtn"));
    s.settle();
    // No connection at all must end like an error status: the form stays on its first frame and
    // one alert opens.
    EXPECT_EQ(form->frame(), 1);
    EXPECT_EQ(s.openDialogs().size(), 1u);
}

TEST_F(HostFeedBack, LaterClosesAtOnceAndTheLowerFormStays) {
    s.sendStageEvent("FEEDBACK");
    auto upper = s.host().lastFeedBack();
    ASSERT_NE(upper, form);
    // Two forms are open now, so the button is taken from the upper one directly instead of being
    // looked up by its path.
    ASSERT_TRUE(s.harness().tap(*upper->child("laterBtn")));
    EXPECT_EQ(upper->parent(), nullptr);
    // Only the upper form may go; the first one keeps its place under the host.
    EXPECT_EQ(form->parent(), &s.host());
    EXPECT_EQ(s.analytics().back(), "VIP List - Later");
    EXPECT_TRUE(s.requests("/feedback/submit").empty());
}

}  // namespace
