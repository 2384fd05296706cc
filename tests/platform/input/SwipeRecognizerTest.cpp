/*
 * Checks how a press and a release, each with a position and a time, become a swipe direction or
 * nothing. A table covers directions and limits with a fresh recognizer per case, and a last test
 * covers repeated use of one recognizer.
 */
#include "platform/input/SwipeRecognizer.h"

#include <gtest/gtest.h>
#include <optional>

namespace orvane {
namespace {

// The offsets are added to a press at (400, 300); y grows downwards, so "up" has a negative dy.
struct SwipeCase {
    const char* what;
    double dx, dy;
    std::int64_t ms;
    std::optional<SwipeDirection> expected;
};

// GoogleTest finds this by name and prints the case's label instead of its raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* out) {
    *out << c.what;
}

class SwipeCases : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeCases, ReportsDirectionOrNothing) {
    const auto& c = GetParam();
    SwipeRecognizer recognizer;
    recognizer.press(400, 300, 1000);
    EXPECT_EQ(recognizer.release(400 + c.dx, 300 + c.dy, 1000 + c.ms), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwipeCases,
    ::testing::Values(SwipeCase{"up", 0, -200, 150, SwipeDirection{0, -1}},
                      SwipeCase{"down", 10, 200, 150, SwipeDirection{0, 1}},
                      SwipeCase{"left", -200, 20, 150, SwipeDirection{-1, 0}},
                      SwipeCase{"right", 200, -30, 150, SwipeDirection{1, 0}},
                      SwipeCase{"down-right diagonal", 150, 140, 150, SwipeDirection{1, 1}},
                      SwipeCase{"up-left diagonal", -100, -160, 150, SwipeDirection{-1, -1}},
                      SwipeCase{"just inside straight (22 deg)", 200, 80, 150, SwipeDirection{1, 0}},
                      SwipeCase{"just past straight (23 deg)", 200, 85, 150, SwipeDirection{1, 1}},
                      SwipeCase{"too short", 0, 59, 50, std::nullopt},
                      SwipeCase{"shortest", 0, 60, 50, SwipeDirection{0, 1}},
                      SwipeCase{"too slow", 0, 150, 550, std::nullopt},
                      SwipeCase{"too long a hold", 0, 400, 601, std::nullopt},
                      SwipeCase{"within one frame", 0, -90, 0, SwipeDirection{0, -1}},
                      SwipeCase{"a tap", 0, 0, 80, std::nullopt}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(SwipeRecognizer, ReleaseWithoutPressOrAfterResetIsNoSwipe) {
    SwipeRecognizer recognizer;
    EXPECT_EQ(recognizer.release(0, 500, 10), std::nullopt);
    recognizer.press(0, 0, 0);
    EXPECT_TRUE(recognizer.release(0, 500, 100).has_value());
    // The first release used up the press.
    EXPECT_EQ(recognizer.release(0, 900, 120), std::nullopt); // one press, one swipe
    recognizer.press(0, 0, 200);
    recognizer.reset();
    EXPECT_EQ(recognizer.release(0, 500, 300), std::nullopt);
}

} // namespace
} // namespace orvane
