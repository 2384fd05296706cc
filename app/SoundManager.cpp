#include "app/SoundManager.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/runtime/Services.h"

#include <cmath>
#include <string_view>

using orvane::AudioBackend;
using orvane::Bytes;
using orvane::Result;

// One effect request, or the music track.
struct SoundManager::SoundRqst {
    double id = std::nan("");
    double playPosition = 0;
    std::string path;
    int times = 1;
    Callback callBack;
    std::any callBackData;
    // The decoded sound (effects) or music stream (the track); 0 until the load has filled it.
    orvane::SoundId sound = 0;
    orvane::MusicId music = 0;
    // The playback of an effect; 0 while idle, and stopping it then does nothing.
    orvane::PlaybackId channel = 0;
    // The file being read; dropping it means its completion never runs.
    orvane::Job load;
};

namespace {

orvane::Services& services() {
    return orvane::Services::current();
}

// Reads a whole file of the install folder on a worker and hands the bytes to `done` on the main thread.
template <typename Done> orvane::Job readInstallFile(const std::string& path, Done done) {
    orvane::Folder install = services().files->install;
    return services().runtime->workers().run([install, path] { return install.readBytes(path); },
                                             std::move(done));
}

} // namespace

SoundManager& SoundManager::getInstance() {
    // Never destroyed: completions and end notices may still arrive while the process winds down.
    static SoundManager* instance = new SoundManager();
    return *instance;
}

void SoundManager::resetState() {
    SoundManager& self = getInstance();
    if (orvane::Services::isSet()) {
        for (auto& [id, request] : self.m_soundHolder)
            self.cleanUp(*request);
        if (self.m_bgData) {
            if (AudioBackend* backend = self.audio())
                backend->stopMusic();
            self.cleanUp(*self.m_bgData);
        }
    }
    self.m_soundHolder.clear();
    self.m_playbackToId.clear();
    self.m_bgData.reset();
    self.m_soundID = 0;
    self.m_playPositionBG = 0;
    self.m_bgLoaded = self.m_bgPaused = self.m_bgPlaying = false;
}

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

AudioBackend* SoundManager::audio() const {
    return services().audio;
}

// The end handlers are (re)bound on every request, so they follow whichever backend is current.
void SoundManager::bindAudio() {
    AudioBackend* backend = audio();
    if (backend == nullptr)
        return;
    backend->setPlaybackEndHandler([this](orvane::PlaybackId playback) { onPlaybackEnded(playback); });
    backend->setMusicEndHandler([this] { onMusicEnded(); });
}

double SoundManager::playSound(const std::string& soundPath, int times, Callback callBack,
                               std::any callBackData) {
    bindAudio();
    const double id = ++m_soundID;
    auto request = std::make_shared<SoundRqst>();
    request->id = id;
    request->path = soundPath;
    request->times = times;
    request->callBack = std::move(callBack);
    request->callBackData = std::move(callBackData);
    m_soundHolder[id] = request;
    request->load =
        readInstallFile(soundPath, [this, id](Result<Bytes> bytes) { onEffectLoaded(id, std::move(bytes)); });
    return id;
}

void SoundManager::onEffectLoaded(double id, Result<Bytes> bytes) {
    auto found = m_soundHolder.find(id);
    if (found == m_soundHolder.end())
        return;
    std::shared_ptr<SoundRqst> request = found->second;
    AudioBackend* backend = audio();
    auto notFound = [&] {
        orvane::log::line("Sound Not Found " + services().files->install.urlOf(request->path));
        cleanUp(*request);
        m_soundHolder.erase(id);
    };
    if (!bytes.ok() || backend == nullptr)
        return notFound();
    auto sound = backend->loadSound(bytes.value());
    if (!sound.ok())
        return notFound();
    request->sound = sound.value();
    auto playback = backend->playSound(request->sound, request->playPosition, request->times);
    if (!playback.ok()) {
        orvane::log::line("Sound cannot play " + request->path + ": " + playback.error().message);
        cleanUp(*request);
        m_soundHolder.erase(id);
        return;
    }
    request->channel = playback.value();
    m_playbackToId[request->channel] = id;
}

