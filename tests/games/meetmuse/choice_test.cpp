// The grid and the choice, the reveal by the chosen figure's own frame, Yes and No, the end
// screens and play again.
#include <cmath>

#include "game/cast.hpp"
#include "meetmuse_fixture.hpp"
#include "pg/base/random.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace {

using Lines = std::vector<std::string>;
using Names = Lines;
using MeetmuseChoice = mm_test::Fixture;

// Five different questions, deliberately out of numeric order here, so that a grid sorted by
// number would not pass for one in asking order.
const std::vector<int> kQuestions = {7, 2, 10, 1, 5};

// A seed whose draw puts Max at the given place (the draw is the module's first use of its source).
std::uint64_t seedWithMaxAt(int place) {
    // Replays the draw for seed 1, 2, 3 and so on until Max falls on the place. The place must be
    // 1 to 3, since the draw holds three names. Any extra use of the random source by the module
    // before its draw would make the seeds found here wrong.
    for (std::uint64_t seed = 1;; ++seed) {
        pg::Random r(seed);
        Names pool = meetmuse::castNames();
        if (meetmuse::drawDates(pool, [&] { return r.next(); })[std::size_t(place - 1)] == "Max") return seed;
    }
}

// Brings the game to the grid with a known draw and known questions. The dates are read while the
// interview is open, before the questions are asked, so that the tests can compare the grid with
// them.
class MeetmuseGrid : public MeetmuseChoice {
protected:
    void toGrid(std::uint64_t seed = 1) {
        loadModule(seed);
        playTitle();
        openInterview();
        dates = drawnDates();
        interview(kQuestions);
    }
    // Places count from 1 but the cells' names count from 0: place 2, row 3 is "date1_ans3".
    bool cellShown(int place, int row) { return node("date" + std::to_string(place - 1) + "_ans" + std::to_string(row))->visible(); }
    Lines dates;
};

TEST_F(MeetmuseGrid, RowsFollowTheAskingOrderAndOnlyThePickedColumnShows) {
    toGrid();
    // A fatal assertion in a helper ends only that helper, so the test itself has to stop here;
    // otherwise it would go on with a grid that was not reached.
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clip("question" + std::to_string(i) + "_mc")->frame(), kQuestions[std::size_t(i)]);
        for (int k = 1; k <= 3; ++k) {
            auto cell = clip("date" + std::to_string(k - 1) + "_ans" + std::to_string(i));
            EXPECT_EQ(cell->frameLabel(), meetmuse::answerLabel(dates[std::size_t(k - 1)], kQuestions[std::size_t(i)]));
            EXPECT_FALSE(cell->visible());
        }
    }
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(clip("date" + std::to_string(k) + "_mc.innerFirst")->frameLabel(), dates[std::size_t(k - 1)]);
    // Frames 1 to 3 of this clip stand for the picked place, and frame 4 for no pick yet.
    EXPECT_EQ(clip("guySelected")->frame(), 4);
    EXPECT_EQ(clip("txt")->frame(), 1);
    // The picks go forwards and then back, so each one after the first must also hide the column
    // that the pick before it showed.
    for (int pick : {2, 3, 1}) {
        pickDate(pick);
        EXPECT_EQ(clip("guySelected")->frame(), pick);
        EXPECT_EQ(clip("txt")->frame(), 2);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(clip("date" + std::to_string(k) + "_mc")->frame(), k == pick ? 1 : 2);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(cellShown(k, i), k == pick) << "pick " << pick << " cell " << k << "," << i;
        }
    }
}

TEST_F(MeetmuseGrid, ChooseIsInertBeforeAPickThenFadesInAndTheLastPickCounts) {
    toGrid();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(node("chooseBtn")->alpha(), 0.4);
    // The tap does reach the button, so the unchanged section below shows that the button ignored
    // it, not that the tap missed.
    EXPECT_TRUE(tap("chooseBtn"));
    h.frames(4);
    EXPECT_EQ(section(), "DATE_SELECTION");
    pickDate(1);
    // The fade takes one second: halfway the alpha lies strictly between 0.4 and 1, and 1 ms past
    // the second it is exactly 1.
    h.ms(500);
    EXPECT_GT(node("chooseBtn")->alpha(), 0.4);
    EXPECT_LT(node("chooseBtn")->alpha(), 1);
    h.ms(501);
    EXPECT_EQ(node("chooseBtn")->alpha(), 1);
    pickDate(3);
    choose();
    // The date's number is its position in the cast counted from 1. It is taken from the third
    // place, the later of the two picks.
    const int number = int(std::find(meetmuse::kCast.begin(), meetmuse::kCast.end(), dates[2]) - meetmuse::kCast.begin()) + 1;
    EXPECT_EQ(clip("finalMessage.person")->frame(), number);
    EXPECT_EQ(clip("finalMessage.info_mc")->frame(), number);
}

