#include "pg/services/program_end.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "pg/services/http_client.hpp"

namespace {

// The process ends at once, yet keeps its exit status, and what it wrote is not lost in the
// buffers of the standard streams, with the network worker busy at the time.
TEST(ProgramEnd, KeepsTheStatusAndTheBufferedOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Named without the pid: the ending copy is a fresh run of this test.
    const auto out = std::filesystem::path(::testing::TempDir()) / "program_end_test.out";
    EXPECT_EXIT(
        {
            if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
            std::printf("written ");
            std::cout << "and kept";
            std::clog << "ending now";
            pg::HttpRequest req;
            req.url = "http://127.0.0.1:9/x";
            pg::HttpClient::instance().start(req, nullptr);
            pg::HttpClient::instance().poll(0);
            pg::endProgram(7);
        },
        ::testing::ExitedWithCode(7), "ending now");
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "written and kept");
    std::filesystem::remove(out);
}

}  // namespace
