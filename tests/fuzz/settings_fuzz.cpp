// Any bytes as the settings file: taken whole or refused whole, never a crash; nothing of a
// refused file is used.
#include <fstream>

#include "fuzz_support.hpp"
#include "pg/services/settings.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = pgfuzz::scratch() / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    auto& settings = pg::Settings::instance();
    settings.reset();
    settings.setDefaults({{"server", "default"}});
    if (!settings.loadFile(file) && settings.get("server") != "default") __builtin_trap();
    pg::log::clearRecent();
    return 0;
}
