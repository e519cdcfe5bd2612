/*
 * Checks the dialog service from two sides: the static calls that show, answer and list dialogs,
 * and the nodes those calls put into the stage's modal layer. A test opens dialogs with
 * Dialog::show, ends them through Dialog::answer, a tapped button or a domain's teardown, and then
 * compares the callbacks' answers with the open list, the log and the modal layer. While a dialog
 * is open it takes pointer and keyboard from the stage below, and the modal layer is there exactly
 * as long as some dialog is open.
 */
#include "pg/services/dialog.hpp"

#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/display/text_box.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "pg/runtime/app.hpp"

using namespace pg;

namespace {

struct DialogTest : ::testing::Test {
    pgtest::Harness h;
    std::vector<int> answers;

    // The callback keeps a bare pointer to the fixture, so it must not run after the test has
    // ended. Dialogs that share it add to one list, in the order they are answered.
    Dialog::Answer record() {
        return [this](int i) { answers.push_back(i); };
    }
    // The topmost dialog's node, as drawn on the stage.
    std::shared_ptr<Container> topDialog() {
        // Gives null both without a layer and with an empty one; the newest dialog is the layer's
        // last child.
        auto layer = h.stage().modalLayer();
        if (!layer || layer->childCount() == 0) return nullptr;
        return std::dynamic_pointer_cast<Container>(layer->children().back());
    }
    // The index is the same one that the callback receives: i = 1 looks up "box.button1". The
    // dialog must not be null.
    std::shared_ptr<Node> buttonOf(const std::shared_ptr<Container>& dialog, int i) {
        return dialog->child("box.button" + std::to_string(i));
    }
    // Covers the 800 by 480 area in opaque green, so a press beside a dialog would hit it and its
    // colour can be measured in a rendered picture.
    std::shared_ptr<Container> gameBox() {
        auto game = std::make_shared<Container>();
        game->setName("game");
        game->drawing().fill(Path::rect(0, 0, 800, 480), 0xFF00AA00);
        h.stage().addChild(game);
        return game;
    }
};

}  // namespace

TEST_F(DialogTest, AnsweringByApiClosesItAndCallsBackOnce) {
    auto id = Dialog::show("", "Are you sure you want to quit?", {"Yes", "No"}, record());
    ASSERT_NE(id, 0u);
    ASSERT_EQ(Dialog::open().size(), 1u);
    // The last field is the answer, empty as long as the dialog is open.
    EXPECT_EQ(Dialog::open()[0], (DialogRecord{id, "", "Are you sure you want to quit?", {"Yes", "No"}, {}}));
    EXPECT_TRUE(h.stage().modalLayer());
    EXPECT_FALSE(topDialog()->child("box.title"));   // an empty title draws no title line

    EXPECT_FALSE(Dialog::answer(2));                  // not one of its buttons
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Dialog::answer(1));
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_TRUE(Dialog::open().empty());
    EXPECT_FALSE(Dialog::answer(0));                  // nothing left to answer
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(h.stage().modalLayer());
    EXPECT_FALSE(h.find("modalLayer"));
    // Unlike open(), the log keeps a dialog after it has closed, now with its answer.
    ASSERT_EQ(Dialog::log().size(), 1u);
    EXPECT_EQ(Dialog::log()[0].answer, 1);
}

TEST_F(DialogTest, TappingAButtonAnswersAndTheGameBelowGetsNoPointer) {
    auto game = gameBox();
    pgtest::Recorder rec;
    rec.watch(*game, events::tap);
    rec.watch(*game, events::pressCancel);
    h.pressAt(400, 20);                               // a press held on the game when the dialog opens
    Dialog::show("Cannot Access Internet", "Please check your internet connection and try again", {"Ok"}, record());
    // Opening the dialog ends the held press with a cancel. take() also empties the recorder, so
    // the later empty take() proves that the release at the same spot made no tap.
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"pressCancel@game"}));
    h.releaseAt(400, 20);

    EXPECT_FALSE(h.tap(*game));
    auto dialog = topDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(h.tap(*dialog->child("cover")));      // the cover takes the tap and answers nothing
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(rec.take().empty());

    ASSERT_TRUE(h.tap(*buttonOf(dialog, 0)));
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_TRUE(h.tap(*game));                        // the pointer is the game's again
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"tap@game"}));
}

