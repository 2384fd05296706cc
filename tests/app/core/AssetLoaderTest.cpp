/*
 * Checks asset loading in a running app: packaged and stored files become clips or bitmaps, and a
 * missing or undecodable file reaches the failure callback. The fixture's start records a load's
 * callbacks in an Outcome, settle runs the app until one of them has counted itself, and the
 * checks then read the Outcome. PlacesTest adds files to private storage, and the parameterised
 * suites run one body over a table. The last test covers the embedded artwork, which is made
 * directly, without a loader.
 */
#include "app/AssetLoader.h"

#include "app/EmbeddedAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/files/Files.h"
#include "platform/render/Png.h"
#include "tests/harness/AppHarness.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace orvane {
namespace {

// The tests compare the picture's size, so one colour is enough. If encoding fails, the
// expectation is recorded and an empty string returned, without reading a value that is not there.
std::string pngOfSize(int width, int height) {
    auto bytes = encodePng(PixelBuffer(width, height, 0xff336699));
    EXPECT_TRUE(bytes.ok());
    return bytes ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
}

// What one load delivered.
struct Outcome {
    // Counters rather than flags, so that a callback that runs twice fails a check for exactly 1.
    int successes = 0;
    int failures = 0;
    std::shared_ptr<DisplayObject> content;
    std::any data;
    std::string failureText;
};

// Google Test builds a fixture without arguments, hence the default; derived fixtures pass their
// own options, which must be complete before the harness is constructed from them.
struct AssetLoaderTest : ::testing::Test {
    explicit AssetLoaderTest(HarnessOptions options = {}) : app(std::move(options)) {}

    // Starts a load that records into `outcome`, with a two-argument success callback.
    void start(AssetLoader& loader, const std::string& location, Outcome& outcome, std::any data = {}) {
        // Both callbacks hold a reference to the caller's outcome, so it has to stay alive while
        // frames can still deliver the load.
        loader.load(
            location,
            [&outcome](const AssetLoader::Notice& notice, const std::any& given) {
                ++outcome.successes;
                outcome.content = notice.content;
                outcome.data = given;
            },
            [&outcome](const AssetLoader::FailureNotice& notice) {
                ++outcome.failures;
                outcome.failureText = notice.text;
            },
            std::move(data));
    }
    // True after a success or a failure alike, so a caller still has to check which one came;
    // false when neither arrived within the limit.
    bool settle(const Outcome& outcome) {
        return app.runUntil([&] { return outcome.successes + outcome.failures > 0; }, 10);
    }

