#pragma once

#include "platform/sound/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace orvane {

// A recording AudioBackend for tests: every call is recorded, nothing is heard. The test ends playbacks
// and the music (delivered at the next poll(), as the real backend does) and sets the music position.
// The program also runs on it, silent, when no audio device opens at all.
class ScriptedAudio : public AudioBackend {
public:
    enum class Op {
        LoadSound,
        UnloadSound,
        PlaySound,
        StopPlayback,
        LoadMusic,
        UnloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetVolume,
    };
    struct Call {
        Op op;
        std::uint64_t id = 0;  // the sound, playback or music concerned; loads: the new id, 0 when failed
        std::string source;    // loads: the path, or "<N bytes>"
        double positionMs = 0; // plays: the start position
        int times = 0;         // plays: the play count
        double volume = 0;     // SetVolume
    };

    Result<SoundId> loadSound(std::span<const std::uint8_t> bytes) override;
    Result<SoundId> loadSoundFile(const std::filesystem::path& path) override;
    void unloadSound(SoundId sound) override;
    Result<PlaybackId> playSound(SoundId sound, double startMs, int times) override;
    void stopPlayback(PlaybackId playback) override;
    void setPlaybackEndHandler(PlaybackEndHandler handler) override { m_playbackEnd = std::move(handler); }

    Result<MusicId> loadMusic(std::span<const std::uint8_t> bytes) override;
    Result<MusicId> loadMusicFile(const std::filesystem::path& path) override;
    void unloadMusic(MusicId music) override;
    Result<void> playMusic(MusicId music, double startMs, int times) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicActive() const override { return m_music != 0; }
    bool musicPaused() const override { return m_musicPaused; }
    double musicPositionMs() const override { return m_music != 0 ? m_musicPositionMs : 0; }
    void setMusicEndHandler(MusicEndHandler handler) override { m_musicEnd = std::move(handler); }

    void setVolume(double volume) override;
    double volume() const override { return m_volume; }
    void poll() override;

    // Scripting.
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsOf(Op op) const;
    void clearCalls() { m_calls.clear(); }
    // Loads of empty bytes always fail; these fail too.
    void failLoadsOf(const std::filesystem::path& path) { m_failingPaths.push_back(path); }
    // The playback (or the music) reaches its end; the notice comes at the next poll().
    void finishPlayback(PlaybackId playback);
    void finishMusic();
    void setMusicPosition(double ms) { m_musicPositionMs = ms; }
    // Playbacks started and not yet ended or stopped, in start order.
    std::vector<PlaybackId> activePlaybacks() const;

private:
    Result<std::uint32_t> load(Op op, std::string source, bool fails);
    // Whether failLoadsOf named `path`.
    bool failsFor(const std::filesystem::path& path) const;
    void record(Op op, std::uint64_t id = 0, std::string source = {}, double positionMs = 0, int times = 0,
                double volume = 0);

    std::vector<Call> m_calls;
    std::vector<std::filesystem::path> m_failingPaths;
    std::uint32_t m_lastLoad = 0;
    PlaybackId m_lastPlayback = 0;
    std::map<PlaybackId, SoundId> m_playing;
    std::vector<PlaybackId> m_endedPlaybacks;
    MusicId m_music = 0;
    int m_musicPlaysLeft = 0;
    double m_musicStartMs = 0;
    bool m_musicPaused = false;
    bool m_musicEnded = false;
    double m_musicPositionMs = 0;
    double m_volume = 1;
    PlaybackEndHandler m_playbackEnd;
    MusicEndHandler m_musicEnd;
};

} // namespace orvane
