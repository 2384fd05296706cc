/*
 * Tests SoundManager, first against an audio double that records each operation, then against
 * SDL_mixer on a driver that makes no sound. Effects and music are both requested at once but
 * loaded and started in later frames, which is why most checks follow a call to frames. Effects
 * overlap and are released when they end; there is one music track at a time, which can loop,
 * pause, resume or be replaced. The double never ends a sound by itself, so the tests finish
 * playbacks by hand.
 */
#include "app/SoundManager.h"

#include "ServicesFixture.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/sound/ScriptedAudio.h"
#include "platform/sound/SdlAudio.h"

#include <chrono>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Op = orvane::ScriptedAudio::Op;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both are packaged files. The second one serves as the effect and also as the other music track
// when one track has to replace another.
constexpr const char* kMusic = "Sounds/Coloring pages.mp3";
constexpr const char* kBack = "Sounds/back button.mp3";

struct SoundManagerTest : ServicesFixture {
    SoundManager& sound = SoundManager::getInstance();

    // One entry for each time music was started, holding its start position in milliseconds. This
    // tells a resume (the kept position) from a restart or a loop (0).
    std::vector<double> musicStarts() const {
        std::vector<double> starts;
        for (const auto& call : audio.callsOf(Op::PlayMusic))
            starts.push_back(call.positionMs);
        return starts;
    }
};

TEST_F(SoundManagerTest, EffectsGetIdsFromOneAndEachLoadsItsFileAnew) {
    EXPECT_EQ(sound.playSound(kBack), 1);
    EXPECT_EQ(sound.playSound(kBack, 3), 2);
    // The id is handed out before the file is touched, so the caller has it even though loading
    // comes later.
    EXPECT_THAT(audio.callsOf(Op::LoadSound), IsEmpty()) << "loaded inside playSound";

    frames(2);
    const auto loads = audio.callsOf(Op::LoadSound);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0].id, loads[1].id) << "a decoded sound was reused";
    const auto plays = audio.callsOf(Op::PlaySound);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].positionMs, 0);
    EXPECT_EQ(plays[0].times, 1);
    EXPECT_EQ(plays[1].times, 3);
    EXPECT_EQ(audio.activePlaybacks().size(), 2u) << "the two effects overlap";
}

TEST_F(SoundManagerTest, TheEndOfPlaybackCallsBackWithDataThatTestsTrueThenReleases) {
    struct Case {
        const char* label;
        std::any data;
        bool passed;
    };
    const std::vector<Case> cases{{"none", {}, false},
                                  {"zero", 0, false},
                                  {"empty text", std::string(), false},
                                  {"false", false, false},
                                  {"text", std::string("tick"), true},
                                  {"number", 2.5, true}};
    for (const Case& c : cases) {
        int calls = 0;
        std::any received;
        sound.playSound(
            kBack, 1, [&](const std::any& data) { ++calls, received = data; }, c.data);
        frames(2);
        // An ASSERT, because front() below needs at least one playback. Exactly one also shows
        // that the effect of the round before is gone.
        ASSERT_EQ(audio.activePlaybacks().size(), 1u) << c.label;
        EXPECT_EQ(calls, 0) << c.label;
        // The end is only noted here; the callback and the release follow in the next frame.
        audio.finishPlayback(audio.activePlaybacks().front());
        frames(1);
        EXPECT_EQ(calls, 1) << c.label;
        EXPECT_EQ(received.has_value(), c.passed) << c.label;
        EXPECT_EQ(sound.pendingEffects(), 0u) << c.label;
    }
    EXPECT_EQ(audio.callsOf(Op::UnloadSound).size(), cases.size()) << "an ended effect kept its sound";
}

// Here the log gets exactly one line, with the file's full URL, and the callback is dropped for
// good.
TEST_F(SoundManagerTest, AMissingEffectLogsItsUrlAndNeverPlaysOrCallsBack) {
    bool called = false;
    sound.playSound("Sounds/no such sound.mp3", 1, [&](const std::any&) { called = true; });
    frames(3);
    EXPECT_THAT(logLines(),
                ElementsAre("Sound Not Found " + files.install.urlOf("Sounds/no such sound.mp3")));
    EXPECT_THAT(audio.callsOf(Op::PlaySound), IsEmpty());
    EXPECT_FALSE(called);
}

// A script of music operations and the start positions of the music playbacks it leads to.
struct MusicCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<double> starts;
    bool playingAfter;
};

