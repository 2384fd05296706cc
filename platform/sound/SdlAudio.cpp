/*
 * Plays effects and one music stream through SDL_mixer and carries its end callbacks, which may
 * run on the audio thread, over to the main thread. The callbacks only note under m_endMutex which
 * playback or music run ended; poll() takes those notes and calls the handlers. Effects are tied
 * to mixer channels by m_channelOwner, and each music start gets a generation number, so a late
 * notice can be told from a current one. Clearing the owner or the generation before a halt is
 * what keeps a requested stop silent. The mutex is not held across mixer calls that can run a
 * callback.
 */
#include "platform/sound/SdlAudio.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <cmath>

namespace orvane {

// SDL_mixer's finished callbacks carry no user pointer, so they reach the object through this. The
// constructor sets it and the destructor clears it.
SdlAudio* SdlAudio::s_instance = nullptr;

namespace {

// Only the starting number: freeChannel() doubles it when all are busy, from 16 to 32 to 64.
constexpr int kFirstChannels = 16;

// ALSA prints every step of a failed device search to standard error; the search's outcome is logged
// once instead.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Undoes the subsystem start when the mixer cannot open, so that open() can try again with another
// driver from a clean state.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::string mixError() {
    return Mix_GetError();
}

} // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::open(Output output) {
    if (s_instance != nullptr) {
        return makeError("audio is already open");
    }
    bool fellBack = false;
    if (output == Output::Silent) {
        // The driver is chosen when the audio subsystem starts, so the hint must be set before
        // openDevice(). Override priority lets it win over an SDL_AUDIODRIVER environment
        // variable.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice()) {
            return makeError(std::string("cannot open audio: ") + SDL_GetError());
        }
    } else {
        // Installed for the device search alone; passing nullptr afterwards brings back ALSA's own
        // handler.
        snd_lib_error_set_handler(&quietAlsa);
        const bool opened = openDevice();
        snd_lib_error_set_handler(nullptr);
        if (!opened) {
            log::line(std::string("Audio: no sound device (") + SDL_GetError() +
                      "); running silent on the driver \"dummy\"");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!openDevice()) {
                return makeError(std::string("cannot open audio: ") + SDL_GetError());
            }
            fellBack = true;
        }
    }
    // Mix_Init returns the set of decoders that are ready. A missing MP3 decoder is logged but
    // does not fail the open, as other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        log::line("Audio: no MP3 decoder: " + mixError());
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudio> audio(new SdlAudio(driver != nullptr ? driver : "?"));
    // The fallback has already logged its driver.
    if (!fellBack)
        log::line("Audio: driver \"" + audio->m_driver + "\"");
    return audio;
}

SdlAudio::SdlAudio(std::string driver) : m_driver(std::move(driver)) {
    Uint16 format = 0;
    // Asks what the mixer really runs at, since that may differ from what was requested.
    // playSound() needs these values to turn milliseconds into a byte offset; a 16-bit format
    // gives 2 bytes per sample.
    Mix_QuerySpec(&m_frequency, &format, &m_outputChannels);
    m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    m_channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    // The instance and the owner list are in place before the callbacks are hooked up, because a
    // callback uses both.
    s_instance = this;
    Mix_ChannelFinished(&SdlAudio::onChannelFinished);
    Mix_HookMusicFinished(&SdlAudio::onMusicFinished);
}

