/*
 * Checks that log::setSink redirects lines and hands back the sink it replaced, and that Result
 * holds either a value or an error.
 */
#include "platform/core/Log.h"

#include "platform/core/Result.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvane {

TEST(Log, SinkCapturesLinesAndCanBeRestored) {
    std::vector<std::string> lines;
    auto previous = log::setSink([&](std::string_view text) { lines.emplace_back(text); });
    log::line("AssetLoader :: Find Not Found x");
    // The sink refers to the local vector, so it has to be replaced before the test returns.
    log::setSink(previous);
    log::line("to stderr");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "AssetLoader :: Find Not Found x");
}

TEST(Result, HoldsValueOrError) {
    Result<int> good = 3;
    Result<int> bad = makeError("broken");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value(), 3);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "broken");
    Result<void> done;
    EXPECT_TRUE(done.ok());
}

} // namespace orvane
