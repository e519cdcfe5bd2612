#pragma once
// A scripted player of the game: it plays from what the screen shows, as a person would. It
// holds a boy only while his girl looks away and no watcher looks, lets go when a girl's "!"
// appears or a watcher turns to look, calms the geek before his bar gets high, and uses the
// locker when the first girl is about to look. It reaches the game through the display tree
// only, so it drives the module in a slot as well as the game run in this process.
#include <functional>
#include <memory>
#include <string>

#include "harness.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/stage.hpp"

namespace jwg_test {

class Player {
public:
    // game: the game clip `game_mc`, looked up afresh (the module may be reloaded).
    Player(pgtest::Harness& h, std::function<std::shared_ptr<pg::Clip>()> game) : h_(h), game_(std::move(game)) {}

    std::shared_ptr<pg::Clip> game() const { return game_(); }
    std::string label() const { return game() ? game()->frameLabel() : ""; }
    template <class T = pg::Clip>
    std::shared_ptr<T> part(const std::string& path) const {
        auto g = game();
        return g ? g->get<T>(path) : nullptr;
    }
    // Closes a full-screen ad the host put over the game, as a person does at once: the game
    // stands paused behind it.
    void closeAd() {
        if (const auto& modal = h_.stage().modalLayer())
            if (auto close = modal->child("fullScreenAd.close")) h_.tap(*close);
    }
    // One frame of play, after closing an ad that covers the game.
    void step() {
        closeAd();
        h_.frames(1);
    }
    // Taps a button of the game, closing first a full-screen ad over it.
    bool tap(const std::string& path) {
        closeAd();
        auto n = part<pg::Node>(path);
        return n && n->visible() && h_.tap(*n);
    }
    // Steps frames until done() holds, at most limit frames; whether it held.
    bool waitFor(const std::function<bool()>& done, int limit = 24 * 10) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // The tutorial, from its first page to Start: the game then stands on "level1". On failure,
    // stuck() names the step.
    bool playTutorial() {
        auto step = [&](const char* what, bool ok) {
            if (!ok && stuck_.empty()) stuck_ = what;
            return ok;
        };
        auto frameOf = [&](const char* path) {
            auto c = part(path);
            return c ? c->frame() : 0;
        };
        stuck_.clear();
        return step("on the tutorial", label() == "tutorial") &&
               step("flirting with the boy", hold("pair_mc.boy_mc", [&] { return frameOf("tutorial_mc") == 2; })) &&
               step("the principal's page", waitTap("tutorial_mc.steps_mc.page_mc.text_mc.continue_mc")) &&
               step("the watching page", waitFor([&] { return frameOf("tutorial_mc.steps_mc") == 60; }) &&
                                             waitTap("tutorial_mc.steps_mc.text_mc.continue_mc")) &&
               step("calming the geek", hold("enemy1_mc", [&] { return frameOf("tutorial_mc") == 4; })) &&
               step("the pop-up's first page", waitFor([&] { return frameOf("tutorial_mc.lastpopup_mc") == 23; }) &&
                                                   waitTap("tutorial_mc.lastpopup_mc.page1_mc.continue_mc")) &&
               step("the pop-up's second page", waitFor([&] { return frameOf("tutorial_mc.lastpopup_mc") == 56; }) &&
                                                    waitTap("tutorial_mc.lastpopup_mc.page2_mc.continue_mc")) &&
               step("Start", waitFor([&] { return frameOf("tutorial_mc.lastpopup_mc") == 82; }) &&
                                 press("tutorial_mc.lastpopup_mc.start_mc")) &&
               step("on level 1", (letGo(), label() == "level1"));
    }
    const std::string& stuck() const { return stuck_; }

