#pragma once

#include "app/Artwork.h"
#include "app/ServiceSet.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/Script.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/net/ScriptedHttp.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/services/ads/ScriptedAdBridge.h"
#include "platform/services/consent/ScriptedConsentService.h"
#include "platform/services/gallery/ScriptedGallery.h"
#include "platform/services/playservices/ScriptedPlayServices.h"
#include "platform/services/review/ReviewPrompt.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "platform/services/webview/ScriptedWebView.h"
#include "platform/settings/Settings.h"
#include "platform/sound/ScriptedAudio.h"
#include "platform/store/Store.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AppEntry;

namespace orvane {

// ScriptedAudio that also knows which packaged sound each decoded file was, so tests can name what played.
class HarnessAudio : public ScriptedAudio {
public:
    explicit HarnessAudio(std::filesystem::path installFolder) : m_installFolder(std::move(installFolder)) {}

    Result<SoundId> loadSound(std::span<const std::uint8_t> bytes) override;
    Result<MusicId> loadMusic(std::span<const std::uint8_t> bytes) override;

    // The install-folder path ("Sounds/play button.mp3") of every effect played, in order; "<unknown>" for
    // bytes that are no packaged sound.
    std::vector<std::string> soundsPlayed() const;
    // The path of every music track started, in order.
    std::vector<std::string> musicPlayed() const;
    // For long runs: forgets the calls, and the names of the sounds and tracks unloaded since.
    void forgetRecords();

    void unloadSound(SoundId sound) override;
    void unloadMusic(MusicId music) override;

private:
    std::string nameOf(std::span<const std::uint8_t> bytes) const;
    std::vector<std::string> namesOf(Op op) const;

    std::filesystem::path m_installFolder;
    mutable std::optional<std::map<std::size_t, std::string>> m_index; // content hash -> packaged path
    std::map<std::uint64_t, std::string> m_loaded;                     // sound or music id -> packaged path
    std::vector<std::uint64_t> m_unloaded; // ids whose names go with the next forgetRecords
};

// How a harness is set up. The defaults: a 1280x720 stage, the packaged data/ as the install folder, a fresh
// private storage, an English-speaking Linux device, the compiled-in settings, and the app started.
struct HarnessOptions {
    int width = 1280;
    int height = 720;
    std::filesystem::path installFolder = defaultInstallFolder();
    // Files to put in private storage before the app starts: relative name -> content.
    std::map<std::string, std::string> storedFiles;
    std::vector<std::string> languages{"en-US"};
    std::string platformString = "Linux";
    ScreenSize screen{1280, 720};
    // Put AppEntry on the stage at once (it starts up on the first frame). Off: call boot() yourself.
    bool boot = true;
    // Print log lines to standard error as well as keeping them.
    bool echoLog = false;
    // Background workers of the runtime: one keeps the order of finishing work repeatable; 0 is the
    // machine's default (benchmarks).
    unsigned workerThreads = 1;

