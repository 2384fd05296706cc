#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace orvane {

using SoundId = std::uint32_t;    // a decoded effect sound
using MusicId = std::uint32_t;    // a music stream ready to play
using PlaybackId = std::uint64_t; // one playback of an effect; never reused in a run

// Sound output: effects, each playback on a channel of its own, and one music stream. All calls come from
// the main thread; ends of playback are reported by poll(), which the frame loop calls once per frame.
class AudioBackend {
public:
    using PlaybackEndHandler = std::function<void(PlaybackId playback)>;
    using MusicEndHandler = std::function<void()>;

    virtual ~AudioBackend() = default;

    // Decodes a whole sound file (MP3, WAV, OGG) into memory.
    virtual Result<SoundId> loadSound(std::span<const std::uint8_t> bytes) = 0;
    virtual Result<SoundId> loadSoundFile(const std::filesystem::path& path) = 0;
    // Frees a sound; its playbacks stop without an end notice.
    virtual void unloadSound(SoundId sound) = 0;

    // Plays a sound from `startMs`, `times` times back to back (each repeat from `startMs` again).
    virtual Result<PlaybackId> playSound(SoundId sound, double startMs, int times) = 0;
    // Stops a playback; no end notice follows. Finished or unknown playbacks are ignored.
    virtual void stopPlayback(PlaybackId playback) = 0;
    // Called from poll() when a playback has played to its end.
    virtual void setPlaybackEndHandler(PlaybackEndHandler handler) = 0;

    // Opens a music file for streaming; the bytes are kept while the music exists.
    virtual Result<MusicId> loadMusic(std::span<const std::uint8_t> bytes) = 0;
    virtual Result<MusicId> loadMusicFile(const std::filesystem::path& path) = 0;
    // Frees a music stream, stopping it (without an end notice) when it plays.
    virtual void unloadMusic(MusicId music) = 0;

    // Starts the one music stream from `startMs`, `times` times (each repeat from `startMs` again). Music
    // that plays is replaced without an end notice.
    virtual Result<void> playMusic(MusicId music, double startMs, int times) = 0;
    // Stops the music; no end notice follows.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True from playMusic until the music ends or is stopped, also while paused.
    virtual bool musicActive() const = 0;
    virtual bool musicPaused() const = 0;
    // Where the music stream is, in milliseconds from the start of its file; 0 without music.
    virtual double musicPositionMs() const = 0;
    // Called from poll() when the music has played to its end.
    virtual void setMusicEndHandler(MusicEndHandler handler) = 0;

    // The global volume, 0 (silent) to 1, over effects and music alike.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;

    // Delivers the end notices that came in since the last poll, on the calling thread.
    virtual void poll() = 0;
};

} // namespace orvane
