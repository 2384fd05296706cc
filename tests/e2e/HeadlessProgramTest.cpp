#include "main/TestScene.h"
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
    PixelBuffer screenshot(const std::string& sizeArgs) {
        const auto png = folder / "x.png";
        EXPECT_EQ(runProgram("--headless --frames 60 " + sizeArgs + " --screenshot '" + png.string() + "'"),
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
};

bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance = 12) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((argb >> shift) & 0xff), b = static_cast<int>((rgb >> shift) & 0xff);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return (argb >> 24) == 0xff;
}

TEST_F(HeadlessProgramTest, ScreenshotShowsTheTestSceneAtTheStageSize) {
    const PixelBuffer shot = screenshot("");
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    const auto lamp = shot.getPixel(static_cast<int>(kTestSceneLamp.x), static_cast<int>(kTestSceneLamp.y));
    EXPECT_TRUE(near(lamp, kTestSceneLampOff)) << std::hex << lamp;
    EXPECT_TRUE(near(shot.getPixel(150, 210), 0xffd166)) << std::hex << shot.getPixel(150, 210); // the sun
    EXPECT_TRUE(near(shot.getPixel(20, 20), 0xbfe6ff)) << std::hex << shot.getPixel(20, 20);     // the sky
}

TEST_F(HeadlessProgramTest, SceneIsScaledToAnotherStageSize) {
    const PixelBuffer shot = screenshot("--size 640x360");
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 360);
    const auto lamp =
        shot.getPixel(static_cast<int>(kTestSceneLamp.x / 2), static_cast<int>(kTestSceneLamp.y / 2));
    EXPECT_TRUE(near(lamp, kTestSceneLampOff)) << std::hex << lamp;
}

TEST_F(HeadlessProgramTest, ImpossibleSizeIsRefusedWithAClearMessage) {
    EXPECT_EQ(runProgram("--headless --frames 1 --size 0x720"), 2);
    EXPECT_NE(output().find("invalid size '0x720'"), std::string::npos) << output();
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_NE(output().find("--screenshot FILE"), std::string::npos) << output();
}

} // namespace
} // namespace orvane