void SoundManager::onPlaybackEnded(orvane::PlaybackId playback) {
    auto owner = m_playbackToId.find(playback);
    if (owner == m_playbackToId.end())
        return;
    const double id = owner->second;
    m_playbackToId.erase(owner);
    auto found = m_soundHolder.find(id);
    if (found == m_soundHolder.end())
        return;
    std::shared_ptr<SoundRqst> request = found->second;
    // The playback is over; nothing is left to stop.
    request->channel = 0;
    if (request->callBack) {
        // Copies, so that a callback that plays another sound cannot invalidate what it runs from.
        Callback callBack = request->callBack;
        const std::any data =
            callbackDataTestsTrue(request->callBackData) ? request->callBackData : std::any{};
        callBack(data);
    }
    cleanUp(*request);
    m_soundHolder.erase(id);
}

void SoundManager::playBG(const std::string& soundPath) {
    bindAudio();
    if (m_bgData)
        stopBG();
    auto track = std::make_shared<SoundRqst>();
    track->path = soundPath;
    m_bgData = track;
    m_bgLoaded = false;
    m_bgPaused = false;
    m_bgPlaying = false;
    m_playPositionBG = 0;
    // The completion holds the track only weakly: a replaced track's late load finds it gone.
    std::weak_ptr<SoundRqst> weak = track;
    track->load = readInstallFile(soundPath, [this, weak](Result<Bytes> bytes) {
        if (auto held = weak.lock())
            onMusicLoaded(held, std::move(bytes));
    });
}

void SoundManager::onMusicLoaded(const std::shared_ptr<SoundRqst>& track, Result<Bytes> bytes) {
    // A load that finishes after its track was stopped or replaced touches nothing.
    if (track != m_bgData)
        return;
    AudioBackend* backend = audio();
    // A music file that cannot be loaded leaves the track loading, silently.
    if (!bytes.ok() || backend == nullptr)
        return;
    auto music = backend->loadMusic(bytes.value());
    if (!music.ok())
        return;
    track->music = music.value();
    m_bgLoaded = true;
    if (!m_bgPaused)
        playMusicFromKeptPosition();
}

void SoundManager::playMusicFromKeptPosition() {
    AudioBackend* backend = audio();
    if (backend == nullptr || !m_bgData)
        return;
    auto started = backend->playMusic(m_bgData->music, m_playPositionBG, 1);
    m_bgPlaying = started.ok();
    if (!started.ok())
        orvane::log::line("Sound cannot play " + m_bgData->path + ": " + started.error().message);
}

void SoundManager::onMusicEnded() {
    if (!m_bgData || !m_bgPlaying)
        return;
    // Each playback runs once; starting it again from the kept position (0 after a resume) loops it.
    m_bgPlaying = false;
    playMusicFromKeptPosition();
}

void SoundManager::stopBG() {
    if (!m_bgData)
        return;
    m_bgPlaying = false;
    std::shared_ptr<SoundRqst> track = std::move(m_bgData);
    m_bgData.reset();
    cleanUp(*track);
    m_bgLoaded = false;
    m_bgPaused = false;
    m_playPositionBG = 0;
}

void SoundManager::pauseBG() {
    if (!m_bgData || m_bgPaused)
        return;
    AudioBackend* backend = audio();
    if (m_bgPlaying && backend != nullptr) {
        m_playPositionBG = backend->musicPositionMs();
        m_bgPlaying = false;
        backend->stopMusic();
    }
    m_bgPaused = true;
}

void SoundManager::resumeBG() {
    if (!m_bgData || !m_bgPaused)
        return;
    m_bgPaused = false;
    if (!m_bgLoaded)
        return;
    playMusicFromKeptPosition();
    // Only this playback starts from the kept position; the next loop begins at the start of the file.
    m_playPositionBG = 0;
}

void SoundManager::cleanUp(SoundRqst& request) {
    AudioBackend* backend = audio();
    request.path.clear();
    request.callBack = nullptr;
    request.callBackData.reset();
    request.load.cancel();
    if (backend != nullptr) {
        if (request.channel != 0)
            backend->stopPlayback(request.channel);
        if (request.sound != 0)
            backend->unloadSound(request.sound);
        if (request.music != 0)
            backend->unloadMusic(request.music);
    }
    if (request.channel != 0)
        m_playbackToId.erase(request.channel);
    request.channel = 0;
    request.sound = 0;
    request.music = 0;
}
