// The command line of the program.
#include <gtest/gtest.h>

#include "host_options.hpp"

namespace {

using host::HostOptions;
using Args = std::vector<std::string>;

TEST(HostOptions, EveryOptionIsRead) {
    HostOptions o;
    std::string error;
    // One call carries all the options, so each must take just its own values and leave the next
    // option alone. --push-message is given twice and collects both values in order, while
    // --launch takes two values, a reason and its arguments.
    ASSERT_TRUE(host::parseOptions({"--headless", "--verbose", "--seconds", "2.5", "--screenshot", "a.png", "--settings", "s.json",
                                    "--data-dir", "d", "--push-token", "tok", "--push-message", R"({"badge":2})",
                                    "--push-message", "{}", "--size", "800x480", "--launch",
                                    "openUrl", R"(["{\"badge\":3}", 7])"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.pushToken, "tok");
    EXPECT_EQ(o.pushMessages, (Args{R"({"badge":2})", "{}"}));
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    ASSERT_TRUE(o.launch);
    EXPECT_EQ(o.launch->reason, "openUrl");
    EXPECT_EQ(o.launch->arguments.size(), 2u);
    // A list is split into its items and each becomes a string: the quoted JSON loses only its
    // outer quotes and escapes, and the number 7 arrives as "7".
    EXPECT_EQ(o.launch->arguments.at(0), pg::Value(R"({"badge":3})"));
    EXPECT_EQ(o.launch->arguments.at(1), pg::Value("7"));
}

TEST(HostOptions, LaunchArgumentThatIsNotAListIsTheOneArgument) {
    // The text is valid JSON but an object, so it is passed on whole, as the very text that was
    // given.
    pg::Value args = host::launchArguments(R"({"open_url":"https://x.example/"})");
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args.at(0), pg::Value(R"({"open_url":"https://x.example/"})"));
}

TEST(HostOptions, BadInputIsRefusedWithAReason) {
    const Args cases[] = {
        {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--size", "800"}, {"--size", "0x480"},
        {"--size", "80.5x40"}, {"--launch", "openUrl"}, {"--frobnicate"},
    };
    for (const auto& args : cases) {
        // Options and error are new for each case, so a reason left by one case cannot make the
        // next one pass. The cases cover a missing value, a value that is no number, numbers out
        // of range, a malformed size and an unknown option.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
