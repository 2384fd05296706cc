/*
 * Checks the command line parser, whose result holds either the filled options or an error with a
 * message. Accepted command lines are compared field by field, the defaults of an empty one
 * included. Refused ones come from a table that pairs the arguments with a piece of the message
 * they must produce. The help text is tested apart from the parser, by walking its lines and
 * measuring where the descriptions begin.
 */
#include "main/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvane {
namespace {

Result<Options> parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(Options, ReadsEveryOptionInBothSpellings) {
    // Values come both as the next argument and after an equals sign. The seed is the largest one
    // accepted, which a signed 32-bit integer could not hold; the table below refuses the number
    // after it.
    auto options = parse(
        {"--headless", "--size", "640x360", "--frames=60", "--screenshot", "shot.png", "--seed=4294967295"});
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_EQ(options.value().seed, 4294967295u);
    EXPECT_TRUE(options.value().headless);
    EXPECT_EQ(options.value().width, 640);
    EXPECT_EQ(options.value().height, 360);
    EXPECT_EQ(options.value().frames, 60);
    EXPECT_EQ(options.value().screenshot, "shot.png");

    // The width and height alone cannot tell a size that was asked for from the default, so the
    // flag is checked in both cases.
    EXPECT_TRUE(options.value().sizeGiven);

    auto defaults = parse({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.value().width, 1280);
    EXPECT_EQ(defaults.value().height, 720);
    EXPECT_FALSE(defaults.value().sizeGiven) << "a window fits the screen";
    EXPECT_FALSE(defaults.value().frames.has_value());
    EXPECT_FALSE(defaults.value().fullscreen);

    auto flags = parse({"--fullscreen", "--version"});
    ASSERT_TRUE(flags.ok());
    EXPECT_TRUE(flags.value().fullscreen);
    EXPECT_TRUE(flags.value().version);
}

// The piece may stand anywhere in the message, so the wording around it can change without
// breaking the row.
struct BadCase {
    std::vector<std::string_view> args;
    const char* messagePart;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the type.
// A failing row then prints its arguments instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    for (std::string_view arg : c.args)
        *out << arg << " ";
    *out << "(" << c.messagePart << ")";
}

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAMessageThatSaysWhy) {
    auto options = parse(GetParam().args);
    // Stops the test on success, because the next check reads an error that an accepted command
    // line does not have.
    ASSERT_FALSE(options.ok());
    EXPECT_NE(options.error().message.find(GetParam().messagePart), std::string::npos)
        << options.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadCase{{"--size", "wide"}, "expected WIDTHxHEIGHT"}, BadCase{{"--size", "12ax40"}, "whole numbers"},
        BadCase{{"--size", "-5x40"}, "at least 1"}, BadCase{{"--size", "0x720"}, "at least 1"},
        BadCase{{"--size", "8193x720"}, "at most 8192"},
        BadCase{{"--size", "99999999999x1"}, "whole numbers"}, BadCase{{"--size"}, "needs a value"},
        BadCase{{"--frames", "ten"}, "--frames"}, BadCase{{"--frames", "-1"}, "--frames"},
        BadCase{{"--seed", "4294967296"}, "at most 4294967295"}, BadCase{{"--seed", "x"}, "--seed"},
        BadCase{{"--window"}, "unknown option '--window'"},
        BadCase{{"--fullscreen", "--headless"}, "--fullscreen needs a window"},
        BadCase{{"--fullscreen", "--size", "640x360"}, "cannot be used together"},
        BadCase{{"--script", "run.txt"}, "--script needs --headless"},
        BadCase{{"--headless", "--script", "run.txt", "--frames", "3"}, "cannot be used together"},
        BadCase{{"--open-page", "0"}, "--open-page: pages are numbered 1 to 50"},
        BadCase{{"--open-page", "51"}, "--open-page: pages are numbered 1 to 50"},
        BadCase{{"--open-page", "five"}, "--open-page: pages are numbered 1 to 50"}));

// Every option's and script command's text starts in one column, and --data is described in the README's
// words.
TEST(Options, HelpLinesUpItsColumns) {
    const std::string help = usageText();
    std::size_t start = 0, rows = 0;
    while (start < help.size()) {
        // The text has to end in a newline: without one, find gives npos, end + 1 wraps to 0 and
        // the walk starts again from the top.
        const std::size_t end = help.find('\n', start);
        const std::string line = help.substr(start, end - start);
        start = end + 1;
        // The rows of the option and script command tables.
        if (!line.starts_with("  ") || line[2] == ' ')
            continue;
        ++rows;
        // Starting at 2 skips the row's indent. Single spaces inside the usage, as in "--data
        // DIR", do not end it; the first pair of spaces does.
        const std::size_t usageEnd = line.find("  ", 2);
        ASSERT_NE(usageEnd, std::string::npos) << line;
        EXPECT_EQ(line.find_first_not_of(' ', usageEnd), kHelpColumn) << line;
    }
    // Without this count, a filter that matched no row would pass. A row added to either table
    // changes the sum.
    EXPECT_EQ(rows, 16u + 12u);
    EXPECT_NE(
        help.find("--data DIR            the install folder (default: ../share/orvane from the program)"),
        std::string::npos)
        << help;
}

} // namespace
} // namespace orvane
