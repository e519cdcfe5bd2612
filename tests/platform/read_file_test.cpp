/*
 * Checks that readFileLimited returns a whole file of exactly the limit's size, and that it
 * refuses a larger file, a missing one and things that are not regular files, naming the reason in
 * its error text.
 */
#include "pg/base/read_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pg-read-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(ReadFileTest, ReadsUpToTheLimitAndRefusesAnythingElseBeforeReading) {
    std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    std::ofstream(dir / "eleven", std::ios::binary) << "0123456789A";
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // nobody writes: a blocking read would never end
    fs::create_directories(dir / "folder");

    std::string error;
    auto text = pg::readFileLimited(dir / "ten", 10, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "0123456789");

    struct Case {
        fs::path file;
        const char* why;
    } cases[] = {
        {dir / "eleven", "more than the limit of 10"},
        {"/dev/zero", "not a regular file"},
        {dir / "pipe", "not a regular file"},
        {dir / "folder", "not a regular file"},
        {dir / "absent", "cannot be opened"},
    };
    for (const Case& c : cases) {
        // Emptied so that a reason left by the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(pg::readFileLimited(c.file, 10, &error)) << c.file;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
    }
}

}  // namespace
