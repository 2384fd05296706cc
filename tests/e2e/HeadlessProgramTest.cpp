#include "platform/files/Files.h"
#include "platform/render/Png.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvane {
namespace {

const std::string kProgram = ORVANE_BINARY_DIR "/main/orvane";

struct HeadlessProgramTest : ::testing::Test {
    std::filesystem::path folder;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("orvane-headless-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int runProgram(const std::string& args, const std::string& prefix = "") {
        const std::string command =
            prefix + kProgram + " " + args + " > '" + (folder / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        auto text = files::readText(folder / "out.txt");
        return text ? text.value() : "";
    }
    PixelBuffer screenshot(const std::string& args, const std::string& prefix = "") {
        const auto png = folder / "x.png";
        EXPECT_EQ(runProgram("--headless " + args + " --storage '" + (folder / "storage").string() +
                                 "' --screenshot '" + png.string() + "'",
                             prefix),
                  0)
            << output();
        auto bytes = files::readBytes(png);
        EXPECT_TRUE(bytes.ok());
        if (!bytes)
            return {};
        auto pixels = decodePng(bytes.value());
        EXPECT_TRUE(pixels.ok());
        return pixels ? std::move(pixels).value() : PixelBuffer{};
    }
    void writeScript(const std::string& text) { ASSERT_TRUE(files::write(folder / "run.script", text).ok()); }
};

TEST_F(HeadlessProgramTest, TheAppStartsOnAStageOfTheAskedSize) {
    const PixelBuffer shot = screenshot("--frames 30 --size 640x360");
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 360);
    EXPECT_NE(output().find("orvane: app on a 640x360 stage; install folder "), std::string::npos)
        << output();
    EXPECT_NE(output().find("; private storage " + (folder / "storage").string()), std::string::npos)
        << output();
}

TEST_F(HeadlessProgramTest, AScriptDrivesTheAppAndTakesScreenshots) {
    const auto inner = folder / "inner.png";
    writeScript("# a comment, then a blank line\n\nframes 2\ntap 10 10\ndrag 10 10 200 200 100\n"
                "swipe 300 300 200 0\nwait 250\ndeactivate\nactivate\nscreenshot " +
                inner.string() + "\n");
    const PixelBuffer shot = screenshot("--size 320x200 --script '" + (folder / "run.script").string() + "'");
    EXPECT_EQ(shot.width(), 320);
    EXPECT_TRUE(files::exists(inner));
}

TEST_F(HeadlessProgramTest, ABadScriptLineIsReportedWithItsNumberAndFailsTheRun) {
    writeScript("frames 1\n\n# fine so far\ntap 10\n");
    EXPECT_NE(runProgram("--headless --script '" + (folder / "run.script").string() + "'"), 0);
    EXPECT_NE(output().find("script line 4: expected 'tap X Y'"), std::string::npos) << output();
}

// A headless run without a frame count runs until it is stopped: SIGTERM and SIGINT end it within a second,
// through the orderly shutdown, with the status of the signal.
TEST_F(HeadlessProgramTest, AStopSignalEndsARunPromptlyAndCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const auto storage = folder / "storage";
        const auto log = folder / "out.txt";
        std::filesystem::remove(log);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--storage", storage.c_str(), nullptr);
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (output().find("orvane: app on a") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(output().find("orvane: app on a"), std::string::npos) << output();

        ASSERT_EQ(::kill(child, signal), 0);
        const auto stopBy = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < stopBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "still running a second after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << output();
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_NE(
            output().find(signal == SIGTERM ? "orvane: stopped by SIGTERM" : "orvane: stopped by SIGINT"),
            std::string::npos)
            << output();
    }
}

// Failures are never reported as success: a screenshot that cannot be written names its path and fails the
// run (a missing folder is not made), and the window mode without a display says so.
TEST_F(HeadlessProgramTest, WhatCannotBeDoneFailsTheRunAndSaysWhy) {
    const std::string missing = (folder / "no-such-folder" / "x.png").string();
    EXPECT_EQ(runProgram("--headless --frames 1 --storage '" + (folder / "storage").string() +
                         "' --screenshot '" + missing + "'"),
              1);
    EXPECT_NE(output().find("cannot write " + missing), std::string::npos) << output();
    EXPECT_FALSE(files::exists(folder / "no-such-folder"));

    writeScript("frames 1\nscreenshot " + missing + "\n");
    EXPECT_EQ(runProgram("--headless --storage '" + (folder / "storage").string() + "' --script '" +
                         (folder / "run.script").string() + "'"),
              1);
    EXPECT_NE(output().find("script line 2: cannot write " + missing), std::string::npos) << output();

    EXPECT_EQ(runProgram("--frames 1 --storage '" + (folder / "storage").string() + "' --screenshot '" +
                             (folder / "shot.png").string() + "'",
                         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "),
              1);
    EXPECT_NE(output().find("cannot open a window: no display"), std::string::npos) << output();
    EXPECT_FALSE(files::exists(folder / "shot.png"));
}

// A full-screen layer of the desktop services (a test advert, a form) stands in front of the app: the Back
// key is its own. An advert closes as by its close control, with the same notice to the app; a form that
// waits for an answer stays. Each row brings its layer up on the 1280x720 stage, presses Back, then checks
// a pixel of what shows and what the log says.
struct BackOverALayer {
    std::string name;
    std::string toLayer;    // script lines that bring the layer up
    std::string afterBack;  // script lines run a second after the Back press
    int x, y;               // the pixel checked at the end of the run
    std::uint32_t rgb;      // and its colour
    std::string loggedLine; // a line the run must log
    int loggedTimes;        // that many times
    friend void PrintTo(const BackOverALayer& row, std::ostream* out) { *out << row.name; }
};

class BackOverLayers : public HeadlessProgramTest, public ::testing::WithParamInterface<BackOverALayer> {};

TEST_P(BackOverLayers, TheLayerTakesTheBackKeyAndTheAppBeneathHearsNothing) {
    const BackOverALayer& row = GetParam();
    ASSERT_TRUE(files::write(folder / "storage" / "consent.json",
                             std::string_view(R"({"consentStatus":"obtained","choice":"consent"})")));
    // Home, then the grid; a page's tile, then its home button.
    writeScript("wait 5000\ntap 640 360\nwait 1500\n" + row.toLayer + "key back\nwait 1000\n" +
                row.afterBack);
    const PixelBuffer shot = screenshot("--script '" + (folder / "run.script").string() + "'",
                                        "XDG_PICTURES_DIR='" + (folder / "pictures").string() + "' ");
    ASSERT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.getPixel(row.x, row.y) & 0xffffff, row.rgb) << output();
    const std::string log = output();
    EXPECT_EQ(log.find("\nHomeScreen\n"), std::string::npos) << "the grid beneath went home:\n" << log;
    std::size_t count = 0;
    for (auto at = log.find(row.loggedLine); at != std::string::npos; at = log.find(row.loggedLine, at + 1))
        ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(row.loggedTimes)) << row.loggedLine << "\n" << log;
}

