/*
 * Checks how the program arrives at its configuration: built-in settings text, an optional JSON
 * file laid over it, command-line options, and the folders derived from options, environment and
 * executable path. loadSettings and settingsFrom return a result that holds either complete
 * Settings or an error message, so the tests assert ok() before reading the value. The options
 * parsed into RuntimeOptions are in turn the input of placesFor, which is given its environment
 * lookup and executable path as arguments so that the cases can supply their own.
 */
#include "platform/settings/Settings.h"

#include "platform/files/Files.h"
#include "platform/settings/RuntimeOptions.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace orvane {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

TEST(Settings, CompiledInDefaultsAreComplete) {
    auto loaded = loadSettings();
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const Settings& settings = loaded.value();
    EXPECT_EQ(settings.adAppId, "ca-app-pub-3940256099942544~3347511713");
    EXPECT_TRUE(settings.bannerUnitId.starts_with("ca-app-pub-3940256099942544/"));
    // Adverts are for a child-directed audience.
    EXPECT_TRUE(settings.adRequestConfiguration.tagForChildDirectedTreatment);
    EXPECT_TRUE(settings.adRequestConfiguration.tagForUnderAgeOfConsent);
    EXPECT_EQ(settings.adRequestConfiguration.maxAdContentRating, "G");
    EXPECT_EQ(settings.promotionServer, "https://promo.orvane.example/");
    EXPECT_EQ(settings.promoLinkPrefix(), "https://promo.");
    EXPECT_EQ(settings.supportAddress, "support@orvane.example");
    EXPECT_EQ(settings.caBundle, "") << "the system's certificates";
    ASSERT_EQ(settings.promotionTiles.size(), 4u);
    for (const char* tile : {"MoreApp_1", "MoreApp_2", "MoreApp_3", "MoreApp_4"}) {
        // Stops the test here when a tile is absent, before at() is asked for it.
        ASSERT_TRUE(settings.promotionTiles.contains(tile)) << tile;
        const PromotionTile& row = settings.promotionTiles.at(tile);
        for (const char* platform : {"IOS", "AMAZON", "ANDROID"}) {
            EXPECT_TRUE(row.linkFor(platform).starts_with("https://")) << tile << " " << platform;
        }
        EXPECT_FALSE(row.clipFile.empty());
    }
    // The embedded text is the file of the source tree, byte for byte.
    EXPECT_EQ(defaultSettingsText(),
              files::readText(ORVANE_SOURCE_DIR "/data/settings/default.json").value());
}

TEST(Settings, OverrideFileReplacesOnlyTheValuesItNames) {
    TempFolder temp;
    const auto file = temp / "dev.json";
    // The nested objects are deliberately partial: one link of one tile and one of the advert
    // values. Objects must be merged key by key for this to pass, since replacing them whole would
    // lose the sibling values checked below.
    ASSERT_TRUE(files::write(file, R"({"promotionServer": "https://127.0.0.1/",
                                       "promotionTiles": {"MoreApp_2": {"android": "market://details?id=x"}},
                                       "adRequestConfiguration": {"maxAdContentRating": "PG"},
                                       "supportAddress": "dev@example.test",
                                       "caBundle": "/srv/promo/cert.pem"})")
                    .ok());
    auto loaded = loadSettings(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // A second load without a file gives the reference values, so the checks for untouched
    // settings do not repeat the defaults here.
    const Settings defaults = loadSettings().value();
    const Settings& settings = loaded.value();
    EXPECT_EQ(settings.promotionServer, "https://127.0.0.1/");
    EXPECT_EQ(settings.promoLinkPrefix(), "https://127.");
    EXPECT_EQ(settings.supportAddress, "dev@example.test");
    EXPECT_EQ(settings.caBundle, "/srv/promo/cert.pem");
    EXPECT_EQ(settings.promotionTiles.at("MoreApp_2").androidLink, "market://details?id=x");
    EXPECT_EQ(settings.promotionTiles.at("MoreApp_2").iosLink,
              defaults.promotionTiles.at("MoreApp_2").iosLink);
    EXPECT_EQ(settings.promotionTiles.at("MoreApp_1").androidLink,
              defaults.promotionTiles.at("MoreApp_1").androidLink);
    EXPECT_EQ(settings.adAppId, defaults.adAppId);
    EXPECT_EQ(settings.adRequestConfiguration.maxAdContentRating, "PG");
    // A sibling of the overridden maxAdContentRating inside the same object, which must keep its
    // default.
    EXPECT_TRUE(settings.adRequestConfiguration.tagForChildDirectedTreatment);
}

