#pragma once
// Keeps every test away from the user's own data. Each test gets a folder of its own under one
// scratch folder of the run: the save stores, the analytics log and the settings file go there
// (the data directory's default points into it), and so do temporary files. The real data
// directory is watched: a test after which it changed fails (unless a copy of the program runs
// on it meanwhile, which writes there itself).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pgtest {

class DataIsolation : public ::testing::EmptyTestEventListener {
public:
    // Reads where the real data directory is before anything is redirected.
    DataIsolation();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestProgramEnd(const ::testing::UnitTest&) override;

private:
    std::filesystem::path real_, run_;
    std::string seen_;   // what the real data directory held when the test started
};

}  // namespace pgtest
