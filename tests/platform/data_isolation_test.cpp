#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "pg/services/analytics.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"

namespace {

namespace fs = std::filesystem;

bool within(const fs::path& path, const fs::path& folder) {
    auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

// The test main gives each test a folder of its own: whatever a test writes by default (stores,
// the analytics log, the settings file, temporary files) lands there, never in the user's data.
TEST(DataIsolation, EachTestWritesIntoAFolderOfItsOwn) {
    const char* home = std::getenv("HOME");
    const fs::path users = fs::path(home ? home : "/") / ".local" / "share" / "petalgrove";
    const fs::path data = pg::SaveStore::dataDirectory();
    const fs::path own = data.parent_path();
    EXPECT_EQ(own.filename(), "DataIsolation.EachTestWritesIntoAFolderOfItsOwn");
    EXPECT_NE(data, users);
    for (const fs::path& p : {pg::Analytics::file(), pg::Settings::defaultFile(), fs::temp_directory_path(),
                              fs::path(::testing::TempDir())})
        EXPECT_TRUE(within(p, own)) << p << " is outside " << own;
}

}  // namespace
