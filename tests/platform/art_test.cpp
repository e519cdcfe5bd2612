/*
 * Feeds art descriptions to the loader as inline JSON and as files in a scratch folder, then
 * checks either the parsed symbols or the text of the ArtError. The rejection tests share one
 * pattern: a table pairs an input with a piece of the expected message, and a loop reports an
 * accepted input as a failure before moving on to the next row. Two helpers generate JSON too
 * large to write by hand. The include test builds a real folder tree first, because its rules
 * depend on links, pipes and file sizes on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
    // The JSON gives six hex digits, and the parser adds full opacity: "#112233" becomes
    // 0xFF112233.
    EXPECT_EQ(lib->areaColor(), 0xFF112233u);
    ASSERT_TRUE(lib->sound("Boop"));
    EXPECT_EQ(lib->sound("Boop")->durationMs, 250);
    const SymbolDef* a = lib->symbol("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames, 5);
    // Label values in the JSON count frames from 1, while frameLabels is indexed from 0, so "go":
    // 3 lands in slot 2.
    EXPECT_EQ(a->frameLabels[2], "go");
    ASSERT_EQ(a->children.size(), 2u);
    // A child's first frame keeps the 1-based number of the JSON, unlike the label slots above.
    EXPECT_EQ(a->children[1].first, 2);
    // The entries of one "shapes" list become items of a single child's drawing, not children of
    // their own.
    EXPECT_EQ(a->children[1].shape.items().size(), 2u);
    EXPECT_EQ(lib->symbol("B"), nullptr);
}

TEST(ArtLibrary, MalformedArtNamesTheFileTheSymbolAndTheField) {
    // The text is a std::string because one case holds a zero byte, where a plain C string would
    // end early. Its length of 16 takes the 15 characters of valid JSON plus that byte, so the
    // parser has to notice what follows the closing brace.
    struct Case { std::string json; const char* expect; };
    // The large integers are picked to look valid once cut down: 4294967297 is 2^32 + 1 and would
    // become frame 1 in 32 bits, 4294967298 would become 2, and 18446744073709551615 would become
    // -1 as a signed 64-bit value. The range check therefore has to come before the conversion.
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
        {std::string("{\"symbols\": {}}\0{", 16), "is not valid JSON"},
        {R"({"symbols": 2e94967296})", "is not valid JSON"},
        // Numbers that do not fit what they become.
        {R"({"symbols": {"S": {"children": [{"text": "x", "maxChars": 1e300}]}}})", "field \"maxChars\""},
        {R"({"symbols": {"S": {"children": [{"rect": [0, 0, 1, 1], "x": -1e300}]}}})", "field \"x\""},
        {R"({"symbols": {"S": {"frames": 2, "children": [{"rect": [0, 0, 1, 1], "frames": 4294967297}]}}})",
         "field \"frames\""},
        {R"({"symbols": {"S": {"frames": 2, "labels": {"x": 18446744073709551615}}}})", "field \"labels\""},
        {R"({"symbols": {"S": {"frames": 3, "children": [{"rect": [0, 0, 1, 1], "keys": [{"frame": 4294967298}]}]}}})",
         "field \"keys\""},
        // Symbols that hold themselves, directly, through another symbol, or as a button's state.
        {R"({"symbols": {"S": {"children": [{"symbol": "S"}]}}})", "holds itself (S > S)"},
        {R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"frames": 2, "children": [{"symbol": "A"}]}}})",
         "holds itself (A > B > A)"},
        {R"({"symbols": {"Btn": {"button": {"up": [{"rect": [0, 0, 1, 1]}], "down": [{"symbol": "Btn"}]}}}})",
         "holds itself (Btn > Btn)"},
    };
    for (auto& c : cases) {
        try {
            ArtLibrary::parse(c.json, "bad.json", ::testing::TempDir());
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ArtError& e) {
            // Matching a part of the message lets a case name just the symbol or field it is
            // about; the full message is printed on a mismatch.
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

namespace {
// Builds symbols S0 to S(count-1), each holding the next one. With count 3 the open chain is S0 >
// S1 > S2 and S2 holds a rectangle; the closed chain has S2 hold S0 again, which makes a cycle
// through all three.
std::string chainOfSymbols(int count, bool closed) {
    std::string json = R"({"symbols": {)";
    for (int i = 0; i < count; ++i) {
        // The index of the symbol to hold, or -1 for none. For count 3 and i = 2 there is no next
        // symbol, so the result is 0 when closed and -1 when open.
        int next = i + 1 < count ? i + 1 : closed ? 0 : -1;
        json += "\"S" + std::to_string(i) + "\": {\"children\": [" +
                (next >= 0 ? "{\"symbol\": \"S" + std::to_string(next) + "\"}" : std::string("{\"rect\": [0, 0, 1, 1]}")) +
                "]}" + (i + 1 < count ? "," : "");
    }
    return json + "}}";
}

// Builds symbols without children, so nesting plays no part and just the number of symbols and
// their frame counts grow.
std::string symbolsOfFrames(int count, int frames) {
    std::string json = R"({"symbols": {)";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\"S" : "\"S") + std::to_string(i) + "\": {\"frames\": " + std::to_string(frames) + "}";
    return json + "}}";
}
}  // namespace

// Art that would take the memory or the stack fails its load with a message instead.
TEST(ArtLibrary, ArtBeyondItsLimitsFailsItsLoad) {
    struct Case {
        std::string json;
        // Each input is sized to reach one limit and stay under those checked before it. 12000
        // symbols of one frame stay far below 200000 frames, and a chain of 9000 is about 400,000
        // characters and fewer than 10000 symbols, which leaves its depth as the reason. The
        // closed chain of the same length must be reported as a cycle, not as too deep.
        const char* expect;
    } cases[] = {
        {symbolsOfFrames(3300, 100000), "more than 200000 frames together"},   // 81 KB asking for 4 GB
        {chainOfSymbols(60000, false), "more than the limit of 1048576"},
        {symbolsOfFrames(12000, 1), "more than 10000 symbols"},
        {chainOfSymbols(9000, false), "nests symbols more than 64 deep"},
        {chainOfSymbols(9000, true), "holds itself (S0 > S1 > S2"},
        {std::string(40, '[') + std::string(40, ']'), "nested deeper than 32"},
    };
    for (auto& c : cases) {
        try {
            ArtLibrary::parse(c.json, "big.json");
            // Some of these inputs run to millions of characters, so the message shows just the
            // start.
            ADD_FAILURE() << "accepted: " << c.json.substr(0, 80);
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    // The boundary itself: S0 to S63 nest exactly 64 deep and must load.
    EXPECT_NO_THROW(ArtLibrary::parse(chainOfSymbols(64, false), "deep.json"));
}

TEST(ArtLibrary, IncludesComeOnlyFromRegularFilesInsideThePackageFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::path(::testing::TempDir()) / ("pg-art-" + std::to_string(::getpid()));
    const fs::path package = root / "package";
    fs::create_directories(package / "sub");
    auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    write(root / "outside.json", R"({"symbols": {"Outside": {}}})");
    // The "../shared.json" here is resolved from the folder of inner.json, which gives
    // package/shared.json. Resolved from the package folder it would point outside and the load
    // below would fail.
    write(package / "sub" / "inner.json", R"({"include": ["../shared.json"], "symbols": {"Inner": {}}})");
    write(package / "shared.json", R"({"symbols": {"Shared": {}}})");
    fs::create_symlink(root / "outside.json", package / "link.json");
    fs::create_symlink("/dev/zero", package / "zero.json");
    // Opening a pipe for reading normally blocks until a writer appears, and this one has none, so
    // the loader must look at the file type first or the test hangs.
    ASSERT_EQ(mkfifo((package / "pipe.json").c_str(), 0600), 0);
    // Two megabytes of spaces, twice the 1048576 limit that the previous test names.
    std::ofstream(package / "huge.json") << std::string(2 << 20, ' ');

    write(package / "main.json", R"({"include": ["sub/inner.json"]})");
    auto lib = ArtLibrary::load(package / "main.json");
    EXPECT_TRUE(lib->symbol("Inner"));
    EXPECT_TRUE(lib->symbol("Shared"));  // "../" that stays inside the package is fine

    struct Case {
        const char* include;
        const char* expect;
    } cases[] = {
        {"/dev/zero", "inside the package folder"},
        {"../outside.json", "inside the package folder"},
        {"sub/../../outside.json", "inside the package folder"},
        {"link.json", "inside the package folder"},
        {"zero.json", "inside the package folder"},
        {"pipe.json", "not a regular file"},
        {"huge.json", "more than the limit"},
        {"main.json", "nest too deeply"},
    };
    // main.json is rewritten for each case and is the file loaded, so the last case includes
    // itself and has to end at the nesting limit. The two links sit inside the package but point
    // out of it, which shows that the check follows links before it compares folders.
    for (const Case& c : cases) {
        write(package / "main.json", std::string(R"({"include": [")") + c.include + R"("]})");
        try {
            ArtLibrary::load(package / "main.json");
            ADD_FAILURE() << "included " << c.include;
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.include << ": " << e.what();
        }
    }
    // The error_code form keeps a failed cleanup from throwing and failing the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}