// A tap lands on the figure's face, the deepest object under the pointer: the pick is still the
// figure, and the reveal, the analytics name and the end screen all follow its frame.
TEST_F(MeetmuseGrid, TheRevealFollowsThePickedFiguresOwnFrame) {
    // Max is date 1, so at place 2 or 3 his number differs from his place, and a reveal that used
    // the place would show the wrong frame. Place 1 is left out because the two numbers would
    // agree there.
    for (int place : {2, 3}) {
        toGrid(seedWithMaxAt(place));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(dates[std::size_t(place - 1)], "Max");
        auto face = node("date" + std::to_string(place) + "_mc.innerFirst.date_mc");
        ASSERT_EQ(h.stage().targetAt(h.pointOn(*face)), face.get()) << "the face must be the hit object";
        ASSERT_TRUE(h.tap(*face));
        // Empties the log, so that the lines compared at the end come only from the choice and the
        // rejection.
        take();
        choose();
        EXPECT_EQ(clip("finalMessage.person")->frame(), 1);
        EXPECT_EQ(clip("finalMessage.info_mc")->frame(), 1);
        EXPECT_EQ(clip("date" + std::to_string(place) + "_mc.innerFirst.date_mc")->frame(), 1);
        decide(false);
        EXPECT_EQ(clip("lose")->frame(), 1);
        EXPECT_EQ(take(), (Lines{"MT - Reject Max", "> CHECKINTERSTITIAL", "End Screen", "> SHOWYOYO", "> RATEAPP"}));
    }
}

TEST_F(MeetmuseGrid, EveryDatesPortraitIsDrawnInsideItsRoundFrame) {
    toGrid();
    pickDate(1);
    choose();
    auto portrait = clip("finalMessage.person");
    ASSERT_TRUE(portrait);
    // The frame is a ring of radius 92 and width 4 around the portrait's origin.
    constexpr int kSide = 240, kMid = kSide / 2;
    // The ring's stroke is centred on radius 92, so its outer edge is at 92 + 4 / 2 = 94.
    // Distances are measured from pixel centres: at the middle row, a pixel 94.5 from the centre
    // passes and one at 95.5 counts as outside.
    constexpr double kOuter = 94 + 1;   // one pixel of smoothing
    for (int f = 1; f <= 9; ++f) {
        portrait->showFrame(f);
        pg::RasterCanvas canvas(kSide, kSide);
        portrait->renderOwn(canvas, pg::Matrix::translation(kMid, kMid));
        int outside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (pg::alphaOf(canvas.pixels().at(x, y)) && std::hypot(x + 0.5 - kMid, y + 0.5 - kMid) > kOuter) ++outside;
        EXPECT_EQ(outside, 0) << meetmuse::castNames()[std::size_t(f - 1)] << ": pixels outside the frame";
    }
}

TEST_F(MeetmuseGrid, ThePanelSlidesInAfterTheRevealStartsAndRests) {
    toGrid();
    ASSERT_FALSE(HasFatalFailure());
    pickDate(2);
    ASSERT_TRUE(tap("chooseBtn"));
    h.frames(3);
    // Times below are absolute from the reveal's first frame: each step waits only for what is
    // left, so rounding in one wait does not add up over the later ones.
    ASSERT_EQ(section(), "DATE_REVEALED");
    // The reveal's first frame is the one Choose was tapped in, three ticks ago.
    const double start = double(h.now()) - 3 * 1e6 / 24;
    auto at = [&](double ms) { h.ms(ms - (double(h.now()) - start) / 1000); };
    // Yes and No are armed from the start of the section.
    EXPECT_TRUE(node("finalMessage.yes_btn")->isListening(pg::events::tap));
    EXPECT_TRUE(node("finalMessage.no_btn")->isListening(pg::events::tap));
    const double x0 = node("finalMessage")->x();
    // The panel still rests at 1240 ms, is moving by 1300 ms and has arrived at x 60 by 2260 ms.
    at(1240);
    EXPECT_EQ(node("finalMessage")->x(), x0);
    at(1300);
    EXPECT_GT(node("finalMessage")->x(), x0);
    at(2260);
    EXPECT_EQ(node("finalMessage")->x(), 60);
    // Frame 146 is 145 frames after the first, about 6042 ms at 24 frames a second, so by 6200 ms
    // the clip has stopped on it.
    at(6200);
    EXPECT_EQ(node("finalMessage")->x(), 60);
    EXPECT_EQ(clip("reveal")->frame(), 146);
    EXPECT_FALSE(clip("reveal")->playing());
}