// The order matters: callbacks are unhooked first so the halts report nothing, everything is
// halted before its data is freed, and chunks and music are freed while the mixer is still open.
SdlAudio::~SdlAudio() {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, playback] : m_playbacks) {
        if (playback.offsetChunk != nullptr) {
            Mix_FreeChunk(playback.offsetChunk);
        }
    }
    for (auto& [id, chunk] : m_sounds) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [id, music] : m_music) {
        Mix_FreeMusic(music.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A fallback to the silent driver holds for this audio only: the next one tries a device again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    s_instance = nullptr;
}

// Moves the channel's owner to the ended list and marks the channel free. An owner of 0 means
// stopPlayback() has already given the playback up, so nothing is reported. The handler is not
// called here because this may be the audio thread.
void SdlAudio::onChannelFinished(int channel) {
    SdlAudio* self = s_instance;
    if (self == nullptr || channel < 0) {
        return;
    }
    std::lock_guard lock(self->m_endMutex);
    const auto index = static_cast<std::size_t>(channel);
    if (index < self->m_channelOwner.size() && self->m_channelOwner[index] != 0) {
        self->m_endedPlaybacks.push_back(self->m_channelOwner[index]);
        self->m_channelOwner[index] = 0;
    }
}

void SdlAudio::onMusicFinished() {
    SdlAudio* self = s_instance;
    if (self == nullptr) {
        return;
    }
    // A halt we asked for has set the generation to 0 before it, so it reports nothing.
    if (const std::uint64_t generation = self->m_playingMusicGeneration.exchange(0); generation != 0) {
        std::lock_guard lock(self->m_endMutex);
        self->m_endedMusic.push_back(generation);
    }
}

// The sound is decoded completely during the call, so the caller's bytes are not needed
// afterwards.
Result<SoundId> SdlAudio::loadSound(std::span<const std::uint8_t> bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: SDL_mixer leaks the source of some undecodable data when asked to free it.
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source != nullptr) {
        SDL_RWclose(source);
    }
    if (chunk == nullptr) {
        return makeError("cannot decode sound: " + mixError());
    }
    m_sounds.emplace(++m_lastSound, chunk);
    return m_lastSound;
}

Result<SoundId> SdlAudio::loadSoundFile(const std::filesystem::path& path) {
    auto bytes = files::readRegularFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return loadSound(bytes.value());
}

void SdlAudio::unloadSound(SoundId sound) {
    auto it = m_sounds.find(sound);
    if (it == m_sounds.end()) {
        return;
    }
    // The ids are collected first because stopPlayback() erases from m_playbacks, which would
    // invalidate the loop's iterator. Stopping must come before the free: a playback with an
    // offset chunk reads straight from this sound's samples.
    std::vector<PlaybackId> using_;
    for (const auto& [id, playback] : m_playbacks) {
        if (playback.sound == sound) {
            using_.push_back(id);
        }
    }
    for (const PlaybackId id : using_) {
        stopPlayback(id);
    }
    Mix_FreeChunk(it->second);
    m_sounds.erase(it);
}

Result<int> SdlAudio::freeChannel() {
    // No mixer call while holding the mutex: the audio thread takes it while SDL's audio lock is held.
    std::vector<PlaybackId> owners;
    {
        std::lock_guard lock(m_endMutex);
        owners = m_channelOwner;
    }
    for (std::size_t channel = 0; channel < owners.size(); ++channel) {
        if (owners[channel] == 0 && Mix_Playing(static_cast<int>(channel)) == 0) {
            return static_cast<int>(channel);
        }
    }
    // Every channel is busy: effects overlap freely, so the mixer gets more channels.
    const int before = static_cast<int>(m_channelOwner.size());
    const int now = Mix_AllocateChannels(before * 2);
    if (now <= before) {
        return makeError("no free sound channel");
    }
    // The new channels stay idle until this method returns, so no callback can name one before the
    // list has grown. The first new index equals the old count: growing from 16 to 32 returns 16.
    std::lock_guard lock(m_endMutex);
    m_channelOwner.resize(static_cast<std::size_t>(now), 0);
    return before;
}

