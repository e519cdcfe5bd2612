// Any bytes as a module's art file: refused with an ArtError naming the file, or a library whose
// every symbol can be made, placed on the stage, played for a few frames and drawn.
#include "fuzz_support.hpp"
#include "harness.hpp"
#include "pg/raster/raster_canvas.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pgtest::Harness h(160, 96);
    std::shared_ptr<pg::ArtLibrary> lib;
    try {
        // Includes resolve in a folder of no files of the package.
        lib = pg::ArtLibrary::parse(pgfuzz::text(data, size), "fuzz.json", pgfuzz::scratch());
    } catch (const pg::ArtError& e) {
        if (std::string_view(e.what()).rfind("fuzz.json", 0) != 0) __builtin_trap();
        return 0;
    }
    pg::Domain::host().setArt(lib);
    for (const std::string& name : lib->symbolNames())
        if (auto node = pg::makeSymbol(name)) h.stage().addChild(node);
    h.frames(3);
    pg::RasterCanvas canvas(160, 96);
    h.stage().renderTo(canvas);
    return 0;
}
