// The localisation file is read from the install folder, which a modified or damaged install can make
// anything. Loads it the way the app does at start-up, for a device language picked by the input, and
// asks for every key it names and a few it does not.
#include "app/Localized.h"
#include "app/ServiceSet.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr std::array<const char*, 6> kDeviceLanguages{"en-US", "da-DK", "zh-CN", "zh-TW", "ja-JP", ""};

struct App {
    explicit App(const std::filesystem::path& folder) : files(folder / "install", folder / "storage") {}

    orvane::Services published() {
        orvane::Services services;
        services.runtime = &runtime;
        services.files = &files;
        services.device = &device;
        return services;
    }

    orvane::HeadlessBackend backend{64, 64};
    orvane::Runtime runtime{backend, 1};
    orvane::ScriptedDevice device;
    orvane::Files files;
    ServiceSet services{published()};
};

std::filesystem::path g_folder;
App* g_app = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const orvane::test::TempFolder folder(
        "orvane-localization-fuzz-"); // removed when the fuzzer exits
    g_folder = folder.path();
    std::filesystem::create_directories(g_folder / "install");
    orvane::log::setSink([](std::string_view) {});
    g_app = new App(g_folder); // lives for the process, as the app's services do
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    g_app->device.languages = {kDeviceLanguages[data[0] % kDeviceLanguages.size()]};
    const std::span<const std::uint8_t> content(data + 1, size - 1);
    std::ofstream(g_folder / "install" / "orvane localization.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));

    Localized& localized = Localized::getInstance();
    localized.LocalizedText(g_app->runtime.stagePtr());
    // The worker's completion is delivered in a later frame.
    for (int frame = 0; frame < 1000 && localized.localizedloader.pending(); ++frame)
        g_app->runtime.runFrame();
    if (localized.localizedloader.pending())
        std::abort();
    if (!localized.loaded())
        return 0;

    const nlohmann::json& file = *localized.localizedData;
    if (const auto rows = file.find("translations_studio"); rows != file.end() && rows->is_array()) {
        for (const auto& row : *rows) {
            if (row.is_array() && !row.empty() && row[0].is_string())
                (void)localized.setTextData(row[0].get<std::string>());
        }
    }
    for (const char* key : {"", "more_apps", "##", "Languages"})
        (void)localized.setTextData(key);
    return 0;
}