TEST(Settings, BadOverridesAreRefusedWithTheKeyAndFile) {
    // Keys are case-sensitive, so "adAppID" is unknown although "adAppId" exists, and nested keys
    // are reported as a dotted path. The server address is refused when it is plain http and also
    // when it has a path beyond the root slash.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"adAppID": "x"})", "unknown setting \"adAppID\" in dev.json"},
        {R"({"promotionTiles": {"MoreApp_5": {"ios": "x"}}})",
         "unknown setting \"promotionTiles.MoreApp_5\""},
        {R"({"promotionTiles": {"MoreApp_1": {"web": "x"}}})", "\"promotionTiles.MoreApp_1.web\""},
        {R"({"promotionTiles": "none"})", "\"promotionTiles\" in dev.json must be an object"},
        {R"({"bannerUnitId": 5})", "\"bannerUnitId\" in dev.json must be a text"},
        {R"({"adRequestConfiguration": {"tagForChildDirectedTreatment": "yes"}})",
         "\"adRequestConfiguration.tagForChildDirectedTreatment\" in dev.json must be true or false"},
        {R"({"adRequestConfiguration": {"maxAdContentRating": "R"}})",
         "\"adRequestConfiguration.maxAdContentRating\" in dev.json must be \"G\", \"PG\", \"T\" or \"MA\""},
        {R"({"promotionServer": "http://promo.orvane.example/"})", "\"promotionServer\""},
        {R"({"promotionServer": "https://promo.orvane.example/files/"})", "\"promotionServer\""},
        {R"({"consentTestDeviceId": "33be2250b43518ccda7de426d04ee231"})", "\"consentTestDeviceId\""},
        {R"({"adAppId": "x",})", "dev.json is not valid JSON: parse error at line 1, column 17: "},
        {"{\n  \"adAppId\": \"x\"\n  \"bannerUnitId\": \"y\"\n}",
         "dev.json is not valid JSON: parse error at line 3, column 16: "},
        {R"(["adAppId"])", "dev.json must hold a JSON object"},
    };
    for (const auto& c : cases) {
        // The third argument is just the name to print in messages; the override itself comes from
        // the text, so no file is needed.
        auto result = settingsFrom(defaultSettingsText(), c.text, "dev.json");
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_THAT(result.error().message, HasSubstr(c.message)) << c.text;
    }
    // A file that was asked for and cannot be read is an error, not a silent return to the
    // defaults.
    auto missing = loadSettings("/nonexistent/dev.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error().message, HasSubstr("/nonexistent/dev.json"));
}

TEST(RuntimeOptions, ParsesItsOptionsAndLeavesOthers) {
    const std::vector<std::string_view> args = {"orvane",           "--data", "/opt/data",
                                                "--storage=/tmp/s", "--size", "800x600",
                                                "--lang",           "fr_FR",  "--config=x.json"};
    RuntimeOptions options;
    std::vector<std::string_view> rest;
    // parseRuntimeOption returns how many arguments it used: 2 for "--data /opt/data", 1 for
    // "--storage=/tmp/s" and 0 for one it does not know. The loop begins at 1 to pass over the
    // program's name.
    for (std::size_t i = 1; i < args.size();) {
        auto used = parseRuntimeOption(args, i, options);
        ASSERT_TRUE(used.ok()) << used.error().message;
        if (used.value() == 0) {
            // On 0 the caller has to move on by itself, or the loop would look at the same
            // argument for ever. "--size" and its "800x600" are passed over in two separate
            // rounds.
            rest.push_back(args[i++]);
        } else {
            i += static_cast<std::size_t>(used.value());
        }
    }
    EXPECT_EQ(options.dataFolder, std::filesystem::path("/opt/data"));
    EXPECT_EQ(options.storageFolder, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(options.configFile, std::filesystem::path("x.json"));
    EXPECT_EQ(options.language, "fr_FR");
    EXPECT_EQ(rest, (std::vector<std::string_view>{"--size", "800x600"}));

    // Three ways to lack a value: the list ends after the option, nothing follows the equals sign,
    // or the next argument is empty. These lists have no program name, hence index 0 below.
    for (std::vector<std::string_view> bad :
         {std::vector<std::string_view>{"--lang"}, {"--data="}, {"--config", ""}}) {
        RuntimeOptions ignored;
        auto used = parseRuntimeOption(bad, 0, ignored);
        ASSERT_FALSE(used.ok()) << bad[0];
        EXPECT_THAT(used.error().message, HasSubstr("needs a value"));
    }
}

TEST(Places, StorageFollowsOptionThenXdgThenHome) {
    const struct {
        // Stands in for the process environment, so the result does not depend on the machine that
        // runs the test.
        std::map<std::string, std::string> environment;
        std::optional<std::filesystem::path> option;
        // An explicit option wins over both variables. XDG_DATA_HOME counts only as an absolute
        // path; the value "relative" is passed over in favour of HOME.
        std::filesystem::path storage;
    } cases[] = {
        {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/k"}}, "/chosen", "/chosen"},
        {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/k"}}, std::nullopt, "/x/orvane"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/k"}}, std::nullopt, "/home/k/.local/share/orvane"},
        {{{"HOME", "/home/k"}}, std::nullopt, "/home/k/.local/share/orvane"},
    };
    for (const auto& c : cases) {
        RuntimeOptions options;
        options.storageFolder = c.option;
        options.dataFolder = "/opt/orvane/data";
        const Places places = placesFor(options, [&](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            // An unset variable is reported as nullopt, which keeps it distinct from one set to an
            // empty text.
            return it == c.environment.end() ? std::nullopt : std::optional(it->second);
        });
        EXPECT_EQ(places.storageFolder, c.storage);
        EXPECT_EQ(places.installFolder, "/opt/orvane/data");
    }
}

TEST(Places, TheInstallFolderIsShareOrvaneBesideTheProgramsFolderUnlessChosen) {
    const struct {
        std::filesystem::path executable;
        std::optional<std::filesystem::path> option;
        // The last two parts of the executable's path are dropped and share/orvane is added:
        // /work/build/release/main/orvane becomes /work/build/release/share/orvane. Nothing is
        // left of an empty path, which makes the result relative.
        std::filesystem::path install;
    } cases[] = {
        {"/usr/bin/orvane", std::nullopt, "/usr/share/orvane"},
        {"/home/k/.local/bin/orvane", std::nullopt, "/home/k/.local/share/orvane"},
        {"/work/build/release/main/orvane", std::nullopt, "/work/build/release/share/orvane"},
        {"/usr/bin/orvane", "/chosen", "/chosen"},
        // Without /proc the program cannot tell where it is: the layout is taken from the working folder.
        {"", std::nullopt, "share/orvane"},
    };
    for (const auto& c : cases) {
        RuntimeOptions options;
        options.dataFolder = c.option;
        EXPECT_EQ(placesFor(options, processEnvironment, c.executable).installFolder, c.install)
            << c.executable;
    }
}

TEST(Places, TheRunningExecutableIsThisProgram) {
    std::error_code error;
    // equivalent() compares the files themselves, so differing spellings of the path do not
    // matter. With an error code it returns false instead of throwing, and the message then gives
    // the reason.
    EXPECT_TRUE(std::filesystem::equivalent(runningExecutable(), "/proc/self/exe", error)) << error.message();
}

} // namespace
} // namespace orvane
