// The art the app package ships: every text the art itself sets fits the box it is drawn in, so
// no word is cut off at the box's edge (a text box clips what does not fit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_scenario.hpp"
#include "pg/display/art.hpp"
#include "pg/raster/text_render.hpp"

namespace {

void collect(const std::string& where, const std::vector<pg::Placement>& placements, std::vector<std::string>& out) {
    for (const auto& p : placements) {
        const auto& t = p.text;
        if (p.kind != pg::Placement::Kind::Text || t.value.empty() || t.input || t.style.wrap) continue;
        const double w = pg::measureText(t.value, t.style, 0).width;
        if (w > t.box.width + 0.5)
            out.push_back(where + ": \"" + t.value + "\" is " + std::to_string(int(w + 0.5)) + " wide in a box of " +
                          std::to_string(int(t.box.width)));
    }
}

TEST(PackageArt, EveryTextOfTheArtFitsItsBox) {
    if (!pg::textAvailable()) GTEST_SKIP() << "no font installed";
    const char* files[] = {"host.json",     "kit.json",      "kit_screens.json", "smoochquest.json", "jiltwing.json",
                           "snoopwell.json", "frisktide.json", "roguebeau.json",   "cupidcam.json",    "meetmuse.json"};
    for (const char* file : files) {
        auto art = pg::ArtLibrary::load(pgscenario::HostScenario::programDir() / file);
        std::vector<std::string> overflowing;
        for (const auto& name : art->symbolNames()) {
            const pg::SymbolDef* s = art->symbol(name);
            for (const auto* list : {&s->children, &s->up, &s->over, &s->down, &s->hit})
                collect(name, *list, overflowing);
        }
        EXPECT_TRUE(overflowing.empty()) << file << ":\n" << testing::PrintToString(overflowing);
    }
}

}  // namespace