Result<PlaybackId> SdlAudio::playSound(SoundId sound, double startMs, int times) {
    auto it = m_sounds.find(sound);
    if (it == m_sounds.end()) {
        return makeError("no such sound");
    }
    Mix_Chunk* chunk = it->second;
    Mix_Chunk* offsetChunk = nullptr;
    if (startMs > 0) {
        // The samples were converted to the output format on loading, so the output's numbers
        // apply. Counting whole frames keeps left and right aligned. At 44100 Hz, stereo, 16-bit,
        // 500 ms is 22050 frames of 4 bytes, an offset of 88200. The minimum keeps the view from
        // beginning beyond the sound's end.
        const int frameBytes = m_bytesPerSample * m_outputChannels;
        const auto frames = static_cast<Uint32>(startMs * m_frequency / 1000.0);
        const Uint32 offset = std::min(frames * static_cast<Uint32>(frameBytes), chunk->alen);
        offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (offsetChunk == nullptr) {
            return makeError("cannot start sound past its beginning: " + mixError());
        }
        chunk = offsetChunk;
    }
    auto channel = freeChannel();
    if (!channel) {
        if (offsetChunk != nullptr) {
            Mix_FreeChunk(offsetChunk);
        }
        return channel.error();
    }
    const PlaybackId id = ++m_lastPlayback;
    const auto index = static_cast<std::size_t>(channel.value());
    {
        // Owned before it starts, so that the end of a very short sound is never missed.
        std::lock_guard lock(m_endMutex);
        m_channelOwner[index] = id;
    }
    // The mixer counts extra repeats, so 1 play passes 0 and 3 plays pass 2. The floor of 1
    // matters because -1 would loop forever.
    if (Mix_PlayChannel(channel.value(), chunk, std::max(times, 1) - 1) < 0) {
        {
            std::lock_guard lock(m_endMutex);
            m_channelOwner[index] = 0;
        }
        if (offsetChunk != nullptr) {
            Mix_FreeChunk(offsetChunk);
        }
        return makeError("cannot play sound: " + mixError());
    }
    // Adding the entry after the start is early enough: a very short sound may already be in the
    // ended list, but poll() reads that list on this same thread.
    m_playbacks.emplace(id, Playback{channel.value(), sound, offsetChunk});
    return id;
}

// Frees only the offset chunk's header, as its samples belong to the sound. The channel must have
// finished with the chunk before this is called.
void SdlAudio::releasePlayback(PlaybackId playback) {
    auto it = m_playbacks.find(playback);
    if (it == m_playbacks.end()) {
        return;
    }
    if (it->second.offsetChunk != nullptr) {
        Mix_FreeChunk(it->second.offsetChunk);
    }
    m_playbacks.erase(it);
}

void SdlAudio::stopPlayback(PlaybackId playback) {
    auto it = m_playbacks.find(playback);
    if (it == m_playbacks.end()) {
        return;
    }
    bool stillOwned = false;
    {
        // The lock must end before the halt below, whose callback takes the same mutex on this
        // thread.
        std::lock_guard lock(m_endMutex);
        const auto index = static_cast<std::size_t>(it->second.channel);
        stillOwned = m_channelOwner[index] == playback;
        if (stillOwned) {
            m_channelOwner[index] = 0;
        }
        std::erase(m_endedPlaybacks, playback);
    }
    // The halt calls the finished callback, which now finds no owner and reports nothing. A channel that
    // already ended may carry a newer playback, so it is halted only while it is still this one's.
    if (stillOwned) {
        Mix_HaltChannel(it->second.channel);
    }
    releasePlayback(playback);
}

Result<MusicId> SdlAudio::loadMusic(std::span<const std::uint8_t> bytes) {
    // The caller's bytes are copied because decoding goes on during playback, long after this call
    // returns.
    Music music{Bytes(bytes.begin(), bytes.end()), nullptr};
    SDL_RWops* source = SDL_RWFromConstMem(music.bytes.data(), static_cast<int>(music.bytes.size()));
    music.music = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (music.music == nullptr) {
        return makeError("cannot open music: " + mixError());
    }
    // The vector's buffer does not move when the Music is moved into the map.
    m_music.emplace(++m_lastMusic, std::move(music));
    return m_lastMusic;
}

Result<MusicId> SdlAudio::loadMusicFile(const std::filesystem::path& path) {
    auto bytes = files::readRegularFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return loadMusic(bytes.value());
}

void SdlAudio::unloadMusic(MusicId music) {
    auto it = m_music.find(music);
    if (it == m_music.end()) {
        return;
    }
    if (m_currentMusic == music) {
        stopMusic();
    }
    Mix_FreeMusic(it->second.music);
    m_music.erase(it);
}

Result<void> SdlAudio::startMusic() {
    Mix_Music* music = m_music.at(m_currentMusic).music;
    // The generation is published before the start, so even very short music finds it when it
    // ends. Each repeat gets a new number too.
    m_playingMusicGeneration.store(++m_musicGeneration);
    // Used for its start position, given in seconds (1500 ms becomes 1.5), with no fade. It plays
    // once; repeats are counted in m_musicPlaysLeft, so that each can begin at m_musicStartMs
    // instead of the file's start.
    if (Mix_FadeInMusicPos(music, 0, 0, m_musicStartMs / 1000.0) != 0) {
        m_playingMusicGeneration.store(0);
        return makeError("cannot play music: " + mixError());
    }
    m_clockBaseMs = m_musicStartMs;
    m_clockTicks = SDL_GetTicks64();
    return {};
}

