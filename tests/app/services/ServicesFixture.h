#pragma once

#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "tests/harness/AppHarness.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The harness on an 800x480 stage with the app not started: every service a double, the packaged data as
// the install folder and a fresh private storage; log lines are captured.
struct ServicesFixture : ::testing::Test {
    void frames(int count) { runtime.run(static_cast<std::uint64_t>(count)); }
    // Steps the virtual clock until at least `ms` have passed since the runtime started.
    void runUntil(std::int64_t ms) {
        while (runtime.clock().now() < ms)
            runtime.run(1);
    }
    const std::vector<std::string>& logLines() const { return app.logLines(); }

    // Replaces the install folder by a temporary one holding only `name` with `content`.
    void useInstallFolderWith(const std::string& name, const std::string& content) {
        const std::filesystem::path folder = m_temp / ("install-" + std::to_string(++m_installs));
        ASSERT_TRUE(orvane::files::write(folder / name, content).ok());
        files = orvane::Files(folder, app.storageFolder());
    }

    orvane::AppHarness app{orvane::HarnessOptions::unbooted(800, 480)};
    orvane::Runtime& runtime = app.runtime;
    orvane::ScriptedAudio& audio = app.audio;
    orvane::ScriptedDevice& device = app.device;
    orvane::Files& files = app.files;

protected:
    orvane::Services& services() { return app.services(); }

private:
    orvane::test::TempFolder m_temp;
    int m_installs = 0;
};
