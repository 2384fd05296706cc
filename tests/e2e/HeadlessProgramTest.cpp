#include "platform/files/Files.h"
#include "platform/render/Png.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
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

    int runProgram(const std::string& args) {
        const std::string command = kProgram + " " + args + " > '" + (folder / "out.txt").string() + "' 2>&1";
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

TEST_F(HeadlessProgramTest, ImpossibleSizeIsRefusedWithAClearMessage) {
    EXPECT_EQ(runProgram("--headless --frames 1 --size 0x720"), 2);
    EXPECT_NE(output().find("invalid size '0x720'"), std::string::npos) << output();
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_NE(output().find("--screenshot FILE"), std::string::npos) << output();
}

} // namespace
} // namespace orvane
