#pragma once
// What the benchmarks of whole game modules share: the module in a slot on the headless
// harness's stage, drawn every frame into the software raster when asked; the calling thread's
// CPU clock; and the counters that relate CPU time to the time simulated.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "harness.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "pg/runtime/module.hpp"

namespace pgbench {

// The CPU time of the calling thread, in nanoseconds.
std::int64_t cpuNs();

// A module slot named "slot" on the harness's stage. With draw set, every frame is also drawn
// into a software raster of the stage's size for as long as the slot lives.
class BenchSlot {
public:
    BenchSlot(pgtest::Harness& h, bool draw);
    ~BenchSlot();
    BenchSlot(const BenchSlot&) = delete;
    BenchSlot& operator=(const BenchSlot&) = delete;

    pg::ModuleSlot* operator->() const { return slot_.get(); }

    // Loads the module file; false, with the benchmark skipped, when it did not load.
    bool load(benchmark::State& state, const std::string& file);
    // Unloads the module and forgets the log lines of the run.
    void unload();

private:
    pgtest::Harness& h_;
    std::shared_ptr<pg::ModuleSlot> slot_;
    std::optional<pg::RasterCanvas> canvas_;
};

// Sets "cpu_ms_per_sim_minute" from the CPU and simulated time summed over the iterations and,
// when perIteration is named, that counter to the simulated seconds of one iteration. Nothing
// is set when nothing was simulated.
void reportSimulated(benchmark::State& state, std::int64_t cpuNs, std::int64_t simulatedUs,
                     const char* perIteration = nullptr);

}  // namespace pgbench
