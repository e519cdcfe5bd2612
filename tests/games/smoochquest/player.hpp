#pragma once
// Reads and plays Smoochquest through its display tree, from the game's root screen: which
// screen shows, the onlookers, the couple, the HUD, and a scripted player for whole levels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"

namespace smq_test {

class Player {
public:
    Player(pgtest::Harness& harness, std::function<std::shared_ptr<pg::Node>()> findRoot)
        : h_(harness), root_(std::move(findRoot)) {}

    // ---- the display tree
    std::string screen() {
        auto* box = dynamic_cast<pg::Container*>(root_().get());
        return box && box->childCount() ? box->childAt(box->childCount() - 1)->name() : "";
    }
    std::shared_ptr<pg::Node> ui(const std::string& path) {
        const std::string s = screen();
        auto r = std::dynamic_pointer_cast<pg::Container>(root_());
        return r ? r->child(s + "." + s + "UI" + (path.empty() ? "" : "." + path)) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(ui(path)); }
    bool tap(const std::string& path) {
        auto n = ui(path);
        return n && h_.tap(*n);
    }

    // ---- the play screen
    std::shared_ptr<pg::Clip> onlooker(int k) { return clip("holder_mc.LevelUI_" + level() + ".obstacle" + std::to_string(k)); }
    std::string onlookerState(int k) { return onlooker(k)->frameLabel(); }
    std::string coupleState() { return clip("holder_mc.LevelUI_" + level() + ".couple_mc")->frameLabel(); }
    int secondsLeft() { return std::stoi(std::dynamic_pointer_cast<pg::TextBox>(ui("hud_mc.time_txt"))->text()); }
    int kissBarFrame() { return clip("hud_mc.kissbar_mc")->frame(); }
    int lifeFrame(int k) { return clip("hud_mc.life" + std::to_string(k))->frame(); }
    bool caughtShown() { return ui("caught_mc")->visible(); }
    // The onlookers as in the rules' schedule: '.' idle, 'a' alert, 'L' look, 'C' catch.
    std::string onlookers() {
        std::string out;
        for (int k = 1; k <= 3; ++k) {
            std::string s = onlookerState(k);
            out += s == "idle" ? '.' : s == "alert" ? 'a' : s == "look" ? 'L' : s == "catch" ? 'C' : '?';
        }
        return out;
    }
    bool press() {
        auto holder = ui("holder_mc");
        return holder && h_.press(*holder);
    }
    void release() {
        if (auto holder = ui("holder_mc"))
            h_.release(*holder);
        else
            h_.stage().pointerUp(0, 0);
    }

    // Title -> level start -> play screen with its instructions still up.
    void openPlayScreen() {
        ASSERT_TRUE(tap("play_btn"));
        ASSERT_TRUE(tap("start_btn"));
        ASSERT_EQ(screen(), "GameScreen");
    }
    // Both pages of the instructions; play starts now.
    void startPlay() {
        ASSERT_TRUE(tap("inst_popup.continue_btn"));
        ASSERT_TRUE(tap("inst_popup.continue_btn"));
        ASSERT_FALSE(ui("inst_popup")->visible());
        start = h_.now();
    }
    std::int64_t start = 0;   // when play started
    // Runs the clock to `ms` after the start of play.
    void at(double ms) { h_.ms(ms - double(h_.now() - start) / 1000.0); }

    enum class Style { Careful, Reckless, Idle };
    // Plays until the play screen is left, looking every 100 ms: Careful kisses only while every
    // onlooker is idle, Reckless kisses whenever it can, Idle never kisses.
    void playLevel(Style style) {
        bool holding = false;
        for (int step = 0; step < 1500 && screen() == "GameScreen"; ++step) {
            bool safe = !caughtShown();
            for (int k = 1; k <= 3; ++k) safe = safe && onlookerState(k) == "idle";
            bool want = style == Style::Reckless || (style == Style::Careful && safe);
            if (holding && (!want || coupleState() == "idle")) {
                release();
                holding = false;
            }
            if (want && !holding) holding = press();
            h_.ms(100);
        }
        if (holding) release();
    }

private:
    std::string level() {
        for (int k = 1; k <= 3; ++k)
            if (ui("holder_mc.LevelUI_" + std::to_string(k))) return std::to_string(k);
        return "?";
    }
    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Node>()> root_;
};

}  // namespace smq_test
