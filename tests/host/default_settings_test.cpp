/*
 * Checks that the settings file shipped with the package loads with its expected values, and that
 * a file lacking a key is refused with that key named in the log. The settings, the log and the
 * package directory are shared by the whole process, so the fixture clears or restores them around
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "pg/base/log.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace {

namespace fs = std::filesystem;
using pg::Settings;
namespace setting = pg::setting;

struct DefaultSettingsTest : ::testing::Test {
    // Read while the fixture is constructed, before a test can point the package directory
    // elsewhere.
    fs::path shipped = pg::ModuleSlot::packageDir();
    void SetUp() override {
        Settings::instance().reset();
        pg::log::setEcho(false);
        pg::log::clearRecent();
    }
    void TearDown() override {
        pg::ModuleSlot::setPackageDir(shipped);
        Settings::instance().reset();
        pg::log::setEcho(true);
    }
};

TEST_F(DefaultSettingsTest, ThePackageShipsEveryKeyWithTheIdsAndKeysEmpty) {
    ASSERT_TRUE(pg::loadDefaultSettings());
    auto get = [](std::string_view key) { return Settings::instance().get(key); };
    EXPECT_EQ(get(setting::backendGameId), "pgv2");
    EXPECT_EQ(get(setting::pushAppId), "59");
    EXPECT_EQ(get(setting::pushEnvironment), "production");
    EXPECT_EQ(get(setting::appVersion), "1.1");
    EXPECT_EQ(get(setting::ratingAppId), "123456");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(get(setting::configUrl).rfind("https://", 0), 0u);
    for (auto key : {setting::pushSenderId, setting::adPublisherId, setting::bannerUnitPhone,
                     setting::bannerUnitTablet, setting::analyticsKey})
        EXPECT_EQ(get(key), "") << key;
}

TEST_F(DefaultSettingsTest, APackageWithoutAKeyIsRefusedByName) {
    // The process id keeps test runs side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("pg-defaults-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before it is loaded.
    std::ofstream(dir / "default_settings.json") << R"({"backend.configUrl":"https://x.example/"})";
    pg::ModuleSlot::setPackageDir(dir);
    EXPECT_FALSE(pg::loadDefaultSettings());
    ASSERT_FALSE(pg::log::recent().empty());
    EXPECT_NE(pg::log::recent().back().find("backend.signupUrl"), std::string::npos) << pg::log::recent().back();
    fs::remove_all(dir);
}

}  // namespace
