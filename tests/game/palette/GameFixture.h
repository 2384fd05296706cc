#pragma once

#include "app/Artwork.h"
#include "app/Global.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The headless runtime with both packaged artwork libraries published as the app's services and the
// stage measured by Global, as the game sees them after start-up. Log lines are captured.
struct GameFixture : ::testing::Test {
    // Odd sizes keep the strip's item pitch from dividing its step distances evenly.
    static constexpr int kWidth = 960, kHeight = 540;

    GameFixture() {
        orvane::log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
        auto loaded = Artwork::load(ORVANE_SOURCE_DIR "/data");
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        if (loaded.ok())
            m_artwork = std::move(loaded).value();
        m_services.runtime = &runtime;
        m_services.interfaceArtwork = &m_artwork.interfaceLibrary;
        m_services.gameArtwork = &m_artwork.gameLibrary;
        orvane::Services::setCurrent(&m_services);
        Global::setStageDimensions(runtime.stagePtr());
    }
    ~GameFixture() override {
        orvane::Services::setCurrent(nullptr);
        orvane::log::setSink({});
    }

    orvane::Stage& stage() { return runtime.stage(); }
    void frames(int count) { runtime.run(static_cast<std::uint64_t>(count)); }
    // Runs frames until `seconds` of virtual time have passed from now.
    void runFor(double seconds) {
        const auto end = runtime.clock().now() + static_cast<std::int64_t>(std::lround(seconds * 1000));
        while (runtime.clock().now() < end)
            runtime.run(1);
    }
    const std::vector<std::string>& logLines() const { return m_lines; }

    orvane::HeadlessBackend backend{kWidth, kHeight};
    orvane::Runtime runtime{backend, 1};

private:
    Artwork m_artwork;
    orvane::Services m_services;
    std::vector<std::string> m_lines;
};
