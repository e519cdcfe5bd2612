// The main of every test program: GoogleTest with each test kept in a data folder of its own.
#include <gtest/gtest.h>

#include "data_isolation.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // After the result printer, so that its end-of-test report already counts a failure of ours.
    ::testing::UnitTest::GetInstance()->listeners().Append(new pgtest::DataIsolation());
    return RUN_ALL_TESTS();
}
