/*
 * Runs the process-wide Settings object against real files in a new temporary directory for each
 * test. A value is looked up in three layers: what set() stored, then what loaded files gave, then
 * the defaults. The object outlives each test, so the fixture resets it on both sides. Refused
 * loads are judged three ways: by the return value, by values that stay as they were, and by the
 * recent log lines, which have to be cleared beforehand for their count to mean anything.
 */
#include "pg/services/settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"

namespace {

namespace fs = std::filesystem;
using pg::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string afterwards holds the name of the directory that was made.
        std::string pattern = (fs::temp_directory_path() / "pg-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "settings.json";
        // The reset comes first because it drops defaults too; in the other order the three
        // defaults below would be lost.
        Settings::instance().reset();
        Settings::instance().setDefaults({{"server", "https://default.example"}, {"appKey", ""}, {"volume", "80"}});
        // Only the echo is turned off. Lines are still kept for recent(), which the tests read.
        pg::log::setEcho(false);
        pg::log::clearRecent();
    }
    void TearDown() override {
        Settings::instance().reset();
        pg::log::setEcho(true);
        // The error_code overload reports a failed removal here instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and
    // loadFile sees the full text. Each call replaces the earlier content.
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string get(std::string_view key) { return Settings::instance().get(key); }

    fs::path dir, file;
};

TEST_F(SettingsTest, FileOverridesDefaultsAndSetOverridesBoth) {
    // Numbers and booleans come back as text: 35 reads as "35", 0.5 as "0.5" and true as "true".
    write(R"({"server":"http://127.0.0.1:8080","volume":35,"ratio":0.5,"debug":true,"extra":"x"})");
    ASSERT_TRUE(Settings::instance().loadFile(file));
    EXPECT_EQ(get("server"), "http://127.0.0.1:8080");
    EXPECT_EQ(get("volume"), "35");
    EXPECT_EQ(get("ratio"), "0.5");
    EXPECT_EQ(get("debug"), "true");
    EXPECT_EQ(get("extra"), "x");
    EXPECT_EQ(get("appKey"), "");
    EXPECT_EQ(get("unknown"), "");

    Settings::instance().set("server", "http://override");
    // The new server default stays hidden under two higher layers, while the key seen for the
    // first time becomes readable.
    Settings::instance().setDefaults({{"server", "https://new-default"}, {"late", "registered"}});
    write(R"({"server":"http://reloaded"})");
    ASSERT_TRUE(Settings::instance().loadFile(file));
    EXPECT_EQ(get("server"), "http://override");
    EXPECT_EQ(get("late"), "registered");
    EXPECT_EQ(get("volume"), "35");  // a second file adds to the first

    Settings::instance().reset();
    EXPECT_EQ(get("server"), "");
}

TEST_F(SettingsTest, MissingFileKeepsDefaults) {
    // An absent settings file counts as success and logs nothing, unlike an absent defaults file
    // given to loadDefaults.
    EXPECT_TRUE(Settings::instance().loadFile(dir / "absent.json"));
    EXPECT_EQ(get("server"), "https://default.example");
    EXPECT_TRUE(pg::log::recent().empty());
}

TEST_F(SettingsTest, BadFileIsRejectedWholeWithoutLoggingValues) {
    const std::string secret = "s3cr3t-token";
    // The object cases put a well-formed appKey ahead of the fault, so a loader that stored
    // entries while reading would leave it behind.
    const std::string cases[] = {
        R"({"appKey":")" + secret + R"(", "server":)",           // cut short
        R"({"appKey":")" + secret + R"("} trailing)",           // trailing text
        R"([")" + secret + R"("])",                             // not an object
        R"({"appKey":")" + secret + R"(","server":["a"]})",     // a value of the wrong kind
        R"({"appKey":")" + secret + R"(","server":null})",
    };
    for (const std::string& text : cases) {
        write(text);
        pg::log::clearRecent();
        EXPECT_FALSE(Settings::instance().loadFile(file)) << text;
        EXPECT_EQ(get("appKey"), "") << text;
        EXPECT_EQ(get("server"), "https://default.example") << text;
        auto lines = pg::log::recent();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        // Searching for the first part of the token also catches a message that quotes the file
        // but cuts it short.
        EXPECT_EQ(lines[0].find("s3cr3t"), std::string::npos) << lines[0];
    }
}

TEST_F(SettingsTest, AFileThatIsNoFileOrTooLargeIsRefusedBeforeItIsRead) {
    // The text is valid JSON of 307,213 bytes (300 * 1024 plus 13 around it), so size is the only
    // ground for refusal.
    write("{\"server\":\"" + std::string(300 * 1024, 'x') + "\"}");
    // /dev/zero has no end, so a loader that read before checking would not come back.
    for (const fs::path& bad : {fs::path("/dev/zero"), file}) {
        pg::log::clearRecent();
        EXPECT_FALSE(Settings::instance().loadFile(bad)) << bad;
        ASSERT_EQ(pg::log::recent().size(), 1u);
        EXPECT_NE(pg::log::recent()[0].find(bad.string()), std::string::npos) << pg::log::recent()[0];
    }
    EXPECT_EQ(get("server"), "https://default.example");
}

TEST_F(SettingsTest, PackageDefaultsMustBeThereAndLieUnderTheSettingsFile) {
    EXPECT_FALSE(Settings::instance().loadDefaults(dir / "absent.json"));
    ASSERT_EQ(pg::log::recent().size(), 1u);
    EXPECT_NE(pg::log::recent()[0].find("absent.json"), std::string::npos);

    const fs::path defaults = dir / "defaults.json";
    std::ofstream(defaults) << R"({"server":"https://shipped.example","timeout":"30"})";
    write(R"({"server":"http://127.0.0.1:8080"})");
    // The file is loaded ahead of the defaults on purpose: the layer decides which server wins,
    // not the order of loading.
    ASSERT_TRUE(Settings::instance().loadFile(file));
    ASSERT_TRUE(Settings::instance().loadDefaults(defaults));
    EXPECT_EQ(get("server"), "http://127.0.0.1:8080");
    EXPECT_EQ(get("timeout"), "30");
    EXPECT_TRUE(Settings::instance().hasDefault("timeout"));
    EXPECT_FALSE(Settings::instance().hasDefault("absent"));
}

TEST_F(SettingsTest, DefaultFileFollowsTheEnvironment) {
    const char* saved = std::getenv("PETALGROVE_SETTINGS");
    // The text is copied because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the pointer only tells whether the variable was set.
    const std::string restore = saved ? saved : "";
    setenv("PETALGROVE_SETTINGS", "/etc/petalgrove/custom.json", 1);
    EXPECT_EQ(Settings::defaultFile(), fs::path("/etc/petalgrove/custom.json"));
    // The variable outranks the data directory, so it has to be gone before the fallback shows.
    unsetenv("PETALGROVE_SETTINGS");
    pg::SaveStore::setDataDirectory(dir);
    EXPECT_EQ(Settings::defaultFile(), dir / "settings.json");
    // The data directory is static state shared with other tests, so it is cleared again.
    pg::SaveStore::setDataDirectory({});
    if (saved) setenv("PETALGROVE_SETTINGS", restore.c_str(), 1);
}

}  // namespace
