#pragma once
// A scripted player of Frisktide that sees only what a person sees: the display tree of the
// running module (what is shown, which targets look tappable, the characters' poses and the
// boyfriend's "looking" signs), and acts through real presses and taps. Used through the real
// host and by the benchmark.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/text_box.hpp"

namespace fkt_test {

class Player {
public:
    enum class Style { Careful, Reckless, Idle };

    Player(pgtest::Harness& h, std::function<std::shared_ptr<pg::Node>()> root) : h_(h), root_(std::move(root)) {}

    std::shared_ptr<pg::Container> core() const {
        auto r = root_();
        auto* box = r ? r->asContainer() : nullptr;
        return box ? box->get<pg::Container>("GameCore") : nullptr;
    }
    std::string top() const {
        auto c = core();
        return c && c->childCount() ? c->childAt(c->childCount() - 1)->name() : "";
    }
    std::shared_ptr<pg::Node> find(const std::string& path) const {
        auto c = core();
        return c ? c->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) const { return std::dynamic_pointer_cast<pg::Clip>(find(path)); }
    bool tap(const std::string& path) {
        auto n = find(path);
        return n && h_.tap(*n);
    }
    bool looksTappable(const std::string& path) const {
        auto n = find(path);
        return n && n->visible() && n->handCursor() && n->isListening(pg::events::tap);
    }
    std::string level() const {
        for (auto name : {"Level1", "Level2"})
            if (find(name)) return name;
        return "";
    }
    std::string timeLeft() const {
        auto t = std::dynamic_pointer_cast<pg::TextBox>(find(level() + "._tim.timer_txt"));
        return t ? t->text() : "";
    }

    // The guided tutorial, step by step, to its time panel's start button.
    void playTutorial() {
        tap("Tutorial.mainIns.skip_mc");
        holdFor("Tutorial.flirty.flirtmanglow.boy", [this] { return find("Tutorial.secondPopup_mc")->visible(); });
        tap("Tutorial.secondPopup_mc.ok_btn");
        pressAndRelease("Tutorial.hint_mc");
        tap("Tutorial.loation_mc");
        tap("Tutorial.beachBoy_mc");
        holdFor("Tutorial.flirtBoy_mc.boy", [this] { return find("Tutorial.thirdPopup_mc")->visible(); });
        tap("Tutorial.thirdPopup_mc.ok_btn");
        tap("Tutorial.time_mc.start_mc");
    }

    // Plays the level on screen from its first hint press until it gives way to an end screen.
    void playLevel(Style style) {
        const std::string lvl = level();
        pressAndRelease(lvl + ".hint_mc");
        h_.moveTo(1000, 740);
        holding_ = false;
        for (int frame = 0; frame < 140 * 24 && level() == lvl && top() != "LevelWinScreen"; ++frame) {
            if (style == Style::Careful) tapDistractions(lvl);
            const bool want = style == Style::Reckless || (style == Style::Careful && safe(lvl));
            if (holding_ && (!want || !flirting(lvl))) release(lvl);
            if (want && !holding_) press(lvl);
            h_.frames(1);
        }
        if (holding_) release(lvl);
    }

private:
    std::string target(const std::string& lvl) const { return lvl == "Level1" ? "Level1.flirtBoy_mc.boy" : "Level2.flirtBoy_mc"; }
    std::string heroine(const std::string& lvl) const { return lvl == "Level1" ? "Level1.girlBeach_mc" : "Level2.girl_mc"; }
    bool flirting(const std::string& lvl) const {
        auto l = clip(heroine(lvl))->label();
        return l == "flirt" || l == "flowerFlirt";
    }
    void press(const std::string& lvl) {
        auto t = find(target(lvl));
        holding_ = t && h_.press(*t);
    }
    void release(const std::string& lvl) {
        if (auto t = find(target(lvl)))
            h_.release(*t);
        else
            h_.releaseAt(700, 150);
        holding_ = false;
    }
    void pressAndRelease(const std::string& path) {
        auto n = find(path);
        if (!n || !h_.press(*n)) return;
        h_.release(*n);
    }
    void holdFor(const std::string& path, const std::function<bool()>& done) {
        auto n = find(path);
        if (!n || !h_.press(*n)) return;
        for (int i = 0; i < 24 * 20 && !done(); ++i) h_.frames(1);
        h_.releaseAt(700, 150);
    }
    // Taps whatever of the distraction chain looks tappable (letting go of the boy first).
    void tapDistractions(const std::string& lvl) {
        static const std::vector<std::string> beach = {"loation_mc", "beachBoy_mc", "ballBoy_mc.boy", "coldDrink_mc"};
        static const std::vector<std::string> park = {"bone_mc", "boyFriend_mc.pocket_mc", "dog_mc.leash_mc", "boyFriend_mc",
                                                      "flowers_mc", "bikeBoy_mc", "can_mc", "bike_mc"};
        for (const auto& t : lvl == "Level1" ? beach : park) {
            if (!looksTappable(lvl + "." + t)) continue;
            if (holding_) release(lvl);
            tap(lvl + "." + t);
        }
    }
    // What a careful player goes by: the boyfriend is busy and shows no sign of looking.
    bool safe(const std::string& lvl) const {
        if (lvl == "Level1") {
            auto bf = clip("Level1.beachBoy_mc");
            if (find("Level1.hintvisible")->visible()) return false;
            const std::string at = bf->label();
            const int f = bf->frame();
            return (at == "massageStart" && f < 370) || (at == "ballHitStart" && f < 530) || (at == "coldDrinkStart" && f < 690);
        }
        for (auto sign : {"Level2.girlFriend_mc.boy.exclamation", "Level2.boyFriend_mc.boy.exclamation"}) {
            auto n = find(sign);
            if (n && n->parent()->parent()->visible()) return false;
        }
        auto task = clip("Level2.girlFriend_mc");
        const std::string at = task->label();
        const int f = task->frame();
        return task->visible() && ((at == "dogJump" && f < 440) || (at == "collectFlower" && f < 595) || (at == "bikeStart" && f < 870));
    }

    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Node>()> root_;
    bool holding_ = false;
};

}  // namespace fkt_test
