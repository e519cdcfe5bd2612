#pragma once
// Drives the runtime headless for tests: a fresh stage and clock, art loaded from text, time
// stepped by frames or milliseconds, presses at named objects through real hit testing, and a
// recorder of events.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pg/display/art.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"

namespace pgtest {

class Harness {
public:
    explicit Harness(double stageW = 800, double stageH = 480);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    pg::Stage& stage() { return pg::Runtime::get().stage(); }
    pg::Runtime& runtime() { return pg::Runtime::get(); }

    // Parses art (JSON text) into the host domain; throws pg::ArtError.
    std::shared_ptr<pg::ArtLibrary> art(std::string_view json);

    // n frames at the current frame rate (24 unless set); returns early once frames stop (rate
    // 0, a paused game), having run what was due until then.
    void frames(int n);
    void ms(double milliseconds);       // advance the clock, running everything due
    std::int64_t now() const { return pg::Runtime::get().now(); }
    // Waits for network I/O (not the clock): polls the HTTP client and the runtime until done()
    // holds or about timeoutMs of real time passed; returns done().
    bool waitFor(std::function<bool()> done, int timeoutMs = 5000);
    // Waits until no request is in flight and what finished has been delivered, so that nothing
    // more can arrive; false when requests are still running after about 5 s of real time.
    bool settleNetwork();

    // A node by a dotted path of names from the stage ("root.menu.playBtn").
    std::shared_ptr<pg::Node> find(std::string_view path);
    // A stage point on the node's drawn content (searching its bounds on a grid), or its centre.
    pg::Point pointOn(const pg::Node& n);
    // Press, release or tap at a node through real hit testing; false when the node (or one of
    // its descendants) is not what the pointer hits there.
    bool press(const pg::Node& n);
    bool release(const pg::Node& n);
    bool tap(const pg::Node& n);
    bool tap(std::string_view path);
    void pressAt(double sx, double sy);
    void releaseAt(double sx, double sy);
    void moveTo(double sx, double sy);
    void key(int code);                 // down and up through the application
    // Called with the node of every press(n) and tap(n) before the pointer goes down (null: none).
    void setPressWatch(std::function<void(const pg::Node&)> watch) { pressWatch_ = std::move(watch); }

private:
    pg::Point toWindow(pg::Point stagePoint);
    std::function<void(const pg::Node&)> pressWatch_;
};

// Every setting of the stage (Stage::Settings) as one line, focus by name, so that a test can
// compare two moments and see at once what differs.
std::string describeSettings(const pg::Stage& stage);

// Records the events of given types that reach an emitter.
class Recorder {
public:
    void watch(pg::Emitter& e, std::string_view type, bool capture = false);
    const std::vector<std::string>& seen() const { return seen_; }
    std::vector<std::string> take();
    void clear() { seen_.clear(); }

private:
    void on(pg::Event& e);
    std::vector<std::string> seen_;
};

// A container at (x, y) holding one filled w x h rectangle: the simplest thing that draws and
// takes presses.
std::shared_ptr<pg::Container> filledRect(double x, double y, double w, double h, pg::Argb color = 0xFF000000);

}  // namespace pgtest
