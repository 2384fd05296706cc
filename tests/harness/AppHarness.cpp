/*
 * Runs the app inside a test process on a headless backend and names the sounds it plays by
 * matching their bytes with the packaged files. The constructor hooks the log, loads settings and
 * artwork, fills the device and private storage, wires the app and only then may boot it. Tests
 * step frames or run scripts, then read the stage, stores, log and recorded calls. The destructor
 * goes the other way: entry off the stage, services shut down, log sink cleared, storage folder
 * deleted.
 */
#include "tests/harness/AppHarness.h"

#include "app/AppEntry.h"
#include "app/Global.h"
#include "main/AppWiring.h"
#include "platform/assets/Document.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace orvane {

namespace {

// The hash is only compared with others made in the same process, since std::hash promises no
// stable value between runs.
std::size_t hashOf(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Depth-first walk that tests an object before its children. With `first` set, `out` must come in
// empty, because a non-empty `out` is the signal that ends the search on every level. Without it,
// the walk goes on below a match, so nested objects of the same name are found too.
void collectNamed(DisplayObject& object, std::string_view name, std::vector<DisplayObject*>& out,
                  bool first) {
    if (object.name() == name) {
        out.push_back(&object);
        if (first)
            return;
    }
    if (auto* container = dynamic_cast<Container*>(&object)) {
        for (const auto& child : container->children()) {
            collectNamed(*child, name, out, first);
            if (first && !out.empty())
                return;
        }
    }
}

} // namespace

// --- HarnessAudio ---

std::string HarnessAudio::nameOf(std::span<const std::uint8_t> bytes) const {
    // The index is built on the first lookup and then kept, so files added to the folder later go
    // unnoticed. If the folder can't be listed, the index stays empty and every lookup gives
    // "<unknown>".
    if (!m_index) {
        m_index.emplace();
        const std::filesystem::path sounds = m_installFolder / "Sounds";
        if (auto names = files::list(sounds)) {
            for (const auto& name : names.value()) {
                // Files with identical content share one key, and the one listed last gives the
                // name.
                if (auto content = files::readRegularFile(sounds / name))
                    (*m_index)[hashOf(content.value())] = "Sounds/" + name;
            }
        }
    }
    const auto found = m_index->find(hashOf(bytes));
    return found != m_index->end() ? found->second : "<unknown>";
}

Result<SoundId> HarnessAudio::loadSound(std::span<const std::uint8_t> bytes) {
    auto loaded = ScriptedAudio::loadSound(bytes);
    if (loaded)
        m_loaded[loaded.value()] = nameOf(bytes);
    return loaded;
}

void HarnessAudio::unloadSound(SoundId sound) {
    ScriptedAudio::unloadSound(sound);
    // The name stays in m_loaded for now, so that a sound played and then unloaded can still be
    // named by soundsPlayed.
    m_unloaded.push_back(sound);
}

void HarnessAudio::unloadMusic(MusicId music) {
    ScriptedAudio::unloadMusic(music);
    m_unloaded.push_back(music);
}

void HarnessAudio::forgetRecords() {
    // Calls and names go together: a play call that outlived its name would be reported as
    // "<unknown>". Sounds still loaded keep their names, as they may be played again without
    // another load.
    clearCalls();
    for (const std::uint64_t id : m_unloaded)
        m_loaded.erase(id);
    m_unloaded.clear();
}

Result<MusicId> HarnessAudio::loadMusic(std::span<const std::uint8_t> bytes) {
    auto loaded = ScriptedAudio::loadMusic(bytes);
    if (loaded)
        m_loaded[loaded.value()] = nameOf(bytes);
    return loaded;
}

std::vector<std::string> HarnessAudio::soundsPlayed() const {
    std::vector<std::string> out;
    // A PlaySound call names its playback as id and its sound in `source`.
    for (const auto& call : callsOf(Op::PlaySound)) {
        // The source is the sound's id as decimal text; std::stoull throws if it holds no number.
        const auto found = m_loaded.find(std::stoull(call.source));
        out.push_back(found != m_loaded.end() ? found->second : "<unknown>");
    }
    return out;
}

std::vector<std::string> HarnessAudio::musicPlayed() const {
    std::vector<std::string> out;
    for (const auto& call : callsOf(Op::PlayMusic)) {
        // Unlike a PlaySound call, a PlayMusic call carries the id of the loaded track itself.
        const auto found = m_loaded.find(call.id);
        out.push_back(found != m_loaded.end() ? found->second : "<unknown>");
    }
    return out;
}

// --- AppHarness ---

std::filesystem::path HarnessOptions::defaultInstallFolder() {
    return ORVANE_HARNESS_DATA_DIR;
}

HarnessOptions HarnessOptions::unbooted(int width, int height) {
    HarnessOptions options;
    options.width = width;
    options.height = height;
    options.boot = false;
    return options;
}

std::filesystem::path AppHarness::makeStorageFolder() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and it
    // then holds the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-harness-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary storage folder");
    return pattern;
}

