#include "platform/files/Files.h"
#include "platform/render/Png.h"

#include <chrono>
#include <csignal>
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
    PixelBuffer screenshot(const std::string& args) {
        const auto png = folder / "x.png";
        EXPECT_EQ(runProgram("--headless " + args + " --storage '" + (folder / "storage").string() +
                             "' --screenshot '" + png.string() + "'"),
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

// A headless run without a frame count runs until it is stopped: SIGTERM, SIGINT and SIGHUP end it within a
// second, through the orderly shutdown, with the status of the signal. Like the page's own leaving, the
// shutdown stores the open page when the visit drew strokes.
TEST_F(HeadlessProgramTest, AStopSignalEndsARunPromptlyAndStoresTheOpenPage) {
    const auto stored = folder / "storage" / "com.Fernhollow.download" / "Vantrel_1.png";
    for (const bool strokes : {true, false})
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::to_string(signal) + (strokes ? " with strokes" : " without strokes"));
            std::filesystem::remove_all(folder / "storage");
            const auto log = folder / "out.txt";
            std::filesystem::remove(log);
            // The screenshot tells that the stroke is drawn; the run then waits for the signal.
            const auto painted = folder / "painted.png";
            std::filesystem::remove(painted);
            writeScript(std::string("wait 1500\n") + (strokes ? "drag 600 300 650 500 300\n" : "") +
                        "screenshot " + painted.string() + "\nwait 16666666666\n");
            const pid_t child = ::fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(out, 1);
                ::dup2(out, 2);
                const std::string storage = (folder / "storage").string();
                const std::string script = (folder / "run.script").string();
                ::execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--storage", storage.c_str(),
                        "--open-page", "1", "--script", script.c_str(), nullptr);
                ::_exit(127);
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!files::exists(painted) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_TRUE(files::exists(painted)) << output();

            ASSERT_EQ(::kill(child, signal), 0);
            const auto stopBy = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            int status = 0;
            pid_t ended = 0;
            while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
                   std::chrono::steady_clock::now() < stopBy)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (ended == 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                FAIL() << "still running a second after the signal";
            }
            ASSERT_TRUE(WIFEXITED(status)) << output();
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
            const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
            EXPECT_NE(output().find("orvane: stopped by " + name), std::string::npos) << output();
            EXPECT_EQ(files::exists(stored), strokes);
        }
}

// Two runs on one private storage would each save their own strokes over the other's: the second run says
// that the app is running there and ends; once the first has ended, a run starts again.
TEST_F(HeadlessProgramTest, OneRunAtATimeOnAPrivateStorage) {
    const std::string storage = (folder / "storage").string();
    const pid_t first = ::fork();
    ASSERT_NE(first, -1);
    const auto firstLog = folder / "first.txt";
    if (first == 0) {
        const int out = ::open(firstLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--storage", storage.c_str(), nullptr);
        ::_exit(127);
    }
    // The second run starts once the first holds the lock (it logs its start after taking it): a second
    // that came first would take the lock itself and leave the first refused.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto started = [&] {
        auto text = files::readText(firstLog);
        return text && text.value().find("orvane: app on a ") != std::string::npos;
    };
    while (!started() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!started()) {
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        FAIL() << "the first run did not start within 30 s";
    }
    EXPECT_EQ(runProgram("--headless --frames 1 --storage '" + storage + "'"), 1);
    EXPECT_NE(output().find("orvane: the app is already running on private storage " + storage),
              std::string::npos)
        << output();

    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(runProgram("--headless --frames 1 --storage '" + storage + "'"), 0) << output();
}

// The end of a script ends the run as a quit does: the open page is stored.
TEST_F(HeadlessProgramTest, TheEndOfAScriptStoresTheOpenPage) {
    writeScript("wait 1500\ndrag 600 300 650 500 300\n");
    EXPECT_EQ(runProgram("--headless --open-page 1 --storage '" + (folder / "storage").string() +
                         "' --script '" + (folder / "run.script").string() + "'"),
              0)
        << output();
    auto bytes = files::readBytes(folder / "storage" / "com.Fernhollow.download" / "Vantrel_1.png");
    ASSERT_TRUE(bytes.ok()) << output();
    EXPECT_TRUE(decodePng(bytes.value()).ok());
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

TEST_F(HeadlessProgramTest, ImpossibleSizeIsRefusedWithAClearMessage) {
    EXPECT_EQ(runProgram("--headless --frames 1 --size 0x720"), 2);
    EXPECT_NE(output().find("invalid size '0x720'"), std::string::npos) << output();
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_NE(output().find("--screenshot FILE"), std::string::npos) << output();
}

} // namespace
} // namespace orvane