    static std::filesystem::path defaultInstallFolder();
    // The defaults on a width x height stage with the app not started: for fixtures that drive one part
    // of the app on the harness's runtime and doubles.
    static HarnessOptions unbooted(int width, int height);
};

// The app on the headless backend with every service a test double: boots AppEntry, steps frames and
// virtual time, sends input, and reads the scene register, the stage, files, stores, sounds, log lines and
// pixels. One harness per test process (the app's static state lives for the process).
class AppHarness {
public:
    explicit AppHarness(HarnessOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Puts AppEntry on the stage; the start-up runs in the next frame.
    void boot();

    // --- Time ---
    void frames(int count = 1) { m_driver.frames(count); }
    void wait(double ms) { m_driver.wait(ms); }
    // Runs frames until `condition` holds, at most `maxFrames`; whether it came to hold.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600);
    std::int64_t now() const { return runtime.clock().now(); }

    // --- Input (each runs one frame, or more for drags and swipes) ---
    void tap(double x, double y) { m_driver.tap(x, y); }
    void tap(Point at) { tap(at.x, at.y); }
    // Taps the middle of an object's bounds on the stage.
    void tap(const DisplayObject& object) { tap(centreOf(object)); }
    void press(double x, double y) { m_driver.press(x, y); }
    void move(double x, double y) { m_driver.move(x, y); }
    void release(double x, double y) { m_driver.release(x, y); }
    void drag(double x1, double y1, double x2, double y2, double ms) { m_driver.drag(x1, y1, x2, y2, ms); }
    void swipe(double x, double y, double dx, double dy) { m_driver.swipe(x, y, dx, dy); }
    void back() { m_driver.back(); }
    void deactivate() { m_driver.deactivate(); }
    void activate() { m_driver.activate(); }
    // Runs an input script (the commands of `orvane --script`); an Error names the bad line.
    Result<void> runScript(std::string_view script);

    // --- The scene ---
    Stage& stage() { return runtime.stage(); }
    // The scene register (Global::_currentScene).
    std::string scene() const;
    // The object at a path of child names from the stage ("playMc.playBtn"), or null.
    DisplayObject* find(std::string_view path);
    // The first object of that name anywhere on the stage (depth first, bottom first), or null.
    DisplayObject* findNamed(std::string_view name);
    // Every object of that name on the stage.
    std::vector<DisplayObject*> findAllNamed(std::string_view name);
    // The middle of an object's bounds, in stage pixels.
    static Point centreOf(const DisplayObject& object);
    // Whether the app asked to quit.
    bool quit() const { return m_driver.quit(); }
    // Ends the app as the program's end does; private storage stays until the harness goes.
    void shutDown() { m_published.shutDown(); }

    // --- The published services (a test may take one away) ---
    Services& services() { return m_published.services(); }

    // --- Pixels ---
    const PixelBuffer& render() { return runtime.renderStage(); }
    Result<void> screenshot(const std::filesystem::path& file) { return m_driver.screenshot(file); }

    // --- Files and stores ---
    const Folder& storage() const { return files.storage; }
    const std::filesystem::path& storageFolder() const { return m_storageFolder; }
    // A store by name (the app's stores and this one are the same object).
    Store& store(std::string_view name);

    // --- Log ---
    const std::vector<std::string>& logLines() const { return m_log; }
    // Whether a line equal to `line` was logged; count of such lines.
    bool logged(std::string_view line) const { return logCount(line) > 0; }
    int logCount(std::string_view line) const;
    // Whether any logged line contains `text`.
    bool loggedContaining(std::string_view text) const;
    void clearLog() { m_log.clear(); }
    // For long runs: forgets the log and what the doubles recorded (calls, pictures, requests, the names of
    // unloaded sounds, and the adverts and web views that the app has dropped), so that memory stays flat.
    void forgetRecords();

    // --- The doubles, for scripting answers and reading calls ---
    HeadlessBackend backend;
    Runtime runtime;
    HarnessAudio audio;
    ScriptedHttp http;
    ScriptedDevice device;
    Files files;
    Stores stores;
    Settings settings;
    services::ScriptedAdBridge ads;
    services::ScriptedConsentService consent;
    services::ScriptedPlayServices playServices;
    services::ScriptedGallery gallery;
    services::ScriptedReviewPrompt review;
    services::ScriptedWebViewFactory webViews;
    services::ScriptedUrlOpener urlOpener;
    Artwork artwork;

private:
    static std::filesystem::path makeStorageFolder();

    // Every double above, as the services the app reaches.
    ServiceSet m_published{servicesOf(runtime, *this)};

    HarnessOptions m_options;
    std::filesystem::path m_storageFolder;
    std::vector<std::string> m_log;
    ScriptDriver m_driver{runtime, backend};
    std::shared_ptr<::AppEntry> m_entry;
};

} // namespace orvane
