#include <gtest/gtest.h>

#include "harness.hpp"

using namespace pg;

TEST(ArtLibrary, ReadsSymbolsLabelsSoundsAndArea) {
    auto lib = ArtLibrary::parse(R"({
      "area": {"width": 650, "height": 500, "color": "#112233"},
      "sounds": {"Boop": {"duration": 250, "timbre": "click"}},
      "symbols": {"A": {"frames": 5, "labels": {"go": 3},
                        "children": [{"text": "Hi", "name": "t", "box": [0, 0, 50, 20]},
                                     {"shapes": [{"rect": [0, 0, 5, 5], "fill": "#FFFFFF"}, {"ellipse": [5, 5, 2]}],
                                      "frames": [2, 5]}]}}
    })", "a.json");
    EXPECT_EQ(lib->areaWidth(), 650);
    EXPECT_EQ(lib->areaColor(), 0xFF112233u);
    ASSERT_TRUE(lib->sound("Boop"));
    EXPECT_EQ(lib->sound("Boop")->durationMs, 250);
    const SymbolDef* a = lib->symbol("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames, 5);
    EXPECT_EQ(a->frameLabels[2], "go");
    ASSERT_EQ(a->children.size(), 2u);
    EXPECT_EQ(a->children[1].first, 2);
    EXPECT_EQ(a->children[1].shape.items().size(), 2u);
    EXPECT_EQ(lib->symbol("B"), nullptr);
}

TEST(ArtLibrary, MalformedArtNamesTheFileTheSymbolAndTheField) {
    struct Case { const char* json; const char* expect; };
    const Case cases[] = {
        {"not json", "bad.json: is not valid JSON"},
        {"[1]", "bad.json: must hold a JSON object"},
        {R"({"symbols": {"S": {"frames": 0}}})", "bad.json: symbol \"S\": field \"frames\""},
        {R"({"symbols": {"S": {"frames": 2, "labels": {"x": 3}}}})", "symbol \"S\": field \"labels\""},
        {R"({"symbols": {"S": {"frames": 2, "children": [{"rect": [0, 0, 1]}]}}})", "symbol \"S\": field \"rect\""},
        {R"({"symbols": {"S": {"frames": 2, "children": [{"rect": [0, 0, 1, 1], "frames": [1, 3]}]}}})", "field \"frames\""},
        {R"({"symbols": {"S": {"children": [{"rect": [0, 0, 1, 1], "fill": "red"}]}}})", "field \"fill\""},
        {R"({"symbols": {"S": {"children": [{"symbol": "Nope"}]}}})", "symbol \"S\": field \"symbol\": names \"Nope\""},
        {R"({"symbols": {"S": {"children": [{"what": 1}]}}})", "field \"children\""},
        {R"({"sounds": {"Z": {"duration": -1}}})", "symbol \"Z\": field \"duration\""},
        {R"({"include": ["missing-file.json"]})", "field \"include\""},
        // Symbols that hold themselves, directly, through another symbol, or as a button's state.
        {R"({"symbols": {"S": {"children": [{"symbol": "S"}]}}})", "holds itself (S > S)"},
        {R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"frames": 2, "children": [{"symbol": "A"}]}}})",
         "holds itself (A > B > A)"},
        {R"({"symbols": {"Btn": {"button": {"up": [{"rect": [0, 0, 1, 1]}], "down": [{"symbol": "Btn"}]}}}})",
         "holds itself (Btn > Btn)"},
    };
    for (auto& c : cases) {
        try {
            ArtLibrary::parse(c.json, "bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}
