#pragma once

#include "app/Global.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/runtime/Runtime.h"
#include "tests/harness/AppHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The harness with the app not started and the stage measured by Global, as the game sees them after
// start-up. Log lines are captured.
struct GameFixture : ::testing::Test {
    // Odd sizes keep the strip's item pitch from dividing its step distances evenly.
    static constexpr int kWidth = 960, kHeight = 540;

    GameFixture() { Global::setStageDimensions(runtime.stagePtr()); }

    orvane::Stage& stage() { return runtime.stage(); }
    void frames(int count) { runtime.run(static_cast<std::uint64_t>(count)); }
    // Runs frames until `seconds` of virtual time have passed from now.
    void runFor(double seconds) {
        const auto end = runtime.clock().now() + static_cast<std::int64_t>(std::lround(seconds * 1000));
        while (runtime.clock().now() < end)
            runtime.run(1);
    }
    const std::vector<std::string>& logLines() const { return app.logLines(); }

    orvane::AppHarness app{orvane::HarnessOptions::unbooted(kWidth, kHeight)};
    orvane::HeadlessBackend& backend = app.backend;
    orvane::Runtime& runtime = app.runtime;
};