    // A member of the fixture, so the app exists before a test body starts and outlives the
    // loaders declared in it.
    AppHarness app;
};

// A file to load and the names that must be found among its root clip's children.
struct AssetFileCase {
    const char* file;
    std::vector<std::string> children;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; a failing case is then reported by its file name instead of its raw bytes.
void PrintTo(const AssetFileCase& c, std::ostream* out) {
    *out << c.file;
}

class AssetFiles : public AssetLoaderTest, public ::testing::WithParamInterface<AssetFileCase> {};

// The locations carry no extension: "AppLogo" stands for the packaged AppLogo.json.
TEST_P(AssetFiles, BecomeTheirRootClipWithNamedChildrenAfterLoadHasReturned) {
    AssetLoader loader;
    Outcome outcome;
    start(loader, GetParam().file, outcome);
    EXPECT_EQ(outcome.successes, 0) << "no callback inside load";
    ASSERT_TRUE(settle(outcome));
    EXPECT_EQ(outcome.failures, 0) << outcome.failureText;
    // The Outcome keeps the content but not the notice, so a new notice is wrapped around it to
    // use the typed accessor.
    auto root = AssetLoader::Notice{outcome.content}.rootClip();
    ASSERT_NE(root, nullptr);
    for (const auto& child : GetParam().children)
        EXPECT_NE(root->getChildByName(child), nullptr) << child;
    EXPECT_EQ(loader.content(), outcome.content);
}

INSTANTIATE_TEST_SUITE_P(Packaged, AssetFiles,
                         ::testing::Values(AssetFileCase{"AppLogo", {"mainLogo"}},
                                           AssetFileCase{"HomeScreen", {"playMc"}},
                                           AssetFileCase{"MoreAppClip_1", {"clip", "closeBtn"}}));

// Called while the fixture's base is still being constructed, when there is no harness to ask, so
// the install folder comes from a static function of HarnessOptions.
HarnessOptions withStoredFiles() {
    HarnessOptions o;
    o.storedFiles["com.Fernhollow.download/Vantrel_3.png"] = pngOfSize(3, 2);
    // Same path as a packaged texture (128 x 128): the packaged one wins.
    o.storedFiles["Images/glitter_1.png"] = pngOfSize(5, 4);
    o.storedFiles["broken.json"] = "{ not a clip";
    // A working clip asset file under a picture's name: it must not reach the clip decoder.
    const auto clip = files::readText(HarnessOptions::defaultInstallFolder() / "AppLogo.json");
    EXPECT_TRUE(clip.ok());
    o.storedFiles["clip.png"] = clip ? clip.value() : std::string();
    return o;
}

struct PlacesTest : AssetLoaderTest {
    PlacesTest() : AssetLoaderTest(withStoredFiles()) {}
};

TEST_F(PlacesTest, PngBecomesABitmapOfItsSizeLookedUpInTheInstallFolderFirst) {
    const std::map<std::string, std::pair<int, int>> expected = {
        {"com.Fernhollow.download/Vantrel_3.png", {3, 2}},
        {"Images/glitter_1.png", {128, 128}},
    };
    for (const auto& [file, size] : expected) {
        // Loader and outcome are new for each file. With a reused Outcome, the first file's
        // success would make the sum 1 and settle would return before the second file had loaded.
        AssetLoader loader;
        Outcome outcome;
        start(loader, file, outcome);
        ASSERT_TRUE(settle(outcome)) << file;
        auto bitmap = AssetLoader::Notice{outcome.content}.bitmap();
        ASSERT_NE(bitmap, nullptr) << file;
        ASSERT_NE(bitmap->pixels(), nullptr);
        EXPECT_EQ(bitmap->pixels()->width(), size.first) << file;
        EXPECT_EQ(bitmap->pixels()->height(), size.second) << file;
    }
}

// A screen that waits for a packaged file learns that it will never come: the failure callback runs, in a
// later frame, with a text that names the file.
TEST_F(PlacesTest, AFileFoundNowhereLogsItsPrivateStorageUrlAndReachesTheFailureCallback) {
    AssetLoader loader;
    Outcome outcome;
    start(loader, "Images/nothing.png", outcome);
    EXPECT_EQ(outcome.failures, 0) << "no callback inside load";
    ASSERT_TRUE(settle(outcome));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_NE(outcome.failureText.find("Images/nothing.png is neither in the install folder"),
              std::string::npos)
        << outcome.failureText;
    EXPECT_TRUE(app.logged("AssetLoader :: Find Not Found file://" +
                           (app.storageFolder() / "Images/nothing.png").string()))
        << ::testing::PrintToString(app.logLines());
    // That wording belongs to files that were found but could not be decoded, as the next test
    // expects.
    EXPECT_FALSE(app.loggedContaining("Error Loading")) << "one line for one missing file";
}

TEST_F(PlacesTest, AnUndecodableFileLogsAndReachesOnlyTheFailureCallback) {
    const std::map<std::string, std::string> expected = {
        {"broken.json", ""},
        {"clip.png", "not a PNG picture"},
    };
    for (const auto& [file, why] : expected) {
        AssetLoader loader;
        Outcome outcome;
        start(loader, file, outcome);
        EXPECT_EQ(outcome.failures, 0) << "no callback inside load";
        ASSERT_TRUE(settle(outcome)) << file;
        // Two more frames after the first callback give a second one the chance to show up before
        // the counts are compared.
        app.frames(2);
        EXPECT_EQ(outcome.successes, 0) << file;
        EXPECT_EQ(outcome.failures, 1) << file;
        EXPECT_FALSE(outcome.failureText.empty());
        EXPECT_NE(outcome.failureText.find(why), std::string::npos) << outcome.failureText;
        EXPECT_NE(outcome.failureText.find(file), std::string::npos) << outcome.failureText;
        EXPECT_TRUE(app.logged("Error Loading " + outcome.failureText));
    }
}

TEST_F(AssetLoaderTest, UnloadStraightAfterLoadCallsNothing) {
    AssetLoader loader;
    Outcome outcome;
    start(loader, "HomeScreen", outcome, std::string("data"));
    // No frame has run since start, so the load is still pending here. The five frames that follow
    // would deliver it if unloading had not cancelled it.
    loader.unloadLoader();
    app.frames(5);
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
    // Real data was given to start, so an empty value here shows that unloading dropped it as
    // well.
    EXPECT_FALSE(loader.m_callBackData.has_value());
    EXPECT_EQ(loader.content(), nullptr);
}

TEST_F(AssetLoaderTest, ASuccessCallbackTakingTheNoticeAloneIsAccepted) {
    AssetLoader loader;
    std::shared_ptr<DisplayObject> content;
    // The data is passed although the callback has no parameter for it. The failure callback is
    // left empty, so a failed load shows up as runUntil giving up with content still null.
    loader.load(
        "AppLogo", [&](const AssetLoader::Notice& notice) { content = notice.content; }, {},
        std::string("ignored"));
    EXPECT_TRUE(app.runUntil([&] { return content != nullptr; }, 10));
}

// The data handed to load, and whether the success callback should receive it.
struct DataCase {
    const char* name;
    std::any data;
    bool passed;
};

void PrintTo(const DataCase& c, std::ostream* out) {
    *out << c.name;
}

class CallbackData : public AssetLoaderTest, public ::testing::WithParamInterface<DataCase> {};

// An any holding the int 0 does have a value, so finding outcome.data empty afterwards shows that
// the loader withheld it. The "x" and the map arrive with their type intact.
TEST_P(CallbackData, ReachesTheSuccessCallbackOnlyWhenItTestsTrue) {
    AssetLoader loader;
    Outcome outcome;
    start(loader, "AppLogo", outcome, GetParam().data);
    ASSERT_TRUE(settle(outcome));
    EXPECT_EQ(outcome.data.has_value(), GetParam().passed);
    if (GetParam().passed) {
        // std::any has no equality operator, so the held types are compared, not the values.
        EXPECT_EQ(outcome.data.type(), GetParam().data.type());
    }
}

// The last argument names the cases after their name field; Google Test needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, CallbackData,
                         ::testing::Values(DataCase{"None", std::any{}, false}, DataCase{"Zero", 0, false},
                                           DataCase{"False", false, false},
                                           DataCase{"EmptyText", std::string(), false},
                                           DataCase{"Text", std::string("x"), true},
                                           DataCase{"Record", std::map<std::string, int>{{"page", 7}}, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AssetLoaderTest, EveryRegisteredInterfaceArtworkIsMadeAnewOnEachRequest) {
    // The exact size of the table: registering or removing an artwork means changing this number
    // too.
    ASSERT_EQ(EmbeddedAssets::names().size(), 76u);
    for (const auto& name : EmbeddedAssets::names()) {
        auto made = EmbeddedAssets::make(name);
        ASSERT_NE(made, nullptr) << name;
        // These three are made as buttons, and all other names must give clips. A new button has
        // to be added here or its case fails.
        const bool isButton = name == "settingBtn" || name == "consentBtn" || name == "homeBtn";
        EXPECT_EQ(dynamic_cast<Button*>(made.get()) != nullptr, isButton) << name;
        if (!isButton) {
            EXPECT_NE(dynamic_cast<Clip*>(made.get()), nullptr) << name;
        }
    }
    auto first = EmbeddedAssets::make("Vantrel_7");
    auto second = EmbeddedAssets::make("Vantrel_7");
    ASSERT_NE(first, nullptr);
    // Two requests must give two objects: callers scale, place and remove what they get, and a
    // shared one would change under another holder.
    EXPECT_NE(first, second);
    // Artwork of the library that is not in the table makes nothing, nor does a name beyond the pages.
    EXPECT_EQ(EmbeddedAssets::make("LoadingScreen"), nullptr);
    EXPECT_EQ(EmbeddedAssets::make("Vantrel_51"), nullptr);
}

} // namespace
} // namespace orvane
