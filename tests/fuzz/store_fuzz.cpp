// Any bytes as a save store's file: the store opens (empty when the file is damaged, which is
// kept aside), writes back, and reads back the same.
#include <fstream>

#include "fuzz_support.hpp"
#include "pg/base/json.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = pg::SaveStore::dataDirectory();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    std::ofstream(dir / "fuzz.json", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    auto store = pg::SaveStore::open("fuzz");
    const std::string loaded = pg::toJson(store->data());
    store->set("touched", true);
    store->erase("touched");
    if (!store->flush()) __builtin_trap();
    pg::SaveStore::closeAll();
    if (pg::toJson(pg::SaveStore::open("fuzz")->data()) != loaded) __builtin_trap();
    pg::SaveStore::closeAll();
    pg::log::clearRecent();
    return 0;
}
