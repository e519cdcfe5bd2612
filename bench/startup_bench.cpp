// Start to first frame: the whole program, headless, from exec to the end of a run of one frame
// that writes a screenshot. Wall-clock milliseconds, median of the rounds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "rounds.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program beside this benchmark; false when it did not exit with 0.
bool runOnce(const fs::path& program, const fs::path& dir) {
    std::vector<std::string> args = {program.string(), "--headless",  "--seconds",       "0.05", "--screenshot",
                                     (dir / "first.png").string(), "--data-dir", (dir / "data").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartToFirstFrame(benchmark::State& state) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "petalgrove";
    const fs::path dir = fs::temp_directory_path() / "startup_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (auto _ : state) {
        std::vector<double> ms;
        for (int round = 0; round < 11; ++round) {
            auto t0 = std::chrono::steady_clock::now();
            if (!runOnce(program, dir)) {
                state.SkipWithError("the program did not run beside the benchmark");
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["start_to_first_frame_ms"] = pgbench::median(ms);
    }
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