    // Plays the level on screen to its end; returns the frame that follows it ("levelWin",
    // "gameComplete" or "levelFail"), or "" when the level did not end in time.
    std::string playLevel(int limitSeconds = 200) {
        const std::string level = label();
        if (level.rfind("level", 0) != 0) return "";
        lockerUsed_ = false;
        for (int f = 0; f < limitSeconds * 24 && label() == level; ++f) {
            decide();
            step();
        }
        letGo();
        if (label() == level) return "";
        // A lost level shows the lost frame after its fail delay.
        waitFor([&] { return label() != level; }, 48);
        return label();
    }

    // Loses the level on screen, by one of the three causes.
    enum class Loss { Strikes, Clock, Geek };
    std::string loseLevel(Loss how) {
        const std::string level = label();
        for (int f = 0; f < 200 * 24 && label() == level; ++f) {
            if (how == Loss::Strikes && holding_.empty()) press("pair1_mc.boy_mc");
            if (how == Loss::Clock) calmGeek();
            step();
        }
        letGo();
        return label();
    }

private:
    int couples() const {
        int n = 0;
        while (part("pair" + std::to_string(n + 1) + "_mc")) ++n;
        return n;
    }
    std::string couple(int k) const { return "pair" + std::to_string(k) + "_mc"; }
    // A won couple leaves the scene, fading out.
    bool won(int k) const {
        auto c = part(couple(k));
        return !c || c->alpha() < 1;
    }
    bool girlSafe(int k) const {
        const std::string l = part(couple(k) + ".girl_mc")->label();
        return l != "girl_warning" && l != "look_boy";
    }
    // A watcher who looks now or is about to.
    bool watcherLooks() const {
        if (auto principal = part("enemy2_mc.principal_mc")) return principal->frame() >= 40 && principal->frame() <= 96;
        auto bouncer = part("enemy2_mc");
        if (bouncer && bouncer->label() == "warning")
            if (auto head = part("enemy2_mc.head_mc")) return head->frame() == 2;
        return false;
    }

    void decide() {
        auto geekBar = part("enemy1_mc.enemy1_bar");
        if (!geekBar) return;
        const int geek = geekBar->frame();
        if (holding_ == "enemy1_mc") {
            if (geek <= 6) letGo();
            return;
        }
        if (geek >= 150) {
            letGo();
            press("enemy1_mc");
            return;
        }
        if (!lockerUsed_ && holding_.empty() && part(couple(1) + ".girl_mc")->label() == "girl_warning") {
            lockerUsed_ = true;
            tap("locker_key_mc");
            return;
        }
        if (!holding_.empty()) {
            int k = std::stoi(holding_.substr(4));
            if (won(k) || !girlSafe(k) || watcherLooks()) letGo();
            return;
        }
        if (watcherLooks()) return;
        for (int k = 1; k <= couples(); ++k)
            if (!won(k) && girlSafe(k)) {
                press(couple(k) + ".boy_mc");
                return;
            }
    }

    void calmGeek() {
        auto geekBar = part("enemy1_mc.enemy1_bar");
        if (!geekBar) return;
        const int geek = geekBar->frame();
        if (holding_.empty() && geek >= 150) press("enemy1_mc");
        if (!holding_.empty() && geek <= 6) letGo();
    }

    bool waitTap(const std::string& path) {
        return waitFor([&] { return bool(part<pg::Node>(path)); }) && tap(path);
    }
    bool hold(const std::string& path, const std::function<bool()>& until) {
        if (!press(path)) return false;
        bool ok = waitFor(until);
        letGo();
        return ok;
    }
    bool press(const std::string& path) {
        auto n = part<pg::Node>(path);
        if (!n || !h_.press(*n)) return false;
        held_ = n;
        holding_ = path.substr(0, path.find('.'));
        return true;
    }
    void letGo() {
        if (holding_.empty()) return;
        auto n = held_.lock();
        if (n && n->onStage()) h_.release(*n);
        else h_.stage().pointerUp(0, 0);
        holding_.clear();
    }

    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Clip>()> game_;
    std::string holding_;   // "pair<k>_mc" or "enemy1_mc" while held
    std::weak_ptr<pg::Node> held_;
    bool lockerUsed_ = false;
    std::string stuck_;
};

}  // namespace jwg_test
