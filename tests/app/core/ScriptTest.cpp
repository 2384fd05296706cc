/*
 * Parses command scripts and replays pointer input on a headless app, checking the results.
 * Parsing is tested alone, through a table of bad scripts with their exact messages and one long
 * script that must succeed. The driver tests run a harness whose stage holds one listening sprite,
 * and compare the event types it recorded or the virtual time that passed.
 */
#include "platform/backend/headless/Script.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/input/GestureInput.h"
#include "tests/harness/AppHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace orvane {
namespace {

struct BadLine {
    const char* script;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadLine. A failing case is then shown by its message.
void PrintTo(const BadLine& c, std::ostream* out) {
    *out << c.message;
}

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, AreReportedWithTheLineNumber) {
    auto parsed = parseScript(GetParam().script);
    // Must stop the test on success, since the next line reads the error.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScripts,
    ::testing::Values(BadLine{"jump 1 2", "script line 1: unknown command 'jump'"},
                      BadLine{"frames 1\n# note\n\ntap 10", "script line 4: expected 'tap X Y'"},
                      BadLine{"tap 1 2 3", "script line 1: expected 'tap X Y'"},
                      BadLine{"wait soon", "script line 1: 'soon' is not a number"},
                      BadLine{"frames 2.5", "script line 1: frames takes a whole number of 0 or more"},
                      BadLine{"wait -5", "script line 1: a duration cannot be negative"},
                      BadLine{"key menu", "script line 1: expected 'key back'"},
                      BadLine{"deactivate now", "script line 1: expected 'deactivate'"},
                      BadLine{"screenshot", "script line 1: expected 'screenshot FILE'"},
                      BadLine{"screenshot   \r", "script line 1: expected 'screenshot FILE'"},
                      // Past the cap: refused, never cut down to it.
                      BadLine{"frames 1\nframes 1000000001", "script line 2: at most 1000000000 frames"},
                      BadLine{"drag 0 0 9 9 1e300",
                              "script line 1: a duration of at most 16666666666 ms (1000000000 frames)"},
                      BadLine{"wait 2e10",
                              "script line 1: a duration of at most 16666666666 ms (1000000000 frames)"}));

TEST(Script, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    auto parsed = parseScript("# start\n\nwait 100\r\nframes 3\n  tap 1 2\npress 1 2\nmove 3 4\nrelease 3 4\n"
                              "drag 0 0 10 10 50\nswipe 5 5 100 0\nkey back\ndeactivate\nactivate\n"
                              "screenshot out.png\nscreenshot  my shots/page 1.png \r\nframes 1000000000\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const auto& commands = parsed.value();
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
    // Line numbers start at 1, and "# start" and the blank line take the first two.
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[6].numbers, (std::vector<double>{0, 0, 10, 10, 50}));
    EXPECT_EQ(commands[11].file, "out.png");
    EXPECT_EQ(commands[12].file, "my shots/page 1.png");
    // The cap is inclusive: 1000000000 parses here, while one more is refused in the table above.
    EXPECT_EQ(commands[13].numbers, std::vector<double>{1e9});
}

// The driver's input reaches the stage as the runtime's events.
struct DriverTest : ::testing::Test {
    DriverTest() {
        // The square covers each point the tests below touch, so no press or move misses the
        // recorder.
        auto& target = app.stage().add<Sprite>();
        target.graphics().beginFill(0xff0000);
        target.graphics().drawRect(0, 0, 400, 400);
        for (EventType type :
             {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp, EventType::Tap})
            target.addListener(type, record);
    }
    // Declared before the listener and the app, and so destroyed after them: an event sent while
    // the app shuts down still finds a live vector.
    std::vector<EventType> seen;
    Listener record{[this](Event& event) { seen.push_back(event.type()); }};
    AppHarness app{[] {
        HarnessOptions options;
        options.boot = false;
        return options;
    }()};
};

TEST_F(DriverTest, DragPressesMovesEachFrameAndReleases) {
    const auto start = app.now();
    app.drag(10, 10, 300, 300, 100);
    EXPECT_GE(app.now() - start, 100);
    // Press and release hit the same sprite, so a tap may be recorded too; this test compares the
    // pointer events alone.
    std::erase(seen, EventType::Tap);
    std::vector<EventType> expected{EventType::PointerDown};
    // 100 ms at 60 frames a second is six frames, with one move in each.
    expected.insert(expected.end(), 6, EventType::PointerMove);
    expected.push_back(EventType::PointerUp);
    EXPECT_EQ(seen, expected);
}

TEST_F(DriverTest, ScriptTapAndWaitStepTheVirtualClock) {
    ASSERT_TRUE(app.runScript("tap 50 50\nwait 1000\n").ok());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), EventType::Tap), 1);
    EXPECT_GE(app.now(), 1000);
    // The 34 ms of slack is just over two frames, room for the tap and for rounding up to a whole
    // frame.
    EXPECT_LT(app.now(), 1000 + 34);
}

TEST_F(DriverTest, SwipeIsRecognisedInGestureMode) {
    app.runtime.gestures().setEnabled(true);
    std::vector<std::pair<int, int>> swipes;
    Listener onSwipe([&](Event& event) {
        const auto& swipe = event.as<SwipeEvent>();
        swipes.emplace_back(swipe.directionX(), swipe.directionY());
    });
    app.stage().addListener(EventType::Swipe, onSwipe);
    app.swipe(300, 100, -200, 0);
    // Comparing the whole list also proves that the gesture is reported once.
    EXPECT_EQ(swipes, (std::vector<std::pair<int, int>>{{-1, 0}}));
}

} // namespace
} // namespace orvane
