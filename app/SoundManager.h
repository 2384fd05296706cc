#pragma once

#include "app/CallbackData.h"
#include "platform/async/WorkerPool.h"
#include "platform/files/Files.h"
#include "platform/sound/AudioBackend.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Plays the app's short sound effects, each named by its path in the install folder, and its one looping
// music track. Nothing is cached: every request reads and decodes its file anew, and playback starts only
// once the whole file has loaded.
class SoundManager {
public:
    // Called at the end of an effect's playback: with the caller's data when it tests true, else with an
    // empty value.
    using Callback = std::function<void(const std::any& data)>;

    // The single instance, made on first use.
    static SoundManager& getInstance();
    // Stops and forgets every effect and the music (the app's shutdown, while the audio service is still
    // published), so that nothing is left for the next run.
    static void resetState();

    // Plays an effect `times` times back to back and returns its id (1 for the first of the run). Returns at
    // once; the file loads and plays afterwards.
    double playSound(const std::string& soundPath, int times = 1, Callback callBack = {},
                     std::any callBackData = {});

    // Makes `soundPath` the music track (replacing any held one) and starts it, looping from its beginning.
    void playBG(const std::string& soundPath);
    // Stops and forgets the music track.
    void stopBG();
    // Pauses the music track at its position (a track still loading starts paused, from its beginning).
    void pauseBG();
    // Resumes a paused music track from the kept position; a track that is not paused is left alone.
    void resumeBG();

    // --- Read-only views of the state, for the app's tests and diagnostics ---

    // Effect requests loading or playing.
    std::size_t pendingEffects() const { return m_soundHolder.size(); }
    // Whether a music track is held, has loaded, is paused.
    bool hasMusic() const { return m_bgData != nullptr; }
    bool musicPaused() const { return m_bgData && m_bgPaused; }
    // The position the music starts its next playback from, in ms.
    double playPositionBG() const { return m_playPositionBG; }

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    struct SoundRqst;

    SoundManager();
    ~SoundManager();

    orvane::AudioBackend* audio() const;
    void bindAudio();
    void onEffectLoaded(double id, orvane::Result<orvane::Bytes> bytes);
    void onPlaybackEnded(orvane::PlaybackId playback);
    void onMusicLoaded(const std::shared_ptr<SoundRqst>& track, orvane::Result<orvane::Bytes> bytes);
    void playMusicFromKeptPosition();
    void onMusicEnded();
    void cleanUp(SoundRqst& request);

    std::map<double, std::shared_ptr<SoundRqst>> m_soundHolder;
    double m_soundID = 0;
    std::shared_ptr<SoundRqst> m_bgData;
    double m_playPositionBG = 0;
    bool m_bgLoaded = false;
    bool m_bgPaused = false;
    bool m_bgPlaying = false;
    std::map<orvane::PlaybackId, double> m_playbackToId;
};