AppHarness::AppHarness(HarnessOptions options)
    : backend(options.width, options.height), runtime(backend, options.workerThreads),
      audio(options.installFolder), files(options.installFolder, makeStorageFolder()),
      stores(files.storage.root()), m_options(std::move(options)), m_storageFolder(files.storage.root()) {
    // Set before anything is loaded, so that lines logged during set-up are kept. The sink
    // captures `this` and must not outlive the harness.
    log::setSink([this](std::string_view line) {
        m_log.emplace_back(line);
        if (m_options.echoLog)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    auto loadedSettings = loadSettings();
    if (!loadedSettings)
        throw std::runtime_error(loadedSettings.error().message);
    settings = std::move(loadedSettings).value();
    auto loadedArtwork = Artwork::load(m_options.installFolder);
    if (!loadedArtwork)
        throw std::runtime_error(loadedArtwork.error().message);
    artwork = std::move(loadedArtwork).value();

    device.languages = m_options.languages;
    device.platform = m_options.platformString;
    device.screen = m_options.screen;
    // Written before the app is wired and booted, so that its start-up already finds them.
    for (const auto& [name, content] : m_options.storedFiles) {
        if (auto written = files.storage.write(name, content); !written)
            throw std::runtime_error(written.error().message);
    }

    wireApp();

    if (m_options.boot)
        boot();
}

AppHarness::~AppHarness() {
    // There is no entry if boot() was never called.
    if (m_entry)
        m_entry->removeFromParent();
    m_entry.reset();
    // The program's own shutdown, while the runtime still exists and the log is still kept.
    m_published.shutDown();
    // Cleared only after the shutdown, whose lines still go to m_log.
    log::setSink({});
    // With an error code, remove_all reports a failed deletion instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_storageFolder, ignored);
}

void AppHarness::boot() {
    // A second call does nothing, so a test may call boot() even when the options have already
    // done so.
    if (m_entry)
        return;
    m_entry = std::make_shared<AppEntry>();
    stage().addChild(m_entry);
}

bool AppHarness::runUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is tested before each frame and once more after the loop. With maxFrames 3
    // that is up to three frames and four tests; with 0 it is one test and no frame. A quit ends
    // the stepping early, but the last test still decides the result.
    for (int i = 0; i < maxFrames && !quit(); ++i) {
        if (condition())
            return true;
        frames(1);
    }
    return condition();
}

Result<void> AppHarness::runScript(std::string_view script) {
    // The whole script is parsed before its first command runs, so a parse error leaves the app
    // untouched.
    auto commands = parseScript(script);
    if (!commands)
        return commands.error();
    return m_driver.run(commands.value());
}

std::string AppHarness::scene() const {
    return Global::_currentScene;
}

DisplayObject* AppHarness::find(std::string_view path) {
    return assets::findChild(stage(), path);
}

// The pointer is borrowed from the stage's tree and is good only while the object lives.
DisplayObject* AppHarness::findNamed(std::string_view name) {
    std::vector<DisplayObject*> found;
    collectNamed(stage(), name, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<DisplayObject*> AppHarness::findAllNamed(std::string_view name) {
    std::vector<DisplayObject*> found;
    collectNamed(stage(), name, found, false);
    return found;
}

Point AppHarness::centreOf(const DisplayObject& object) {
    // The bounds are taken in the stage's coordinates, which tap() expects: a box at (100, 40) of
    // 60 x 20 gives (130, 50).
    const Rect box = object.bounds(object.stage());
    return {box.x + box.width / 2, box.y + box.height / 2};
}

Store& AppHarness::store(std::string_view name) {
    // A failure to open becomes an exception, so tests can use the store without checking a
    // Result.
    auto opened = stores.open(name);
    if (!opened)
        throw std::runtime_error(opened.error().message);
    return *opened.value();
}

int AppHarness::logCount(std::string_view line) const {
    int count = 0;
    for (const auto& logged : m_log)
        count += logged == line ? 1 : 0;
    return count;
}

void AppHarness::forgetRecords() {
    m_log.clear();
    audio.forgetRecords();
    http.clearRequests();
    ads.forgetRecords();
    consent.calls.clear();
    playServices.dialogs.clear();
    gallery.pictures.clear();
    // Dropped views go first, so the loop below only has to empty the records of those that
    // remain.
    webViews.forgetDroppedViews();
    for (const auto& view : webViews.views) {
        view->calls.clear();
        view->loads.clear();
    }
    urlOpener.calls.clear();
}

// Matches part of a line, where logCount needs the whole line to be equal. An empty text matches
// as soon as one line is logged.
bool AppHarness::loggedContaining(std::string_view text) const {
    for (const auto& logged : m_log)
        if (logged.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace orvane
