#include "platform/sound/SdlAudio.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"

#include <chrono>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace orvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

const std::filesystem::path kSounds = ORVANE_TEST_SOUNDS;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A driver that cannot exist makes the default open fail, as on a machine without a sound card.
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        auto previous = log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
        auto opened = SdlAudio::open();
        log::setSink(previous);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        m_audio = std::move(opened).value();
        m_audio->setPlaybackEndHandler([this](PlaybackId id) { m_endedPlaybacks.push_back(id); });
        m_audio->setMusicEndHandler([this] { ++m_musicEnds; });
    }

    // Polls as a frame loop does until `done` holds; the bound on real time only guards against a hang.
    void pollUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            m_audio->poll();
        }
        ASSERT_TRUE(done());
    }

    std::vector<std::string> m_lines;
    std::unique_ptr<SdlAudio> m_audio;
    std::vector<PlaybackId> m_endedPlaybacks;
    int m_musicEnds = 0;
};

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverAndSaysSo) {
    EXPECT_EQ(m_audio->driver(), "dummy");
    // One line says so, naming the reason.
    EXPECT_THAT(m_lines, ::testing::ElementsAre(
                             ::testing::AllOf(HasSubstr("Audio: no sound device ("),
                                              HasSubstr("); running silent on the driver \"dummy\""))));
    EXPECT_FALSE(SdlAudio::open().ok()) << "a second mixer was opened";
}

// Headless runs: the silent driver at once, without trying (and logging the failure of) a device.
TEST(SdlAudioSilent, OpensTheDummyDriverWithoutTryingADevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    auto previous = log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto opened = SdlAudio::open(SdlAudio::Output::Silent);
    log::setSink(previous);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_EQ(opened.value()->driver(), "dummy");
    EXPECT_THAT(lines, Contains("Audio: driver \"dummy\""));
    EXPECT_THAT(lines, ::testing::Not(Contains(HasSubstr("failed"))));
}

TEST_F(SdlAudioTest, MusicPositionMovesPausesAndEndsThroughPoll) {
    auto music = m_audio->loadMusicFile(kSounds / "tune.mp3");
    ASSERT_TRUE(music.ok()) << music.error().message;
    ASSERT_TRUE(m_audio->playMusic(music.value(), 0, 1).ok());
    pollUntil([&] { return m_audio->musicPositionMs() > 150; });

    m_audio->pauseMusic();
    const double paused = m_audio->musicPositionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_DOUBLE_EQ(m_audio->musicPositionMs(), paused);
    EXPECT_TRUE(m_audio->musicActive());
    m_audio->resumeMusic();
    pollUntil([&] { return m_audio->musicPositionMs() > paused + 50; });

    // Replacing the music reports no end for the replaced one; the new one ends once, near its end.
    ASSERT_TRUE(m_audio->playMusic(music.value(), 2700, 1).ok());
    EXPECT_GE(m_audio->musicPositionMs(), 2600);
    pollUntil([&] { return m_musicEnds > 0; });
    EXPECT_EQ(m_musicEnds, 1);
    EXPECT_FALSE(m_audio->musicActive());

    ASSERT_TRUE(m_audio->playMusic(music.value(), 0, 1).ok());
    m_audio->stopMusic();
    m_audio->poll();
    EXPECT_EQ(m_musicEnds, 1) << "a stopped music reported an end";
}

TEST_F(SdlAudioTest, OverlappingEffectsEachEndOnceAndStoppedOnesSayNothing) {
    auto bytes = files::readRegularFile(kSounds / "blip.mp3");
    ASSERT_TRUE(bytes.ok());
    auto sound = m_audio->loadSound(bytes.value());
    ASSERT_TRUE(sound.ok()) << sound.error().message;

    // More at once than the mixer's first channels: every one still plays on a channel of its own.
    std::set<PlaybackId> started;
    for (int i = 0; i < 20; ++i) {
        auto playback = m_audio->playSound(sound.value(), 0, 1);
        ASSERT_TRUE(playback.ok()) << playback.error().message;
        started.insert(playback.value());
    }
    auto stopped = m_audio->playSound(sound.value(), 0, 1);
    auto twice = m_audio->playSound(sound.value(), 100, 2);
    ASSERT_TRUE(stopped.ok() && twice.ok());
    started.insert(twice.value());
    m_audio->stopPlayback(stopped.value());
    EXPECT_TRUE(m_endedPlaybacks.empty()) << "an end notice came outside poll()";

    pollUntil([&] { return m_endedPlaybacks.size() >= started.size(); });
    m_audio->poll();
    EXPECT_EQ(std::set<PlaybackId>(m_endedPlaybacks.begin(), m_endedPlaybacks.end()), started);
    EXPECT_EQ(m_endedPlaybacks.size(), started.size());

    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(m_audio->loadSound(garbage).ok());
    EXPECT_FALSE(m_audio->loadMusic(garbage).ok());
    EXPECT_FALSE(m_audio->loadMusicFile(kSounds / "missing.mp3").ok());
}

} // namespace
} // namespace orvane
