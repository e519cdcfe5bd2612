/*
 * Puts a game module on the harness's stage, optionally draws its frames, and turns summed times
 * into counters. The constructor's render hook captures the slot object and the destructor removes
 * it, so the harness must outlive the slot. A caller loads, checks the result, runs frames,
 * unloads, and reports its own sums at the end.
 */
#include "module_bench.hpp"

#include <time.h>

#include "pg/base/log.hpp"

namespace pgbench {

std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

BenchSlot::BenchSlot(pgtest::Harness& h, bool draw) : h_(h), slot_(std::make_shared<pg::ModuleSlot>()) {
    slot_->setName("slot");
    h_.stage().addChild(slot_);
    if (!draw) return;
    canvas_.emplace(int(h_.stage().stageWidth()), int(h_.stage().stageHeight()));
    h_.runtime().setRenderHook([this] { h_.stage().renderTo(*canvas_); });
}

BenchSlot::~BenchSlot() {
    // Without this the hook would go on drawing into a destroyed canvas.
    if (canvas_) h_.runtime().setRenderHook(nullptr);
}

bool BenchSlot::load(benchmark::State& state, const std::string& file) {
    slot_->load(file);
    if (slot_->content()) return true;
    state.SkipWithError(("the " + file + " module is not beside the benchmark").c_str());
    return false;
}

void BenchSlot::unload() {
    slot_->unloadAndStop();
    pg::log::clearRecent();
}

void reportSimulated(benchmark::State& state, std::int64_t cpuNs, std::int64_t simulatedUs, const char* perIteration) {
    if (simulatedUs <= 0) return;
    // For example, 3e9 ns of CPU over 120e6 us simulated is 3000 ms over 2 minutes, giving 1500.
    state.counters["cpu_ms_per_sim_minute"] = double(cpuNs) / 1e6 / (double(simulatedUs) / 60e6);
    if (perIteration) state.counters[perIteration] = double(simulatedUs) / 1e6 / double(state.iterations());
}

}  // namespace pgbench
