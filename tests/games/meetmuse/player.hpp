#pragma once
// Reads and plays Meetmuse through its display tree from the game clip: the section shown, the
// drawn dates, and a scripted player for the title, the intro, the questions, the choice and the
// decision. Times follow the game's own: 24 frames per second, a 2.5 s slide of the question
// list, a 2 s pan and the answers 5 s after a pick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "pg/display/clip.hpp"

namespace mm_test {

class Player {
public:
    Player(pgtest::Harness& harness, std::function<std::shared_ptr<pg::Clip>()> findGame)
        : h_(harness), game_(std::move(findGame)) {}

    // ---- the display tree
    std::shared_ptr<pg::Node> node(const std::string& path) {
        auto g = game_();
        return g ? g->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(node(path)); }
    std::string section() {
        auto g = game_();
        return g ? (g->frame() == 1 ? "title" : g->label()) : "";
    }
    bool tap(const std::string& path) {
        auto n = node(path);
        return n && h_.tap(*n);
    }
    static std::string entry(int question) { return "pan_bg.quesPanel.ques" + std::to_string(question) + "_mc"; }
    // The names at date places 1..3, as the interview's figures show them.
    std::vector<std::string> drawnDates() {
        std::vector<std::string> out;
        for (int k = 1; k <= 3; ++k) out.push_back(clip("pan_bg.date" + std::to_string(k) + "_mc")->frameLabel());
        return out;
    }

    // ---- moves; each leaves the game settled at the next point where the player acts
    void playTitle() {
        ASSERT_TRUE(tap("playBtn"));
        h_.frames(4);
        ASSERT_EQ(section(), "INFO");
    }
    // Both pages of the intro; the question list has just started to slide in.
    void openInterview() {
        ASSERT_TRUE(tap("intro.next_btn1"));
        ASSERT_TRUE(tap("intro.next_btn"));
        h_.frames(3);
        ASSERT_EQ(section(), "QUESTION");
        slideStart = h_.now();
    }
    std::int64_t slideStart = 0;
    void waitForList() { h_.ms(2500 - double(h_.now() - slideStart) / 1000 + 20); }
    // Picks a question once the list is in, reads the three answers and continues.
    void ask(int question) {
        waitForList();
        ASSERT_TRUE(tap(entry(question))) << "question " << question;
        h_.ms(5000);
        ASSERT_TRUE(tap("nextAns_btn"));
        ASSERT_TRUE(tap("nextAns_btn"));
        ASSERT_TRUE(tap("continue_btn"));
        slideStart = h_.now() + 2'000'000;   // the pan back, then the slide
        if (section() == "DATE_SELECTION") h_.frames(4);
    }
    void interview(const std::vector<int>& questions) {
        for (int q : questions) {
            ask(q);
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(section(), "DATE_SELECTION");
    }
    void pickDate(int place) { ASSERT_TRUE(tap("date" + std::to_string(place) + "_mc.innerFirst")); }
    // Choose, then the reveal until the panel rests.
    void choose() {
        ASSERT_TRUE(tap("chooseBtn"));
        h_.frames(4);
        ASSERT_EQ(section(), "DATE_REVEALED");
        h_.ms(2300);
    }
    void decide(bool yes) {
        ASSERT_TRUE(tap(yes ? "finalMessage.yes_btn" : "finalMessage.no_btn"));
        h_.frames(4);
        ASSERT_EQ(section(), yes ? "WIN" : "LOSE");
    }
    void playAgain(bool fromWin) {
        ASSERT_TRUE(tap(fromWin ? "win.gameWin" : "lose.gameLose"));
        h_.frames(4);
        ASSERT_EQ(section(), "INFO");
    }
    // A whole round from the information screen to an end screen.
    void round(const std::vector<int>& questions, int place, bool yes) {
        openInterview();
        interview(questions);
        pickDate(place);
        choose();
        decide(yes);
    }

private:
    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Clip>()> game_;
};

}  // namespace mm_test