TEST_F(DialogTest, KeysAndTypingGoToTheOpenDialogAndReachNothingBelow) {
    // Like a window of its own, the dialog has the keyboard: a second Back cannot stack another
    // dialog, and typing cannot fill a form behind it.
    pgtest::Recorder rec;
    // The app is watched for both key events, the stage for keyUp alone.
    rec.watch(App::get(), events::keyDown);
    rec.watch(App::get(), events::keyUp);
    rec.watch(h.stage(), events::keyUp);
    auto field = std::make_shared<TextBox>();
    field->setName("field");
    field->setInput(true);
    h.stage().addChild(field);
    // Focus is set once, before the dialog opens, so the text that arrives after the answer also
    // shows that the field kept its focus or got it back.
    h.stage().setFocus(field.get());

    Dialog::show("", "Are you sure you want to quit?", {"Yes", "No"}, record());
    h.key(keys::back);
    h.key(keys::down);
    h.stage().textInput("me@");
    EXPECT_TRUE(rec.take().empty());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Dialog::open().size(), 1u);
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(Dialog::answer(1));
    h.key(keys::down);
    h.stage().textInput("me@");
    // One key gives three entries: keyDown from the app, then keyUp from the app and from the
    // stage. Getting them here proves that the silence above was the dialog's doing.
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"keyDown", "keyUp", "keyUp"}));
    EXPECT_EQ(field->text(), "me@");
}

TEST_F(DialogTest, DialogsStackNewestOnTopAndTheModalLayerStaysUntilTheLastCloses) {
    std::vector<std::string> got;
    Dialog::show("", "first", {"Yes", "No"}, [&](int i) {
        got.push_back("first " + std::to_string(i));
        // An answer may open the next dialog.
        Dialog::show("", "third", {"Ok"}, [&](int j) { got.push_back("third " + std::to_string(j)); });
    });
    // Taken before the second dialog opens, because from then on topDialog() returns the second.
    auto firstNode = topDialog();
    Dialog::show("", "second", {"Yes", "No"}, [&](int i) { got.push_back("second " + std::to_string(i)); });
    auto open = Dialog::open();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].message, "first");
    EXPECT_EQ(open[1].message, "second");

    EXPECT_FALSE(h.tap(*buttonOf(firstNode, 0)));    // covered by the second
    ASSERT_TRUE(h.tap(*buttonOf(topDialog(), 1)));
    EXPECT_TRUE(h.stage().modalLayer());
    // Closing the first runs its callback, which opens the third before the tap returns. One
    // dialog is therefore still open and the modal layer has to stay.
    ASSERT_TRUE(h.tap(*buttonOf(firstNode, 0)));
    ASSERT_EQ(Dialog::open().size(), 1u);
    EXPECT_EQ(Dialog::open()[0].message, "third");
    EXPECT_TRUE(h.stage().modalLayer());
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_FALSE(h.stage().modalLayer());
    EXPECT_EQ(got, (std::vector<std::string>{"second 1", "first 0", "third 0"}));
    ASSERT_EQ(Dialog::log().size(), 3u);
    // The log goes by opening, not by closing: "second" was answered first, yet it stands at index
    // 1, after "first".
    EXPECT_EQ(Dialog::log()[1].message, "second");
}

TEST_F(DialogTest, TheAnswerRunsInTheOpenersDomainAndItsTeardownClosesWithoutCallingBack) {
    Domain game("game", &Domain::host());
    std::string ranIn;
    {
        Domain::Scope scope(game);
        Dialog::show("", "kept", {"Ok"}, [&](int) { ranIn = Domain::current().name(); });
    }
    // The scope has already ended here, so the name "game" can only come from the domain that the
    // dialog remembered when it was shown.
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_EQ(ranIn, "game");

    {
        Domain::Scope scope(game);
        Dialog::show("", "dropped", {"Yes", "No"}, record());
    }
    Dialog::show("", "host's", {"Ok"}, record());
    // Both open dialogs use the same recorder, so a callback made by the teardown would leave a
    // second entry in answers.
    game.teardown();
    ASSERT_EQ(Dialog::open().size(), 1u);
    EXPECT_EQ(Dialog::open()[0].message, "host's");   // only the game's dialog went
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_EQ(answers, (std::vector<int>{0}));        // the host's answer, never the game's
    // Index 1 is "dropped", shown after "kept": it stays in the log without an answer.
    EXPECT_FALSE(Dialog::log()[1].answer.has_value());
    EXPECT_FALSE(h.stage().modalLayer());
}