void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicTest : public SoundManagerTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    // Carries out one word of a script. It returns void because FAIL returns from the function it
    // stands in, which allows no return value.
    void run(const std::string& step) {
        if (step == "play")
            sound.playBG(kMusic);
        else if (step == "play other")
            sound.playBG(kBack);
        else if (step == "play missing")
            sound.playBG("Sounds/no such music.mp3");
        else if (step == "stop")
            sound.stopBG();
        else if (step == "pause")
            sound.pauseBG();
        else if (step == "resume")
            sound.resumeBG();
        else if (step == "load")
            frames(2);
        else if (step == "end") {
            // The frame after it delivers the end to the manager, which then starts the track
            // again if it is to loop.
            audio.finishMusic();
            // For a step such as "at 1500", dropping the first three characters leaves 1500 as the
            // position in milliseconds.
            frames(1);
        } else if (step.starts_with("at "))
            audio.setMusicPosition(std::stod(step.substr(3)));
        else
            FAIL() << "unknown step " << step;
    }
};

TEST_P(MusicTest, FollowsTheTrackStates) {
    for (const std::string& step : GetParam().script)
        run(step);
    EXPECT_EQ(musicStarts(), GetParam().starts);
    // Active alone is not enough, as a paused track could still count as active.
    EXPECT_EQ(audio.musicActive() && !audio.musicPaused(), GetParam().playingAfter);
    // This holds for the missing music file too: unlike a missing effect, it leaves no line in the
    // log.
    EXPECT_THAT(logLines(), IsEmpty());
}

// Each loop is a fresh start at 0 made by the manager, so two ends after one play give 0, 0, 0. A
// pause stores the position and a resume starts from it once: paused at 1500, the starts are 0,
// 1500 and, after the end, 0. A second pause does not overwrite the stored value, so 1000 stays
// although the position was set to 3000. A new play discards it, and a resume with nothing paused
// starts nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MusicTest,
    ::testing::Values(
        MusicCase{"LoopsFromItsBeginning", {"play", "load", "at 5000", "end", "end"}, {0, 0, 0}, true},
        MusicCase{"ResumesAtThePausedPositionThenLoopsFromTheStart",
                  {"play", "load", "at 1500", "pause", "resume", "end"},
                  {0, 1500, 0},
                  true},
        MusicCase{"PauseStopsThePlayback", {"play", "load", "at 1500", "pause"}, {0}, false},
        MusicCase{"ResumeWithoutPauseLeavesItAlone", {"play", "load", "resume", "resume"}, {0}, true},
        MusicCase{"PausedWhileLoadingStartsOnceFromTheBeginning",
                  {"play", "pause", "load", "resume", "load"},
                  {0},
                  true},
        MusicCase{"TwoPausesKeepTheFirstPosition",
                  {"play", "load", "at 1000", "pause", "at 3000", "pause", "resume"},
                  {0, 1000},
                  true},
        MusicCase{"PlayWhilePausedStartsAnewAndIgnoresTheNextResume",
                  {"play", "load", "at 800", "pause", "play", "load", "resume"},
                  {0, 0},
                  true},
        MusicCase{"StopBeforeTheLoadStartsNothing", {"play", "stop", "load", "end"}, {}, false},
        MusicCase{"StopWhilePlaying", {"play", "load", "stop", "end"}, {0}, false},
        MusicCase{"SameTrackAgainRestartsFromItsBeginning",
                  {"play", "load", "at 2000", "play", "load"},
                  {0, 0},
                  true},
        MusicCase{"ALateLoadOfAReplacedTrackIsIgnored", {"play", "play other", "load"}, {0}, true},
        MusicCase{"AMissingFileStaysSilent", {"play missing", "load", "resume"}, {}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundManagerTest, AReplacedTrackLoadsNothingAndTheMusicIsTheNewOne) {
    sound.playBG(kMusic);
    sound.playBG(kBack);
    frames(2);
    const auto loads = audio.callsOf(Op::LoadMusic);
    // The first track was replaced before its load came due, so its file is never loaded at all.
    ASSERT_EQ(loads.size(), 1u);
    // The double records a source given as bytes only by its length, so the file's size is what
    // identifies the track.
    EXPECT_EQ(loads[0].source,
              "<" + std::to_string(files.install.readBytes(kBack).value().size()) + " bytes>");
    sound.stopBG();
    EXPECT_EQ(audio.callsOf(Op::UnloadMusic).size(), 1u);
    EXPECT_FALSE(sound.hasMusic());
}

} // namespace