TEST_F(MeetmuseGrid, YesAndNoEndTheRoundOnce) {
    for (bool yes : {true, false}) {
        toGrid();
        ASSERT_FALSE(HasFatalFailure());
        pickDate(1);
        choose();
        take();
        // Both buttons are held by pointer, so they can still be sent a tap once one of them has
        // been pressed.
        auto yesBtn = node("finalMessage.yes_btn");
        auto noBtn = node("finalMessage.no_btn");
        auto pressed = yes ? yesBtn : noBtn;
        ASSERT_TRUE(h.tap(*pressed));
        // A second tap, on either button, before or after the section is left.
        for (const auto& b : {yesBtn, noBtn}) {
            EXPECT_FALSE(b->isListening(pg::events::tap));
            // The event is sent straight to the button, past hit testing, so only the removed
            // listener can keep the round from ending twice.
            b->emit(pg::events::tap, true);
        }
        h.frames(4);
        EXPECT_EQ(section(), yes ? "WIN" : "LOSE");
        const Lines log = take();
        EXPECT_EQ(countOf(log, "> CHECKINTERSTITIAL"), 1);
        // The two endings differ in order as well as in name: a win asks for the sticker before it
        // logs the end screen, a loss after it.
        const Lines expected = yes ? Lines{"MT - Select " + dates[0], "> CHECKINTERSTITIAL", "> SHOWYOYO", "End Screen", "> RATEAPP"}
                                   : Lines{"MT - Reject " + dates[0], "> CHECKINTERSTITIAL", "End Screen", "> SHOWYOYO", "> RATEAPP"};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(MeetmuseGrid, EndScreenButtonsSendTheirEventOnEveryFrameAndPlayAgainActsOnce) {
    for (bool yes : {true, false}) {
        // Max elsewhere, so that the end screen opens on a frame other than its first.
        toGrid(seedWithMaxAt(2));
        ASSERT_FALSE(HasFatalFailure());
        pickDate(1);
        choose();
        decide(yes);
        const std::string screen = yes ? "win" : "lose";
        ASSERT_NE(clip(screen)->frame(), 1);
        take();
        // The frame the screen opened on first, then every other one, its first frame last.
        std::vector<int> frames = {clip(screen)->frame()};
        // The opening frame comes up twice, first as it was opened and again in the run from 9
        // down to 1. Each frame gets two rounds of taps, because these buttons must keep working,
        // unlike Yes, No and play again.
        for (int f = 9; f >= 1; --f) frames.push_back(f);
        for (int f : frames) {
            clip(screen)->showFrame(f);
            for (int twice = 0; twice < 2; ++twice) {
                ASSERT_TRUE(tap(screen + ".feedback_btn"));
                ASSERT_TRUE(tap(screen + ".rateus_btn"));
                ASSERT_TRUE(tap(screen + ".moregames_btn"));
            }
            EXPECT_EQ(take(), (Lines{"> FEEDBACK", "> RATEUS", "> SHOWMOREGAMES", "> FEEDBACK", "> RATEUS", "> SHOWMOREGAMES"})) << f;
        }
        // Taken before the tap, so that a second tap can be sent after the screen is left; the log
        // must still show a single restart.
        auto again = node(screen + (yes ? ".gameWin" : ".gameLose"));
        playAgain(yes);
        again->emit(pg::events::tap, true);
        h.frames(4);
        EXPECT_EQ(take(), (Lines{"> HIDEYOYO", "Start Screen", "> SHOWTOPBANNER"}));
        EXPECT_EQ(section(), "INFO");
    }
}

TEST_F(MeetmuseChoice, PlayAgainStartsAFreshInterviewAtTheInformationScreen) {
    startInProcess(11);
    playTitle();
    Lines draws;
    for (int round = 0; round < 3; ++round) {
        openInterview();
        auto drawn = drawnDates();
        EXPECT_EQ(game().threeDatesArr, drawn);
        // Six names left after three were drawn means the pool was refilled to nine for this
        // round; without that it would shrink from round to round.
        EXPECT_EQ(game().datesArr.size(), 6u);
        EXPECT_EQ(game().NoOfQuestAsked, 0);
        EXPECT_TRUE(game().askedQuesArr.empty());
        draws.push_back(drawn[0] + drawn[1] + drawn[2]);
        interview(kQuestions);
        pickDate(3);
        choose();
        decide(round % 2 == 0);
        // Rounds 0 and 2 end in a win and round 1 in a loss, so both play again buttons are
        // covered. The time is noted before the tap to tell the new start of the music from an
        // earlier one.
        const std::int64_t before = h.now();
        playAgain(round % 2 == 0);
        EXPECT_EQ(clip("intro")->frame(), 1) << "the intro starts on its first page";
        // The game music starts again from its beginning.
        const pg::Mixer::Record* last = nullptr;
        // The history runs over all rounds, so the loop keeps overwriting the pointer until it
        // holds the latest record of this sound.
        for (const auto& r : pg::Mixer::instance().history())
            if (r.name == "Meetmuse_snd_MT8") last = &r;
        ASSERT_TRUE(last);
        EXPECT_EQ(last->what, "start");
        EXPECT_EQ(last->positionMs, 0);
        EXPECT_GT(last->atUs, before);
    }
    // Two equal draws in a row can happen by chance, about 1 time in 504, so this fails only when
    // all three are the same.
    EXPECT_TRUE(draws[0] != draws[1] || draws[1] != draws[2]) << "a new draw on every play again";
    const Lines log = take();
    EXPECT_EQ(countOf(log, "MT - Start Game"), 1);
    EXPECT_EQ(countOf(log, "Start Screen"), 4);
    EXPECT_EQ(countOf(log, "> SHOWTOPBANNER"), 4);
    EXPECT_EQ(countOf(log, "> HIDEYOYO"), 4) << "the title's, then one per play again";
}

}  // namespace
