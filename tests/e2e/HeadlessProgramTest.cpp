#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvane {
namespace {

const std::string kProgram = ORVANE_BINARY_DIR "/main/orvane";

struct HeadlessProgramTest : ::testing::Test {
    test::TempFolder temp;
    std::filesystem::path folder = temp.path();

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
        auto bytes = files::readRegularFile(png);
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
    const auto firstLog = folder / "first.txt";
    const pid_t first = ::fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        const int out = ::open(firstLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(kProgram.c_str(), kProgram.c_str(), "--headless", "--storage", storage.c_str(), nullptr);
        ::_exit(127);
    }
    // The lock is taken before the app starts, so once the start-up line is out the storage is the first's.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto started = [&] {
        const auto text = files::readText(firstLog);
        return text && text.value().find("orvane: app on a") != std::string::npos;
    };
    while (!started() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(started());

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
    auto bytes = files::readRegularFile(folder / "storage" / "com.Fernhollow.download" / "Vantrel_1.png");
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

// What can be wrong with an installed file.
enum class Damage { Missing, Empty, Folder, Fifo, Truncated };

void PrintTo(Damage damage, std::ostream* out) {
    const char* const names[] = {"missing", "empty", "a folder", "a fifo", "truncated"};
    *out << names[static_cast<int>(damage)];
}

struct BrokenInstallFile {
    const char* file; // inside the install folder
    Damage damage;
};

void PrintTo(const BrokenInstallFile& c, std::ostream* out) {
    *out << c.file << " ";
    PrintTo(c.damage, out);
}

class BrokenInstall : public HeadlessProgramTest, public ::testing::WithParamInterface<BrokenInstallFile> {};

// A broken install never crashes or leaves a blank screen for ever: the run ends by itself, names the file
// and fails. Page 1 is opened at once, so that the game's artwork is used before the library check.
TEST_P(BrokenInstall, EndsTheRunWithTheFileAndTheReason) {
    namespace fs = std::filesystem;
    const auto install = folder / "install";
    // Hard links to the packaged files (a copy costs more, a symbolic link leads out of the install folder);
    // the file under test is removed and, but for Missing, something else put in its place.
    fs::copy(ORVANE_SOURCE_DIR "/data", install,
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
    const auto file = install / GetParam().file;
    const auto original = fs::path(ORVANE_SOURCE_DIR "/data") / GetParam().file;
    fs::remove(file);
    switch (GetParam().damage) {
    case Damage::Missing:
        break;
    case Damage::Empty:
        ASSERT_TRUE(files::write(file, "").ok());
        break;
    case Damage::Folder:
        fs::create_directory(file);
        break;
    case Damage::Fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
    case Damage::Truncated: {
        const auto text = files::readText(original);
        ASSERT_TRUE(text.ok());
        ASSERT_TRUE(files::write(file, text.value().substr(0, text.value().size() / 2)).ok());
        break;
    }
    }
    const bool gameArtwork = std::string(GetParam().file).starts_with("artwork/game/");
    const int status =
        runProgram("--headless --data '" + install.string() + "' --storage '" +
                       (folder / "storage").string() + "'" + (gameArtwork ? " --open-page 1" : ""),
                   "timeout 60 ");
    EXPECT_EQ(status, 1) << output();
    EXPECT_NE(output().find(fs::path(GetParam().file).filename().string()), std::string::npos) << output();
}

std::vector<BrokenInstallFile> brokenInstallFiles() {
    std::vector<BrokenInstallFile> cases;
    for (const char* file :
         {"artwork/game/pages.json", "artwork/game/scene.json", "artwork/game/strips.json",
          "artwork/game/tools.json", "artwork/interface/ui.json", "artwork/interface/tiles.json",
          "artwork/interface/effects.json", "AppLogo.json", "HomeScreen.json"})
        for (Damage damage :
             {Damage::Missing, Damage::Empty, Damage::Folder, Damage::Fifo, Damage::Truncated})
            cases.push_back({file, damage});
    return cases;
}

std::string brokenInstallName(const ::testing::TestParamInfo<BrokenInstallFile>& info) {
    static const char* const kDamage[] = {"Missing", "Empty", "Folder", "Fifo", "Truncated"};
    return std::filesystem::path(info.param.file).stem().string() +
           kDamage[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenInstall, ::testing::ValuesIn(brokenInstallFiles()), brokenInstallName);

// A file named on the command line is read only when it is a regular file of a sensible size: a device or
// a FIFO would read without end or wait for ever.
TEST_F(HeadlessProgramTest, FilesOnTheCommandLineMustBeRegularAndOfABoundedSize) {
    const auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = folder / "large";
    {
        const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0); // sparse: 2 GiB that take no room
        ::close(fd);
    }
    for (const char* option : {"--script", "--config", "--render-file"}) {
        for (const auto& [file, why] :
             {std::pair<std::string, std::string>{"/dev/zero", "not a regular file"},
              {fifo.string(), "not a regular file"},
              {large.string(), "larger than"}}) {
            SCOPED_TRACE(std::string(option) + " " + file);
            EXPECT_EQ(runProgram("--headless " + std::string(option) + " '" + file + "' --storage '" +
                                     (folder / "storage").string() + "'",
                                 "timeout 20 "),
                      1);
            EXPECT_NE(output().find("cannot read " + file + ": " + why), std::string::npos) << output();
        }
    }
}

// A full-screen layer of the desktop services (a test advert, a form) stands in front of the app: the
// Back key is its own. An advert closes as by its close control, with the same notice to the app; a form
// that waits for an answer stays. Each row brings its layer up on the 1280x720 stage, presses Back, then
// checks a pixel of what shows and what the log says.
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
