/*
 * Keeps the bookkeeping of a sound device without producing sound: each load, play, stop and
 * volume change is appended to a call log, and small state fields hold what counts as playing.
 * Time does not advance by itself. finishPlayback() and finishMusic() only mark an end, and poll()
 * later turns the marks into handler calls or music repeats, so a test controls when notices
 * arrive.
 */
#include "platform/sound/ScriptedAudio.h"

#include <algorithm>

namespace orvane {

void ScriptedAudio::record(Op op, std::uint64_t id, std::string source, double positionMs, int times,
                           double volume) {
    m_calls.push_back(Call{op, id, std::move(source), positionMs, times, volume});
}

// Shared by sound and music loads, which draw ids from one counter. It is incremented before use,
// so the first id is 1 and 0 stays free to mean "failed" or "none". A failed load is logged with
// id 0 and uses up no number.
Result<std::uint32_t> ScriptedAudio::load(Op op, std::string source, bool fails) {
    if (fails) {
        record(op, 0, source);
        return makeError("cannot decode " + source);
    }
    const std::uint32_t id = ++m_lastLoad;
    record(op, id, std::move(source));
    return id;
}

namespace {

// How a load from bytes shows in the calls: "<N bytes>".
std::string bytesLabel(std::span<const std::uint8_t> bytes) {
    return "<" + std::to_string(bytes.size()) + " bytes>";
}

} // namespace

bool ScriptedAudio::failsFor(const std::filesystem::path& path) const {
    return std::find(m_failingPaths.begin(), m_failingPaths.end(), path) != m_failingPaths.end();
}

Result<SoundId> ScriptedAudio::loadSound(std::span<const std::uint8_t> bytes) {
    return load(Op::LoadSound, bytesLabel(bytes), bytes.empty());
}

Result<SoundId> ScriptedAudio::loadSoundFile(const std::filesystem::path& path) {
    return load(Op::LoadSound, path.string(), failsFor(path));
}

void ScriptedAudio::unloadSound(SoundId sound) {
    record(Op::UnloadSound, sound);
    // Forgetting the playbacks here means a later finishPlayback() on one of them finds nothing to
    // end.
    std::erase_if(m_playing, [sound](const auto& entry) { return entry.second == sound; });
}

Result<PlaybackId> ScriptedAudio::playSound(SoundId sound, double startMs, int times) {
    if (sound == 0 || sound > m_lastLoad) {
        return makeError("no such sound");
    }
    const PlaybackId playback = ++m_lastPlayback;
    m_playing.emplace(playback, sound);
    record(Op::PlaySound, playback, std::to_string(sound), startMs, times);
    return playback;
}

// Clears both places a playback can be: still playing, or ended and waiting for poll(). The second
// erase withdraws a notice that has not been delivered yet.
void ScriptedAudio::stopPlayback(PlaybackId playback) {
    record(Op::StopPlayback, playback);
    m_playing.erase(playback);
    std::erase(m_endedPlaybacks, playback);
}

Result<MusicId> ScriptedAudio::loadMusic(std::span<const std::uint8_t> bytes) {
    return load(Op::LoadMusic, bytesLabel(bytes), bytes.empty());
}

Result<MusicId> ScriptedAudio::loadMusicFile(const std::filesystem::path& path) {
    return load(Op::LoadMusic, path.string(), failsFor(path));
}

void ScriptedAudio::unloadMusic(MusicId music) {
    record(Op::UnloadMusic, music);
    if (m_music == music) {
        m_music = 0;
        m_musicEnded = false;
    }
}

Result<void> ScriptedAudio::playMusic(MusicId music, double startMs, int times) {
    if (music == 0 || music > m_lastLoad) {
        return makeError("no such music");
    }
    record(Op::PlayMusic, music, {}, startMs, times);
    m_music = music;
    // A count of 0 or less still plays once.
    m_musicPlaysLeft = std::max(times, 1);
    m_musicStartMs = startMs;
    m_musicPositionMs = startMs;
    m_musicPaused = false;
    m_musicEnded = false;
    return {};
}

void ScriptedAudio::stopMusic() {
    record(Op::StopMusic);
    m_music = 0;
    m_musicPaused = false;
    m_musicEnded = false;
}

void ScriptedAudio::pauseMusic() {
    record(Op::PauseMusic);
    // Pausing without music leaves the flag false, so musicPaused() turns true only when there is
    // something to pause.
    m_musicPaused = m_music != 0;
}

void ScriptedAudio::resumeMusic() {
    record(Op::ResumeMusic);
    m_musicPaused = false;
}

void ScriptedAudio::setVolume(double volume) {
    // Clamped before it is recorded, so setVolume(1.5) shows in the calls as 1.
    m_volume = std::clamp(volume, 0.0, 1.0);
    record(Op::SetVolume, 0, {}, 0, 0, m_volume);
}

std::vector<ScriptedAudio::Call> ScriptedAudio::callsOf(Op op) const {
    std::vector<Call> result;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(result),
                 [op](const Call& call) { return call.op == op; });
    return result;
}

void ScriptedAudio::finishPlayback(PlaybackId playback) {
    // erase() returns 0 for a playback that is unknown, stopped or already finished, so finishing
    // twice queues one notice.
    if (m_playing.erase(playback) != 0) {
        m_endedPlaybacks.push_back(playback);
    }
}

void ScriptedAudio::finishMusic() {
    if (m_music != 0) {
        m_musicEnded = true;
    }
}

std::vector<PlaybackId> ScriptedAudio::activePlaybacks() const {
    std::vector<PlaybackId> result;
    // Ids only grow and the map is sorted by id, which gives start order.
    for (const auto& entry : m_playing) {
        result.push_back(entry.first);
    }
    return result;
}

void ScriptedAudio::poll() {
    // Handlers may start or stop sounds, so the queue is taken first.
    const std::vector<PlaybackId> ended = std::exchange(m_endedPlaybacks, {});
    for (const PlaybackId playback : ended) {
        if (m_playbackEnd) {
            m_playbackEnd(playback);
        }
    }
    if (m_musicEnded) {
        m_musicEnded = false;
        // With times = 3, the first two finished plays rewind to the start position, and the third
        // calls the handler.
        if (--m_musicPlaysLeft > 0) {
            m_musicPositionMs = m_musicStartMs;
        } else {
            // The state is cleared before the handler runs, so music started from inside the
            // handler stays current.
            m_music = 0;
            m_musicPaused = false;
            if (m_musicEnd) {
                m_musicEnd();
            }
        }
    }
}

} // namespace orvane
