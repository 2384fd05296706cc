/*
 * Drives ScriptedAudio, which records calls and lets a test decide when sounds and music end. The
 * finish calls merely queue an end; the handlers run inside poll(), as the empty list before it
 * shows.
 */
#include "platform/sound/ScriptedAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using Op = ScriptedAudio::Op;

TEST(ScriptedAudio, RecordsCallsAndDeliversScriptedEndsAtPoll) {
    ScriptedAudio audio;
    std::vector<PlaybackId> ended;
    int musicEnds = 0;
    audio.setPlaybackEndHandler([&](PlaybackId id) { ended.push_back(id); });
    audio.setMusicEndHandler([&] { ++musicEnds; });

    const std::uint8_t mp3[] = {0xff, 0xfb};
    const SoundId sound = audio.loadSound(mp3).value();
    const PlaybackId first = audio.playSound(sound, 0, 1).value();
    const PlaybackId second = audio.playSound(sound, 0, 3).value();
    EXPECT_FALSE(audio.loadSound({}).ok());
    audio.failLoadsOf("Sounds/missing.mp3");
    EXPECT_FALSE(audio.loadSoundFile("Sounds/missing.mp3").ok());

    // Stopping the first playback withdraws its end although it was already queued, so poll()
    // reports the second alone.
    audio.finishPlayback(second);
    audio.finishPlayback(first);
    audio.stopPlayback(first);
    EXPECT_TRUE(ended.empty());
    audio.poll();
    EXPECT_EQ(ended, std::vector<PlaybackId>{second});
    ASSERT_EQ(audio.callsOf(Op::PlaySound).size(), 2u);
    EXPECT_EQ(audio.callsOf(Op::PlaySound)[1].times, 3);

    const MusicId music = audio.loadMusicFile("Sounds/Coloring pages.mp3").value();
    // Starts at 1500 ms for two plays. The first finish therefore rewinds to 1500, not to 0, and
    // the end handler waits for the second.
    ASSERT_TRUE(audio.playMusic(music, 1500, 2).ok());
    audio.setMusicPosition(4000);
    audio.pauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_EQ(audio.musicPositionMs(), 4000);
    audio.resumeMusic();
    audio.finishMusic();
    audio.poll();
    EXPECT_EQ(musicEnds, 0); // the second of two plays begins
    EXPECT_EQ(audio.musicPositionMs(), 1500);
    audio.finishMusic();
    audio.poll();
    EXPECT_EQ(musicEnds, 1);
    EXPECT_FALSE(audio.musicActive());

    // Volumes above 1 are clamped.
    audio.setVolume(1.5);
    EXPECT_EQ(audio.volume(), 1.0);
}

} // namespace
} // namespace orvane
