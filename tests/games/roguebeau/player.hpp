#pragma once
// Plays Roguebeau through its display tree, as a person at the screen would: which screen is up,
// the tutorial's step buttons, and whole levels in one of three styles. It reads only what the
// screen shows (the boyfriend's current watch phase and, for a careful player, how soon his next
// look comes on his timeline) and acts only by pressing and releasing through hit testing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "harness.hpp"
#include "pg/display/art.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/text_box.hpp"

namespace rbx_test {

class Player {
public:
    Player(pgtest::Harness& harness, std::function<std::shared_ptr<pg::Node>()> root)
        : h_(harness), root_(std::move(root)) {}

    std::shared_ptr<pg::Container> core() {
        auto r = std::dynamic_pointer_cast<pg::Container>(root_());
        return r ? r->get<pg::Container>("GameCore") : nullptr;
    }
    std::shared_ptr<pg::Node> find(const std::string& belowCore) {
        auto c = core();
        return c ? c->child(belowCore) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& belowCore) { return std::dynamic_pointer_cast<pg::Clip>(find(belowCore)); }
    bool tap(const std::string& belowCore) {
        auto n = find(belowCore);
        return n && h_.tap(*n);
    }
    // The topmost screen, the hidden pause button aside.
    std::string screen() {
        auto c = core();
        if (!c) return "";
        for (auto i = c->childCount(); i-- > 0;)
            if (c->childAt(i)->name() != "PauseButton") return c->childAt(i)->name();
        return "";
    }
    std::string timeShown() {
        auto t = std::dynamic_pointer_cast<pg::TextBox>(find(screen() + ".heartSymbol.txt_timer"));
        return t ? t->text() : "";
    }

    // Presses each step's button as it comes, until level 1 is up.
    void playTutorial() {
        for (int i = 0; i < 2000 && screen() == "Tutorial"; ++i) {
            for (auto button : {"cheat_mc", "ok_btn1", "ok_btn2"}) {
                auto b = find(std::string("Tutorial.tut_mc.") + button);
                auto tut = clip("Tutorial.tut_mc");
                if (b && tut && !tut->playing()) h_.tap(*b);
            }
            h_.frames(1);
        }
        ASSERT_EQ(screen(), "Level1");
    }

    // Careful holds only while the boyfriend is busy and his next look is more than half a
    // second away; Reckless holds whenever he looks; Idle never holds. Plays until the level
    // gives way to an end screen.
    enum class Style { Careful, Reckless, Idle };
    void playLevel(Style style) {
        const std::string level = screen();
        ASSERT_EQ(level.rfind("Level", 0), 0u) << level;
        auto boy = find(level + ".pair_mc.boy_mc");
        auto beefy = clip(level + ".beefy_mc");
        ASSERT_TRUE(boy && beefy);
        bool holding = false;
        for (int frame = 0; frame < 24 * 200 && screen() == level; ++frame) {
            const std::string watch = beefy->label();
            bool want = false;
            if (style == Style::Careful) want = watch.rfind("distraction", 0) == 0 && framesToNextLook(*beefy) > kMargin;
            if (style == Style::Reckless) want = watch.rfind("no_distraction", 0) == 0;
            if (holding && !want) h_.release(*boy);
            if (!holding && want) want = h_.press(*boy);
            holding = want;
            h_.frames(1);
        }
        if (holding) h_.stage().pointerUp(0, 0);
        ASSERT_NE(screen(), level) << "the level did not end";
    }

private:
    static constexpr int kMargin = 12;
    static int framesToNextLook(const pg::Clip& c) {
        for (const auto& [label, frame] : c.symbolDef()->labels)
            if (frame > c.frame() && label.rfind("no_distraction", 0) == 0) return frame - c.frame();
        return c.frameCount();
    }
    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Node>()> root_;
};

}  // namespace rbx_test
