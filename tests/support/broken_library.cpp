/*
 * Plants the fake library and points the environment at it for the object's lifetime, then
 * restores both.
 */
#include "broken_library.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace pgtest {

BrokenLibrary::BrokenLibrary(const std::string& soname)
    : dir_(std::filesystem::temp_directory_path() / ("pg-broken-" + std::to_string(getpid()))) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / soname) << "not a library";
    // An unset variable leaves saved_ empty, while one set to an empty string is kept, so the
    // destructor can restore either state.
    if (const char* before = std::getenv("LD_LIBRARY_PATH")) saved_ = before;
    setenv("LD_LIBRARY_PATH", dir_.c_str(), 1);
}

BrokenLibrary::~BrokenLibrary() {
    if (saved_) setenv("LD_LIBRARY_PATH", saved_->c_str(), 1);
    else unsetenv("LD_LIBRARY_PATH");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace pgtest
