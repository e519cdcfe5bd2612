// The longest pause of the windowed main loop while requests are in flight: a stand-in window
// on the real clock notes the gap between successive passes of the loop.
//
//   network_pause slow [seconds]        a loopback server that answers after 10 s
//   network_pause <address> [seconds]   any address, e.g. a host whose DNS server never answers
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/base/handler.hpp"
#include "pg/display/event.hpp"
#include "pg/runtime/player.hpp"
#include "pg/runtime/window.hpp"
#include "pg/services/fetch.hpp"

namespace {

std::int64_t steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct TimingWindow : pg::WindowPort {
    std::int64_t last = 0, longest = 0;
    int width() const override { return 800; }
    int height() const override { return 480; }
    bool poll(pg::InputEvent&) override {
        const std::int64_t now = steadyUs();
        if (last) longest = std::max(longest, now - last);
        last = now;
        return false;
    }
    bool waitEvent(pg::InputEvent&, int ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    }
    void present(const pg::PixelBuffer&, const std::vector<pg::PixelRect>&) override {}
    void setTextInput(bool) override {}
};

struct Outcome {
    std::string what = "still in flight";
    void on(pg::Event& e) { what = e.type() + (e.text.empty() ? "" : ": " + e.text); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: network_pause slow|<address> [seconds]\n");
        return 2;
    }
    const std::string target = argv[1];
    const double seconds = argc > 2 ? std::atof(argv[2]) : 12;
    pgtest::Harness h;
    std::optional<pgtest::LoopbackServer> server;
    std::string address = target;
    if (target == "slow") {
        server.emplace();
        server->reply("/slow", {.body = "late", .delayMs = 10'000});
        address = server->url("/slow");
    }
    Outcome outcome;
    auto request = pg::Fetch::get(address, 20'000);
    request->listen(pg::events::loaded, pg::Handler(&outcome, &Outcome::on));
    request->listen(pg::events::failed, pg::Handler(&outcome, &Outcome::on));
    TimingWindow win;
    const std::int64_t began = steadyUs();
    pg::runWindowLoop(win, steadyUs, seconds);
    std::printf("%s: longest loop pause %.1f ms over %.1f s (request: %s)\n", address.c_str(),
                double(win.longest) / 1000.0, double(steadyUs() - began) / 1e6, outcome.what.c_str());
    request->cancel();
    return 0;
}
