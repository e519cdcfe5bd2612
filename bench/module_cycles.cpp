// Heap in use over many load/unload cycles of the game modules: each cycle loads the next of the
// seven games into a slot, runs a second of frames and unloads it. Prints the bytes malloc holds
// for the program at a few cycles; a cycle that leaks shows as growth between them. Freed chunks
// that malloc keeps in its per-thread caches count as in use, so run it with those caches off:
//
//   GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0 module_cycles [cycles]
//
// (1000 cycles unless given).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.hpp"
#include "pg/base/log.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/http_client.hpp"
#include "pg/services/mixer.hpp"
#include "pg/services/save_store.hpp"

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    const char* games[] = {"Smoochquest", "snoopwell", "jiltwing", "frisktide", "cupidcam", "meetmuse", "Roguebeau"};
    const auto dir = std::filesystem::temp_directory_path() / "module_cycles_bench";
    std::filesystem::remove_all(dir);
    pg::SaveStore::setDataDirectory(dir);
    pg::log::setEcho(false);
    pgtest::Harness h;
    // As the program runs: the harness switches the histories on for the tests.
    pg::Mixer::instance().recordHistory(false);
    pg::HttpClient::instance().recordHistory(false);
    auto slot = std::make_shared<pg::ModuleSlot>();
    h.stage().addChild(slot);
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string game = games[(cycle - 1) % 7];
        slot->load(game);
        if (!slot->content()) {
            std::fprintf(stderr, "the %s module is not beside the benchmark\n", game.c_str());
            return 1;
        }
        h.frames(24);
        slot->unloadAndStop();
        pg::log::clearRecent();
        if (cycle == 1 || cycle == 10 || cycle % 100 == 0)
            std::printf("cycle %4d: heap in use %zu bytes\n", cycle, mallinfo2().uordblks);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
