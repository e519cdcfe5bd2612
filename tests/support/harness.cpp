/*
 * Drives the process-wide runtime, app, mixer and HTTP client for one test at a time, resetting
 * shared state on the way in and out. Time moves only when a test asks for it, by frames or
 * milliseconds, while network waits use the real clock. Presses look for a stage point that really
 * hits the node, convert it to window coordinates and go in as pointer events, so whatever covers
 * a node blocks them.
 */
#include "harness.hpp"

#include <chrono>
#include <cmath>
#include <sstream>

#include "pg/base/log.hpp"
#include "pg/display/tweens.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/fetch.hpp"
#include "pg/services/http_client.hpp"
#include "pg/services/mixer.hpp"

namespace pgtest {

Harness::Harness(double stageW, double stageH) {
    pg::log::setEcho(false);
    pg::log::clearRecent();
    // These objects are shared by the whole process, so whatever an earlier test left in them has
    // to go before the stage is set up.
    pg::Domain::host().tweens().killAll();
    pg::Runtime::get().reset();
    pg::App::get().reset();
    pg::Mixer::instance().reset();
    pg::Mixer::instance().recordHistory(true);
    pg::HttpClient::instance().recordHistory(true);
    auto& s = stage();
    s.setStageSize(stageW, stageH);
    s.setWindowSize(int(stageW), int(stageH));
    s.setFrameRate(24);
}

Harness::~Harness() {
    pg::Domain::host().tweens().killAll();
    pg::Domain::host().setArt(nullptr);
    pg::Runtime::get().reset();
    pg::App::get().reset();
}

std::string describeSettings(const pg::Stage& stage) {
    auto s = stage.settings();
    // Focus is held weakly; a node that is gone reads as "(none)".
    auto focus = s.focus.lock();
    std::ostringstream out;
    // std::hex sticks to the stream, so it is switched back after the colour.
    out << "size " << s.width << "x" << s.height << ", scale " << int(s.scaleMode) << ", align \"" << s.align
        << "\", quality " << s.quality << ", orientation " << int(s.orientation) << ", fullScreen " << s.fullScreen
        << ", color " << std::hex << s.color << std::dec << ", fps " << s.frameRate << ", focus "
        << (!focus ? "(none)" : focus.get() == &stage ? "(stage)" : focus->name());
    return out.str();
}

std::shared_ptr<pg::ArtLibrary> Harness::art(std::string_view json) {
    auto lib = pg::ArtLibrary::parse(json, "test-art.json");
    pg::Domain::host().setArt(lib);
    return lib;
}

void Harness::frames(int n) {
    auto& rt = runtime();
    // Counts frames actually run: from frame 10, frames(3) aims for 13. A zero rate or a refused
    // step ends the loop sooner.
    std::int64_t target = rt.frameCount() + n;
    while (rt.frameCount() < target && rt.frameRate() > 0) {
        if (!rt.step()) break;
    }
}

// The runtime's clock counts microseconds, so 41.6667 ms becomes 41667.
void Harness::ms(double milliseconds) { runtime().runFor(std::int64_t(std::llround(milliseconds * 1000))); }

bool Harness::waitFor(std::function<bool()> done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pg::HttpClient::instance().poll(20);
        pg::Runtime::get().poll();
    }
    return true;
}

bool Harness::settleNetwork() { return pg::settleRequests(5000); }

std::shared_ptr<pg::Node> Harness::find(std::string_view path) { return stage().child(path); }

pg::Point Harness::pointOn(const pg::Node& n) {
    pg::Rect b = n.bounds(nullptr);
    // Tries 15 x 15 inner points, row by row, leaving out the edges: bounds 160 wide from x = 0
    // are probed at 10, 20 and so on to 150. This finds content in shapes whose centre is empty or
    // covered.
    for (int gy = 1; gy < 16; ++gy)
        for (int gx = 1; gx < 16; ++gx) {
            double x = b.x + b.width * gx / 16.0, y = b.y + b.height * gy / 16.0;
            pg::Node* t = stage().targetAt({x, y});
            // The hit may be a descendant, so its parents are climbed in search of n.
            for (const pg::Node* p = t; p; p = p->parent())
                if (p == &n) return {x, y};
        }
    // Nothing hit: the centre is only a fallback, which is why press() and release() test the
    // point again.
    return {b.x + b.width / 2, b.y + b.height / 2};
}

pg::Point Harness::toWindow(pg::Point p) { return stage().toWindow().apply(p); }

namespace {
bool hits(pg::Stage& s, const pg::Node& n, pg::Point p) {
    for (const pg::Node* t = s.targetAt(p); t; t = t->parent())
        if (t == &n) return true;
    return false;
}
}  // namespace

bool Harness::press(const pg::Node& n) {
    // Runs before the point is sought, and so also for a press that then misses.
    if (pressWatch_) pressWatch_(n);
    auto p = pointOn(n);
    if (!hits(stage(), n, p)) return false;
    auto w = toWindow(p);
    stage().pointerMove(w.x, w.y);
    stage().pointerDown(w.x, w.y);
    return true;
}

bool Harness::release(const pg::Node& n) {
    auto p = pointOn(n);
    // Tested before the pointer goes up, since handlers of that event may move or remove the node.
    // The up is sent even on a miss, so the pointer doesn't stay down.
    bool ok = hits(stage(), n, p);
    auto w = toWindow(p);
    stage().pointerUp(w.x, w.y);
    return ok;
}

bool Harness::tap(const pg::Node& n) {
    if (!press(n)) return false;
    // release() looks for a point afresh, which follows a node that moved or changed shape when
    // pressed.
    return release(n);
}

bool Harness::tap(std::string_view path) {
    auto n = find(path);
    return n && tap(*n);
}

void Harness::pressAt(double sx, double sy) {
    auto w = toWindow({sx, sy});
    stage().pointerMove(w.x, w.y);
    stage().pointerDown(w.x, w.y);
}

void Harness::releaseAt(double sx, double sy) {
    auto w = toWindow({sx, sy});
    stage().pointerUp(w.x, w.y);
}

void Harness::moveTo(double sx, double sy) {
    auto w = toWindow({sx, sy});
    stage().pointerMove(w.x, w.y);
}

void Harness::key(int code) {
    pg::App::get().key(code, true);
    pg::App::get().key(code, false);
}

void Recorder::watch(pg::Emitter& e, std::string_view type, bool capture) {
    e.listen(type, pg::Handler(this, &Recorder::on), capture);
}

void Recorder::on(pg::Event& e) {
    std::string who;
    if (auto* n = dynamic_cast<pg::Node*>(e.currentTarget())) who = n->name();
    // Names the node whose listener is running, not the one where the event began:
    // "click@playBtn", or just "click" without a named node.
    seen_.push_back(e.type() + (who.empty() ? "" : "@" + who));
}

std::vector<std::string> Recorder::take() {
    auto out = std::move(seen_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    seen_.clear();
    return out;
}

std::shared_ptr<pg::Container> filledRect(double x, double y, double w, double h, pg::Argb color) {
    auto c = std::make_shared<pg::Container>();
    // Drawn at the container's own origin; the position alone moves it to (x, y).
    c->drawing().fill(pg::Path::rect(0, 0, w, h), color);
    c->setPosition(x, y);
    return c;
}

}  // namespace pgtest
