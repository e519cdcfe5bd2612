#pragma once
// Plays Cupidcam through its display tree only (instance names, frames, positions), so it works
// on the game in process and on the real module inside the host alike: taps through real hit
// testing, the camera dragged by its handle, photos by pressing the camera's screen, and the
// target read from the scene as a player sees it.
#include <functional>
#include <memory>
#include <string>

#include "harness.hpp"
#include "pg/display/clip.hpp"

namespace ccr_test {

class Player {
public:
    Player(pgtest::Harness& h, std::function<std::shared_ptr<pg::Node>()> root) : h_(h), root_(std::move(root)) {}

    // ---- the root
    std::shared_ptr<pg::Container> root() const { return std::dynamic_pointer_cast<pg::Container>(root_()); }
    std::shared_ptr<pg::Node> node(const std::string& path) const {
        auto r = root();
        return r ? r->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) const { return std::dynamic_pointer_cast<pg::Clip>(node(path)); }
    std::string label() const {
        auto r = std::dynamic_pointer_cast<pg::Clip>(root_());
        return r ? r->label() : "";
    }
    bool tap(const std::string& path) {
        auto n = node(path);
        return n && n->visible() && h_.tap(*n);
    }

    // ---- the camera level
    std::shared_ptr<pg::Node> level() const { return node("game_mc"); }
    std::shared_ptr<pg::Clip> scene() const { return clip("game_mc.bg_mc.ani_mc"); }
    std::shared_ptr<pg::Node> camera() const { return node("game_mc.obj1_mc"); }
    pg::Point cameraAt() const {
        auto c = camera();
        return c ? pg::Point{c->x(), c->y()} : pg::Point{};
    }
    // The target marker's origin in level coordinates (far away when the scene shows none).
    pg::Point target() const {
        auto holder = node("game_mc.bg_mc");
        auto s = scene();
        auto area = s ? s->child("area") : nullptr;
        if (!holder || !area) return {1200, 1200};
        return {holder->x() + s->x() + area->x() * s->scaleX(), holder->y() + s->y() + area->y() * s->scaleY()};
    }
    // The scene shows a target that has not been photographed (a photographed one moves away).
    bool freshTarget() const {
        auto s = scene();
        auto area = s ? s->child("area") : nullptr;
        return area && area->x() > -500;
    }
    bool waitForTarget(int frames = 1200) {
        for (int i = 0; i < frames && level(); ++i) {
            if (freshTarget()) return true;
            h_.frames(1);
        }
        return level() && freshTarget();
    }
    // Presses the handle, moves the pointer so that the camera's centre would land on `to`, and
    // lets go there. False when the handle is not what the pointer hits.
    bool drag(pg::Point to) {
        auto handle = node("game_mc.obj1_mc.hold_btn");
        if (!handle) return false;
        pg::Point p = h_.pointOn(*handle);
        if (!h_.press(*handle)) return false;
        pg::Point from = level()->toStage(cameraAt()), dest = level()->toStage(to);
        pg::Point q{p.x + dest.x - from.x, p.y + dest.y - from.y};
        h_.moveTo(q.x, q.y);
        h_.releaseAt(q.x, q.y);
        return true;
    }
    // A press and release at the centre of the camera's screen.
    void snap() {
        pg::Point c = level()->toStage(cameraAt());
        h_.pressAt(c.x, c.y);
        h_.releaseAt(c.x, c.y);
    }
    void snapTarget() {
        drag(target());
        snap();
    }
    // Marks in the strip so far (one per photo, a frame after it is taken).
    int thumbnails() const {
        int n = 0;
        for (int k = 1; k <= 4; ++k)
            if (auto box = clip("game_mc.tumbMainHolder.result_box" + std::to_string(k)); box && box->frame() > 1) ++n;
        return n;
    }

    // The level-1 tutorial from its first page: both Ready buttons, the camera dropped on the
    // target that waits in the drop zone, its photo, and the three seconds after it.
    void playTutorial() {
        tap("game_mc.start_popup.ready_btn");
        tap("game_mc.start_popup.ready_btn");
        drag(target());
        snap();
        h_.ms(3100);
    }
    // Photographs `good` fresh targets as they come, then photos of nothing up to four.
    void photos(int good, int alreadyTaken = 0) {
        int taken = alreadyTaken;
        for (int i = 0; i < good && waitForTarget(); ++i, ++taken) snapTarget();
        for (; taken < 4 && level(); ++taken) {
            drag({150, 120});
            snap();
        }
    }

private:
    pgtest::Harness& h_;
    std::function<std::shared_ptr<pg::Node>()> root_;
};

}  // namespace ccr_test