TEST_F(DialogTest, BadRequestsShowNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> buttons;
        bool offered;
    };
    // Each row breaks one condition: too few buttons, too many, or dialogs switched off. The id 0
    // stands for a refused request.
    const Case cases[] = {
        {"no buttons", {}, true},
        {"four buttons", {"a", "b", "c", "d"}, true},
        {"dialogs not offered", {"Ok"}, false},
    };
    for (const auto& c : cases) {
        Dialog::setOffered(c.offered);
        EXPECT_EQ(Dialog::show("", "m", c.buttons, record()), 0u) << c.what;
        EXPECT_TRUE(Dialog::open().empty()) << c.what;
        EXPECT_FALSE(h.stage().modalLayer()) << c.what;
    }
    // The last row left dialogs switched off, so they must be switched on again before the
    // accepted request, which has three buttons where four were refused.
    Dialog::setOffered(true);
    EXPECT_NE(Dialog::show("Rate This App", "m", {"Rate Now", "Ask Me Later", "Don't ask again"}, record()), 0u);
    // The three refused requests left no entry; the one in the log is the dialog just shown.
    EXPECT_EQ(Dialog::log().size(), 1u);
}

TEST_F(DialogTest, AFailingAnswerIsLoggedAndLeavesTheDialogsUsable) {
    Dialog::show("", "m", {"Ok"}, [](int) { throw std::runtime_error("boom"); });
    // The exception must not get out of answer(), which still returns true, and the dialog must be
    // gone although its callback failed.
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_FALSE(h.stage().modalLayer());
    EXPECT_NE(Dialog::show("", "again", {"Ok"}, record()), 0u);
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_EQ(answers, (std::vector<int>{0}));
}

TEST_F(DialogTest, DrawnOverEverythingEvenWhatIsAddedLater) {
    Dialog::show("Title", "A message long enough to wrap onto a second line inside the dialog box.", {"Yes", "No"},
                 record());
    auto later = gameBox();                           // added after the dialog opened
    EXPECT_EQ(h.stage().children().back()->name(), "modalLayer");
    RasterCanvas canvas(800, 480);
    h.stage().renderTo(canvas);
    // The game's green is 0xAA, or 170; half of it is 85, or 0x55, which lies between the limits
    // 0x30 and 0x70. An uncovered game would fail the upper limit, a fully black cover the lower
    // one.
    Argb corner = canvas.pixels().at(5, 5);           // the game's green under the half-dark cover
    EXPECT_LT((corner >> 8) & 0xFF, 0x70);
    EXPECT_GT((corner >> 8) & 0xFF, 0x30);
    auto box = std::dynamic_pointer_cast<Container>(topDialog()->child("box"));
    ASSERT_TRUE(box);
    Rect b = box->bounds();
    // The box's bounds serve directly as canvas coordinates; the point is halfway across and 8
    // below the top edge.
    EXPECT_EQ(canvas.pixels().at(int(b.x + b.width / 2), int(b.y + 8)), 0xFFFFFFFFu);   // the box is drawn on top
    auto message = std::dynamic_pointer_cast<TextBox>(box->child("message"));
    ASSERT_TRUE(message);
    EXPECT_GE(message->box().height, message->textHeight());   // the whole message fits
}

TEST_F(DialogTest, AFreshRuntimeStartsWithNoDialogs) {
    // Held by pointer so that the domain can be destroyed in the middle of the test, after the
    // reset and before the checks.
    auto module = std::make_unique<Domain>("module", &Domain::host());
    {
        Domain::Scope scope(*module);
        Dialog::show("", "left over", {"Ok"}, record());
    }
    // Switched off first, so that offered() being true below shows the reset restoring it.
    Dialog::setOffered(false);
    Runtime::get().reset();
    module.reset();                                   // its domain goes before anyone looks again
    EXPECT_TRUE(Dialog::open().empty());
    EXPECT_TRUE(Dialog::log().empty());
    EXPECT_TRUE(Dialog::offered());
    EXPECT_FALSE(h.stage().modalLayer());
}