constexpr std::uint32_t kGridHeader = 0xffa953;
constexpr std::uint32_t kCardWhite = 0xffffff;

INSTANTIATE_TEST_SUITE_P(
    Layers, BackOverLayers,
    ::testing::Values(
        // Closed by Back, the advert is dismissed as by its control: the app loads the next one.
        BackOverALayer{"Interstitial", "tap 180 220\nwait 1500\ntap 62 35\nwait 2000\n", "", 640, 20,
                       kGridHeader, "AndroidAdsHandler :: interstitial loaded", 2},
        // The grid's consent button raises the form; it stays through Back and answers its button.
        BackOverALayer{"ConsentForm", "tap 1145 52\nwait 500\n", "tap 487 500\nwait 500\n", 640, 20,
                       kGridHeader, "UMPConsent :: consent form dismissed", 1},
        BackOverALayer{"ConsentFormStaysUp", "tap 1145 52\nwait 500\n", "", 330, 300, kCardWhite,
                       "UMPConsent :: consent form dismissed", 0},
        // The game's camera button asks for the gallery; the question stays through Back.
        BackOverALayer{"PermissionPromptStaysUp", "tap 180 220\nwait 1500\ntap 842 35\nwait 500\n", "", 330,
                       300, kCardWhite, "Picture added to the gallery", 0},
        BackOverALayer{"PermissionPromptAnswered", "tap 180 220\nwait 1500\ntap 842 35\nwait 500\n",
                       "tap 487 500\nwait 1000\n", 640, 20, 0xfff3e7, "Picture added to the gallery", 1}),
    [](const auto& row) { return row.param.name; });

// One version everywhere: --version, the start-up line and the support mail (its test) all give the
// build's project version.
TEST_F(HeadlessProgramTest, VersionPrintsTheOneVersion) {
    EXPECT_EQ(runProgram("--version"), 0);
    EXPECT_EQ(output(), "orvane " ORVANE_VERSION "\n");
    screenshot("--frames 1");
    EXPECT_NE(output().find("; version " ORVANE_VERSION "\n"), std::string::npos) << output();
}

TEST_F(HeadlessProgramTest, AnInstallFolderThatCannotBeReadNamesDataAndTheFolder) {
    const auto missing = folder / "no-install";
    EXPECT_EQ(runProgram("--headless --frames 1 --data '" + missing.string() + "'"), 1);
    EXPECT_NE(output().find("the install folder " + missing.string() +
                            " cannot be read (give the right one with --data DIR)"),
              std::string::npos)
        << output();
}

TEST_F(HeadlessProgramTest, ImpossibleSizeIsRefusedWithAClearMessage) {
    EXPECT_EQ(runProgram("--headless --frames 1 --size 0x720"), 2);
    EXPECT_NE(output().find("invalid size '0x720'"), std::string::npos) << output();
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_NE(output().find("--screenshot FILE"), std::string::npos) << output();
}

} // namespace
} // namespace orvane
