/*
 * Logs analytics events and checks them in two places: the client's list in memory and a file with
 * one JSON object per line. Each test gets its own temporary data directory, and the client is
 * reset before and after, because it is a single shared object. The tests cover sessions and
 * timestamps, the switch for debug lines, and input or storage that fails, and they check that the
 * session key reaches neither the file nor the log.
 */
#include "pg/services/analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness.hpp"
#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"

namespace {

namespace fs = std::filesystem;
using pg::Analytics;
using pg::AnalyticsEvent;
using pg::Value;

// None of the events or properties here contain this text, so finding it in the file or the log
// means the key itself was written.
constexpr const char* kKey = "K3YS3CR3T0123456789X";

// A file that does not exist reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Relies on one object per line: a line break inside an event's name has to be escaped in the
// file, or it would split the entry in two.
std::vector<Value> fileLines() {
    std::vector<Value> out;
    std::istringstream in(readFile(Analytics::file()));
    for (std::string line; std::getline(in, line);) out.push_back(pg::parseJson(line));
    return out;
}

bool loggedWith(const std::string& part) {
    for (const std::string& line : pg::log::recent())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pg-analytics-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a writable string and is
        // read back as the directory. ASSERT returns from the function, so this work is done in
        // SetUp and not in a constructor.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pg::SaveStore::setDataDirectory(dir);
        Analytics::get().reset();
    }
    void TearDown() override {
        Analytics::get().reset();
        pg::SaveStore::setDataDirectory({});
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the teardown.
        fs::remove_all(dir, ec);
    }
    pgtest::Harness h;
    fs::path dir;
};

TEST_F(AnalyticsTest, EventsReachFileAndMemoryAndTheKeyNeither) {
    auto& a = Analytics::get();
    a.logEvent("Before");
    h.ms(1500);
    a.startSession(kKey);
    a.logEvent("Start Game");
    a.logEvent("Also Play 1", "Property", "spring");
    a.logEvent("Say \"hi\"\nnow");
    a.endSession();
    h.ms(250);
    a.logEvent("After");
    a.startSession(kKey);
    EXPECT_EQ(a.sessionNumber(), 2);

    const std::vector<AnalyticsEvent> expected{{"Before", {}},
                                               {"Start Game", {}},
                                               {"Also Play 1", {{"Property", "spring"}}},
                                               {"Say \"hi\"\nnow", {}},
                                               {"After", {}}};
    EXPECT_EQ(a.events(), expected);

    struct Line { double t; double session; const char* event; const char* property; };
    // Times follow the harness clock: 0, then 1500, then 1500 + 250 = 1750. Events outside a
    // session carry session 0, before the first one as well as after it ended, though the next
    // session is numbered 2.
    const Line lines[] = {{0, 0, "Before", nullptr},
                          {1500, 1, "Start Game", nullptr},
                          {1500, 1, "Also Play 1", "spring"},
                          {1500, 1, "Say \"hi\"\nnow", nullptr},
                          {1750, 0, "After", nullptr}};
    auto got = fileLines();
    ASSERT_EQ(got.size(), std::size(lines));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(lines[i].event);
        EXPECT_EQ(got[i].get("t"), Value(lines[i].t));
        EXPECT_EQ(got[i].get("session"), Value(lines[i].session));
        EXPECT_EQ(got[i].get("event"), Value(lines[i].event));
        // An event without parameters still has a params object, an empty one, so a reader need
        // not handle a missing field.
        Value params = got[i].get("params");
        ASSERT_TRUE(params.isObject());
        EXPECT_EQ(params.keys().size(), lines[i].property ? 1u : 0u);
        if (lines[i].property) {
            EXPECT_EQ(params.get("Property"), Value(lines[i].property));
        }
    }

    EXPECT_EQ(readFile(Analytics::file()).find(kKey), std::string::npos);
    EXPECT_FALSE(loggedWith(kKey));
    a.clear();
    EXPECT_TRUE(a.events().empty());
}

TEST_F(AnalyticsTest, DebugSwitchSilencesOnlyTheClientsOwnLines) {
    auto& a = Analytics::get();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Cleared in each pass, so that lines from an earlier one cannot satisfy or spoil the
        // check.
        pg::log::clearRecent();
        a.setDebugLines(on);
        a.startSession(kKey);
        a.logEvent("Sound Off");
        a.endSession();
        EXPECT_EQ(loggedWith("analytics"), on);
        EXPECT_EQ(a.events().back().name, "Sound Off");
        EXPECT_EQ(fileLines().back().get("event"), Value("Sound Off"));
    }
}

TEST_F(AnalyticsTest, BadInputIsReportedAndNeverLosesTheEvent) {
    auto& a = Analytics::get();
    a.logEvent("");
    a.logEvent("", "Property", "x");
    EXPECT_TRUE(a.events().empty());
    EXPECT_TRUE(loggedWith("without a name"));

    // A parameter without a name is dropped, but the event it came with is kept.
    a.logEvent("Tile", "", "x");
    ASSERT_EQ(a.events().size(), 1u);
    EXPECT_TRUE(a.events()[0].params.empty());

    // A data directory that cannot hold the file: one warning, and memory still records.
    pg::log::clearRecent();
    fs::remove(Analytics::file());
    // A directory under the file's own name makes opening it for appending fail. The file written
    // for Tile has to be removed first, or the directory could not be created.
    fs::create_directory(Analytics::file());
    a.logEvent("One");
    a.logEvent("Two");
    EXPECT_EQ(a.names(), (std::vector<std::string>{"Tile", "One", "Two"}));
    int warnings = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Two events fail to reach the
    // file, but only the first failure is reported.
    for (const std::string& line : pg::log::recent()) warnings += line.find("cannot append") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
