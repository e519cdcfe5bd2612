// Start to first frame: the whole program, headless, from exec to the end of a run of one frame
// that writes a screenshot, at a phone's stage size and at the default window size. Medians of
// the rounds: wall-clock milliseconds and the CPU the process used (user and system, all its
// threads). PG_STARTUP_BASELINE=<another petalgrove> runs that program in the same rounds,
// interleaved, so a build can be compared with another one under the same load.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rounds.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double wallMs = 0, cpuMs = 0;
};

// Runs the program once; nothing when it did not exit with 0.
std::optional<Run> runOnce(const fs::path& program, const fs::path& dir, const std::string& size) {
    std::vector<std::string> args = {program.string(),    "--headless", "--seconds",  "0.05",
                                     "--screenshot",      (dir / "first.png").string(),
                                     "--data-dir",        (dir / "data").string(),
                                     "--size",            size};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return run;
}

// Each contender has a data directory of its own, kept over the rounds, so every round after
// the first starts as a returning player does.
struct Contender {
    fs::path program, dir;
    std::vector<double> wall, cpu;
};

void StartToFirstFrame(benchmark::State& state) {
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const fs::path root = fs::temp_directory_path() / ("startup_bench-" + std::to_string(getpid()));
    std::vector<Contender> contenders{{fs::read_symlink("/proc/self/exe").parent_path() / "petalgrove", root / "this"}};
    if (const char* other = std::getenv("PG_STARTUP_BASELINE"); other && *other)
        contenders.push_back({other, root / "baseline"});
    for (auto& c : contenders) fs::create_directories(c.dir);
    for (auto _ : state) {
        for (int round = 0; round < 15; ++round)
            for (auto& c : contenders) {
                auto run = runOnce(c.program, c.dir, size);
                if (!run) {
                    state.SkipWithError(("the program did not run: " + c.program.string()).c_str());
                    fs::remove_all(root);
                    return;
                }
                c.wall.push_back(run->wallMs);
                c.cpu.push_back(run->cpuMs);
            }
    }
    state.counters["wall_ms"] = pgbench::median(contenders[0].wall);
    state.counters["cpu_ms"] = pgbench::median(contenders[0].cpu);
    if (contenders.size() > 1) {
        state.counters["baseline_wall_ms"] = pgbench::median(contenders[1].wall);
        state.counters["baseline_cpu_ms"] = pgbench::median(contenders[1].cpu);
    }
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(StartToFirstFrame)->Args({800, 480})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond);