Result<void> SdlAudio::playMusic(MusicId music, double startMs, int times) {
    if (!m_music.contains(music)) {
        return makeError("no such music");
    }
    // Also discards end notices still waiting from the music being replaced.
    stopMusic();
    m_currentMusic = music;
    m_musicStartMs = std::max(startMs, 0.0);
    m_musicPlaysLeft = std::max(times, 1);
    auto started = startMusic();
    if (!started) {
        m_currentMusic = 0;
    }
    return started;
}

void SdlAudio::stopMusic() {
    // Zeroing the generation silences the halt. The list is cleared only after the halt, which
    // also drops an end that the audio thread reported just before the zero was stored.
    m_playingMusicGeneration.store(0);
    Mix_HaltMusic();
    {
        std::lock_guard lock(m_endMutex);
        m_endedMusic.clear();
    }
    m_currentMusic = 0;
    m_musicPaused = false;
}

void SdlAudio::pauseMusic() {
    if (m_currentMusic == 0 || m_musicPaused) {
        return;
    }
    // Read while m_musicPaused is still false, so the running time is included: a base of 2000 ms
    // and 500 ms of play freeze at 2500.
    m_clockBaseMs = musicPositionMs();
    Mix_PauseMusic();
    m_musicPaused = true;
}

void SdlAudio::resumeMusic() {
    if (m_currentMusic == 0 || !m_musicPaused) {
        return;
    }
    Mix_ResumeMusic();
    // Restarts the tick count from now, so the time spent paused is not added to the position.
    m_clockTicks = SDL_GetTicks64();
    m_musicPaused = false;
}

double SdlAudio::musicPositionMs() const {
    if (m_currentMusic == 0) {
        return 0;
    }
    // A negative result means the decoder cannot tell its position; the clock kept by
    // startMusic(), pauseMusic() and resumeMusic() then answers.
    const double seconds = Mix_GetMusicPosition(m_music.at(m_currentMusic).music);
    if (seconds >= 0) {
        return seconds * 1000.0;
    }
    return m_musicPaused ? m_clockBaseMs
                         : m_clockBaseMs + static_cast<double>(SDL_GetTicks64() - m_clockTicks);
}

void SdlAudio::setVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 1.0);
    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
    const int level = static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME));
    Mix_MasterVolume(level); // effects
    Mix_VolumeMusic(level);  // the master volume leaves music alone
}

void SdlAudio::poll() {
    std::vector<PlaybackId> ended;
    std::vector<std::uint64_t> endedMusic;
    {
        // The lists are swapped out so that the handlers run without the lock; a handler may call
        // playSound() or stopPlayback(), which take it.
        std::lock_guard lock(m_endMutex);
        ended.swap(m_endedPlaybacks);
        endedMusic.swap(m_endedMusic);
    }
    for (const PlaybackId playback : ended) {
        // A handler earlier in this loop may have stopped it; then it gets no notice.
        if (!m_playbacks.contains(playback)) {
            continue;
        }
        releasePlayback(playback);
        if (m_playbackEnd) {
            m_playbackEnd(playback);
        }
    }
    for (const std::uint64_t generation : endedMusic) {
        // Needed although stopMusic() clears the shared list: an effect handler above may have
        // changed the music after this local copy was taken.
        if (generation != m_musicGeneration || m_currentMusic == 0) {
            continue; // the end of music that was replaced since
        }
        // With times = 3 the count goes to 2 and 1, restarting each time, then to 0, which calls
        // the handler.
        if (--m_musicPlaysLeft > 0) {
            if (!startMusic()) {
                m_currentMusic = 0;
            }
            continue;
        }
        // Cleared before the handler, which may start the next music.
        m_currentMusic = 0;
        m_musicPaused = false;
        if (m_musicEnd) {
            m_musicEnd();
        }
    }
}

} // namespace orvane