namespace {

TEST_F(SoundManagerTest, TheMusicFollowsTheSwitchAndRestartsFromItsBeginning) {
    struct Case {
        const char* label;
        const char* playAppBg;
        bool playingBefore;
        std::vector<double> starts;
        bool playingAfter;
    };
    // Only the exact text true turns the music on; TRUE counts as off. The first 0 in a list comes
    // from the music already playing, the second from the switch, so turning it on while it plays
    // starts the track over.
    const std::vector<Case> cases{{"on while playing", "true", true, {0, 0}, true},
                                  {"on while silent", "true", false, {0}, true},
                                  {"off while playing", "false", true, {0}, false},
                                  {"off while silent", "false", false, {}, false},
                                  {"anything but true is off", "TRUE", true, {0}, false}};
    const std::string musicBytes =
        "<" + std::to_string(files.install.readBytes(kMusic).value().size()) + " bytes>";
    for (const Case& c : cases) {
        // The previous round's music is stopped before the calls are cleared, so its operations do
        // not count towards this round.
        sound.stopBG();
        audio.clearCalls();
        if (c.playingBefore) {
            sound.playBG(kMusic);
            frames(2);
            // A position other than 0, so that a track carried on instead of restarted would show
            // up as 3000.
            audio.setMusicPosition(3000);
        }
        Global::playAppBg = c.playAppBg;
        Utilities::playAppBgMusic();
        frames(2);
        EXPECT_EQ(musicStarts(), c.starts) << c.label;
        EXPECT_EQ(audio.musicActive(), c.playingAfter) << c.label;
        // Whichever call caused the load, it must be the same packaged track, which also pins down
        // the file that the switch plays.
        for (const auto& load : audio.callsOf(Op::LoadMusic))
            EXPECT_EQ(load.source, musicBytes) << c.label;
    }
}

// The packaged sounds through SDL_mixer on its dummy driver, which plays into nothing in real time.
struct RealSoundTest : ServicesFixture {
    // The driver is chosen through the environment, which SDL reads when audio is opened, so it
    // has to be set first. The services are then pointed at the real audio, and a poll is added so
    // that each frame also serves it.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = orvane::SdlAudio::open();
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        m_sdl = std::move(opened).value();
        services().audio = m_sdl.get();
        m_sdlPoll = runtime.addPoll([this] { m_sdl->poll(); });
    }
    // Puts the double back while m_sdl still exists, since TearDown runs before the members are
    // destroyed; otherwise the services would be left with a dangling pointer.
    void TearDown() override { services().audio = &audio; }

    // Runs frames until `done` holds; the bound on real time only guards against a hang.
    bool framesUntil(const std::function<bool()>& done) {
        // Real playback advances in real time and not with the virtual clock, so each round sleeps
        // 5 ms before running a frame. The condition is tested once more at the end, so a timeout
        // comes back as false.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frames(1);
        }
        return done();
    }

    std::unique_ptr<orvane::SdlAudio> m_sdl;
    // Declared after m_sdl and therefore destroyed before it, because the poll uses m_sdl.
    orvane::Subscription m_sdlPoll;
};

TEST_F(RealSoundTest, APackagedEffectPlaysToItsEndAndTheMusicPausesAtItsPosition) {
    SoundManager& sound = SoundManager::getInstance();
    std::string done;
    sound.playSound(
        kBack, 1, [&](const std::any& data) { done = std::any_cast<std::string>(data); },
        std::string("ended"));
    ASSERT_TRUE(framesUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, "ended");
    EXPECT_EQ(sound.pendingEffects(), 0u);

    sound.playBG(kMusic);
    // Waits until the track is well past its start, so the kept position cannot be mistaken for 0.
    ASSERT_TRUE(framesUntil([&] { return m_sdl->musicPositionMs() > 200; }));
    sound.pauseBG();
    // Pausing ends the playback in the audio layer; the manager alone remembers where to go on.
    EXPECT_FALSE(m_sdl->musicActive());
    const double kept = sound.playPositionBG();
    EXPECT_GT(kept, 200);
    sound.resumeBG();
    EXPECT_TRUE(m_sdl->musicActive());
    // Allows one millisecond for rounding when the position is handed over and read back.
    EXPECT_GE(m_sdl->musicPositionMs(), kept - 1);
    // Resuming uses up the kept position, which returns to 0.
    EXPECT_EQ(sound.playPositionBG(), 0);
    sound.stopBG();
    EXPECT_FALSE(m_sdl->musicActive());
    EXPECT_THAT(logLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Sound"))));
}

} // namespace
