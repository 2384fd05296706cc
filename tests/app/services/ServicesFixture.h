#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/sound/FakeAudio.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The runtime on the headless backend with FakeAudio and FakeDevice, the packaged data as the install
// folder and a fresh private storage, published as the app's services; log lines are captured.
struct ServicesFixture : ::testing::Test {
    ServicesFixture() {
        orvane::log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
        m_poll = runtime.addPoll([this] { audio.poll(); });
        bind();
    }
    ~ServicesFixture() override {
        orvane::Services::setCurrent(nullptr);
        orvane::log::setSink({});
        std::filesystem::remove_all(m_temp);
    }

    void frames(int count) { runtime.run(static_cast<std::uint64_t>(count)); }
    // Steps the virtual clock until at least `ms` have passed since the runtime started.
    void runUntil(std::int64_t ms) {
        while (runtime.clock().now() < ms)
            runtime.run(1);
    }
    const std::vector<std::string>& logLines() const { return m_lines; }

    // Replaces the install folder by a temporary one holding only `name` with `content`.
    void useInstallFolderWith(const std::string& name, const std::string& content) {
        const std::filesystem::path folder = m_temp / ("install-" + std::to_string(++m_installs));
        ASSERT_TRUE(orvane::files::write(folder / name, content).ok());
        files = orvane::Files(folder, m_temp / "storage");
    }

    orvane::HeadlessBackend backend{800, 480};
    orvane::Runtime runtime{backend, 1};
    orvane::FakeAudio audio;
    orvane::FakeDevice device;
    std::filesystem::path m_temp =
        std::filesystem::path(::testing::TempDir()) / ("app-services-" + std::to_string(::getpid()));
    orvane::Files files{ORVANE_SOURCE_DIR "/data", m_temp / "storage"};

protected:
    orvane::Services& services() { return m_services; }

private:
    void bind() {
        m_services.runtime = &runtime;
        m_services.files = &files;
        m_services.audio = &audio;
        m_services.device = &device;
        orvane::Services::setCurrent(&m_services);
    }

    orvane::Services m_services;
    orvane::Subscription m_poll;
    std::vector<std::string> m_lines;
    int m_installs = 0;
};
