#pragma once

#include "platform/files/Files.h"
#include "platform/sound/AudioBackend.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace orvane {

// AudioBackend on SDL2_mixer. SDL_mixer has one global mixer, so at most one SdlAudio exists at a time.
class SdlAudio : public AudioBackend {
public:
    enum class Output {
        Device, // SDL's default driver, falling back to "dummy"
        Silent, // SDL's "dummy" driver straight away (headless runs: no device is even tried)
    };
    // Opens the audio device with SDL's default driver, or with its "dummy" driver (which plays into
    // nothing, in real time) when the default one cannot open, as on machines without a sound card.
    // Logs the driver used.
    static Result<std::unique_ptr<SdlAudio>> open(Output output = Output::Device);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The SDL audio driver in use, such as "pulseaudio" or "dummy".
    const std::string& driver() const { return m_driver; }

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
    bool musicActive() const override { return m_currentMusic != 0; }
    bool musicPaused() const override { return m_musicPaused; }
    double musicPositionMs() const override;
    void setMusicEndHandler(MusicEndHandler handler) override { m_musicEnd = std::move(handler); }

    void setVolume(double volume) override;
    double volume() const override { return m_volume; }
    void poll() override;

private:
    struct Playback {
        int channel = -1;
        SoundId sound = 0;
        Mix_Chunk* offsetChunk = nullptr; // a view into the sound's samples when starting past 0
    };
    struct Music {
        Bytes bytes; // SDL_mixer streams from these
        _Mix_Music* music = nullptr;
    };

    explicit SdlAudio(std::string driver);
    Result<int> freeChannel();
    Result<void> startMusic();
    void releasePlayback(PlaybackId playback);

    // Called by SDL_mixer on its audio thread (or inside a halt on ours).
    static void onChannelFinished(int channel);
    static void onMusicFinished();
    static SdlAudio* s_instance;

    std::string m_driver;
    int m_frequency = 0;
    int m_outputChannels = 0;
    int m_bytesPerSample = 0;

    std::map<SoundId, Mix_Chunk*> m_sounds;
    SoundId m_lastSound = 0;
    std::map<PlaybackId, Playback> m_playbacks;
    PlaybackId m_lastPlayback = 0;

    std::map<MusicId, Music> m_music;
    MusicId m_lastMusic = 0;
    MusicId m_currentMusic = 0;
    double m_musicStartMs = 0;
    int m_musicPlaysLeft = 0;
    bool m_musicPaused = false;
    std::uint64_t m_musicGeneration = 0;
    // Our own clock of the music, for decoders that cannot report a position.
    double m_clockBaseMs = 0;
    std::uint64_t m_clockTicks = 0;

    double m_volume = 1;
    PlaybackEndHandler m_playbackEnd;
    MusicEndHandler m_musicEnd;

    // Shared with the audio thread.
    std::mutex m_endMutex;
    std::vector<PlaybackId> m_channelOwner; // per mixer channel: the playback on it, 0 when none
    std::vector<PlaybackId> m_endedPlaybacks;
    std::atomic<std::uint64_t> m_playingMusicGeneration{0}; // 0 when no end notice is wanted
    std::vector<std::uint64_t> m_endedMusic;
};

} // namespace orvane
