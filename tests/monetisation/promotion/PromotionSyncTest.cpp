// The promotion list synchronisation against a real nginx over HTTPS.
#include "app/Global.h"
#include "app/ServiceSet.h"
#include "monetisation/MoreApps.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/net/CurlHttp.h"
#include "platform/render/Png.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"
#include "platform/settings/Settings.h"
#include "platform/store/Store.h"
#include "tests/monetisation/promotion/NginxServer.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using orvane::test::NginxServer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both paths are relative to the server's base address. A request for one is logged with a leading
// slash, which is why the expectations prepend "/".
constexpr const char* kVersionPath = "versionInfo/Orvanecoloring-NewMoreapps_Android.txt";
constexpr const char* kListPath = "xmlForThumbs/Orvanecoloring-NewMoreapps_Android.xml";

// Makes a single-colour PNG, so test icons differ only in name and size. The bytes are repacked as
// a string because the server is fed texts and pictures through the same put.
std::string png(int width, int height) {
    const auto bytes = encodePng(PixelBuffer(width, height, 0xff3366cc)).value();
    return std::string(bytes.begin(), bytes.end());
}

// One promoted app of a served list; its icon is served as "icons/" + name, `width` pixels wide.
struct App {
    std::string name;
    int width = 10;
    int height = 5;
};

// A list file for `apps`; `images` Img elements (all of them when negative).
std::string listXml(const std::string& base, const std::vector<App>& apps, int images = -1) {
    std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moreapps>\n  <download>\n";
    // The address stands on a line of its own, so the element's text has a line break and
    // indentation on both sides. The first-start test expects the stored downloadLink without
    // them.
    for (const App& app : apps)
        list += "    <list>\n      " + base + "icons/" + app.name + "\n    </list>\n";
    list += "  </download>\n  <functions>\n";
    for (std::size_t i = 0; i < apps.size() && (images < 0 || static_cast<int>(i) < images); ++i)
        list += "    <Img Image=\"" + apps[i].name +
                "\" type=\"appstore\" scale=\"0.2\" autoplay=\"false\" "
                "ImageClicklink=\"https://store.example/" +
                std::to_string(i) + "\"/>\n";
    // A fixed tail that exercises two edge cases of the sets: an empty item between two commas,
    // and a set with no subset at all. They are read back as {"a", "b", "", "c"} and {""}.
    list += "  </functions>\n  <section>\n    <set><subset>a,b,,c</subset></set>\n    <set/>\n  </section>\n"
            "</moreapps>\n";
    return list;
}

// Every width is different, so a test can tell from the decoded picture alone that an icon ended
// up in the right record. The two lists share no name, so the committed names show which list is
// in force.
const std::vector<App> kFourApps{{"a.png", 11}, {"b.png", 12}, {"c.png", 13}, {"d.png", 14}};
const std::vector<App> kNewApps{{"e.png", 21}, {"f.png", 22}, {"g.png", 23}, {"h.png", 24}};

// One device's private storage, kept across the starts of a test.
struct Device {
    // Must be declared before the two paths, which are built from it. Both folders are direct
    // children of this one, so a file that climbs out of the storage shows up as an extra entry
    // here.
    orvane::test::TempFolder parent;
    fs::path storage = parent / "storage";
    fs::path install = parent / "install";
    Device() {
        fs::create_directories(storage);
        fs::create_directories(install);
    }

    // The committed store as the next start will read it from disk.
    std::shared_ptr<Store> store() const { return Stores(storage).open(MoreApps::kStoreName).value(); }
    std::optional<double> version() const { return store()->number("versionNumber"); }
    // A store without "Data" gives an empty list, so a test can ask before anything is committed.
    std::vector<std::string> committedNames() const {
        std::vector<std::string> names;
        // value_or returns the records by value, which keeps them alive for the whole loop. A
        // reference into the store would dangle, because the temporary store is gone once the
        // range expression has been evaluated.
        for (const auto& entry : store()->records("Data").value_or(StoreRecords{}))
            names.push_back(entry.at("name"));
        return names;
    }
};

// One start of the app: the runtime and the real network, files and stores on the device's storage, and
// the synchronisation run until nothing is in flight.
class Start {
public:
    // The services hold pointers to members of this object, so a Start must stay at one address
    // for its whole life; the fixture hands it out through a unique_ptr. An empty `caBundle` gives
    // a start that does not trust the test server's certificate.
    Start(const Device& device, std::string server, std::optional<fs::path> caBundle)
        : m_files(device.install, device.storage), m_stores(device.storage),
          m_http(HttpSettings{std::move(caBundle), 3000, 10000}) {
        m_settings = loadSettings().value();
        // Set before the services are published, so that the synchronisation finds the test's
        // server in the settings from its first request on.
        m_settings.promotionServer = std::move(server);
        Services services;
        services.runtime = &m_runtime;
        services.files = &m_files;
        services.stores = &m_stores;
        services.http = &m_http;
        services.settings = &m_settings;
        m_published.emplace(services);
        Global::platform = "ANDROID";
        // The state of MoreApps is static and would otherwise carry over from an earlier start in
        // the same process. Clearing it leaves the device's files as the only link between two
        // starts.
        MoreApps::resetState();
    }
    // The run ends as the program's does, its stores written.
    ~Start() {
        // The order matters: the static state is cleared while the services are still published,
        // and the services go before the members they point to are destroyed.
        MoreApps::resetState();
        m_published.reset();
    }

    void init() { MoreApps::init(); }
    // Frames until no request or decode is in flight.
    void finish() {
        // Running out of time is not reported here. The loop just ends, and a start that hangs
        // shows up as a failed expectation in the test instead of blocking the suite.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // At least one frame runs even when nothing is pending yet. Both counters have to be zero
        // to stop, since an icon that has arrived still has to be decoded by a worker after its
        // request is finished.
        do {
            m_runtime.runFrame();
            m_http.wait(10);
        } while ((m_http.pending() > 0 || m_runtime.workers().pendingCount() > 0) &&
                 std::chrono::steady_clock::now() < deadline);
    }
    void run() {
        init();
        finish();
    }

    // Reads static state, so the names belong to the current start and are gone once its
    // destructor has reset them. Tests that look at loaded icons therefore keep the Start in a
    // variable.
    std::vector<std::string> loadedNames() const {
        std::vector<std::string> names;
        for (const auto& record : MoreApps::getLoadedImages())
            names.push_back(record->data.at("name"));
        return names;
    }

private:
    // Declaration order is part of the design: the runtime is built on the backend, and everything
    // the services point to is declared before `m_published`.
    HeadlessBackend m_backend{1280, 720};
    Runtime m_runtime{m_backend};
    Files m_files;
    Stores m_stores;
    Settings m_settings;
    CurlHttp m_http;
    // Optional because it can only be built in the constructor's body, once the pointers are
    // filled in, and because the destructor has to end it at a chosen moment.
    std::optional<ServiceSet> m_published;
};

class PromotionSync : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a missing server is reported
    // once and not as a row of misleading failures.
    void SetUp() override { ASSERT_TRUE(server.running()) << "nginx did not start"; }

    // Serves a version number and a list with its icons.
    void serve(std::string_view version, const std::vector<App>& apps) {
        server.put(kVersionPath, version);
        server.put(kListPath, listXml(server.baseUrl(), apps));
        for (const App& app : apps)
            server.put("icons/" + app.name, png(app.width, app.height));
    }

    std::unique_ptr<Start> start() {
        return std::make_unique<Start>(device, server.baseUrl(), server.caBundle());
    }

    // The temporary Start is destroyed at the end of the statement. Afterwards the loaded icons
    // are gone and only what reached the disk is left, as after a real exit.
    void runStart() { start()->run(); }

    std::vector<std::string> requestsSince(std::size_t first) const {
        const auto all = server.requests();
        // `first` is clamped to the length of the log, so a log shorter than expected gives an
        // empty list and not an iterator past the end.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }

    NginxServer server;
    Device device;
};

// The write hook sees each file just before it gets its final name, so the test can check the
// order of the writes as well as the result. init() and finish() are called separately to look at
// the disk between them.
TEST_F(PromotionSync, TheFirstStartWritesListAndIconsInOrderAndCommitsOnceAfterTheLast) {
    serve("3", kFourApps);
    // Each atomic write: the folder it lands in and how many files that folder holds by then.
    std::vector<std::pair<std::string, std::size_t>> writes;
    files::setBeforeRenameHook([&](const fs::path& temporary) -> Result<void> {
        const auto folder = temporary.parent_path();
        // The temporary file already lies in the folder at this point, yet the first write is
        // expected to count 0: the listing leaves temporaries out.
        writes.emplace_back(folder.filename().string(), files::list(folder).value().size());
        return {};
    });
    auto app = start();
    app->init();
    EXPECT_EQ(device.version(), 0.0) << "the default version is stored at once";
    app->finish();
    // The hook is global and holds a reference to the local `writes`, so it has to be removed
    // before the test returns.
    files::setBeforeRenameHook({});

    using W = std::pair<std::string, std::size_t>;
    // The first store write is the default version. The five folder writes are the list copy and
    // four icons, with 0 to 4 files already there. The last store write finds one file, the store
    // from the beginning, and is the only commit: committing after each icon would put more
    // "stores" entries between the others.
    EXPECT_THAT(writes, ElementsAre(W{"stores", 0}, W{"DynamicMoreApps", 0}, W{"DynamicMoreApps", 1},
                                    W{"DynamicMoreApps", 2}, W{"DynamicMoreApps", 3}, W{"DynamicMoreApps", 4},
                                    W{"stores", 1}));
    EXPECT_THAT(server.requests(),
                ElementsAre("/" + std::string(kVersionPath), "/" + std::string(kListPath), "/icons/a.png",
                            "/icons/b.png", "/icons/c.png", "/icons/d.png"));
    EXPECT_EQ(device.version(), 3.0);
    EXPECT_THAT(device.committedNames(), ElementsAre("a.png", "b.png", "c.png", "d.png"));
    EXPECT_EQ(device.store()->textLists("sets"), (StoreTextLists{{"a", "b", "", "c"}, {""}}));
    const auto entry = device.store()->records("Data").value().front();
    EXPECT_EQ(entry.at("downloadLink"), server.baseUrl() + "icons/a.png");
    EXPECT_EQ(entry.at("scale"), "0.2");
    EXPECT_EQ(entry.at("clickLink"), "https://store.example/0");
    EXPECT_EQ(files::readText(device.storage / MoreApps::kListCopy).value(),
              listXml(server.baseUrl(), kFourApps));

    ASSERT_TRUE(MoreApps::isLoadingDone());
    EXPECT_THAT(app->loadedNames(), ElementsAre("a.png", "b.png", "c.png", "d.png"));
    for (std::size_t i = 0; i < kFourApps.size(); ++i)
        EXPECT_EQ(MoreApps::getLoadedImages()[i]->icon->width(), kFourApps[i].width);
}

// The served version equals the committed 3, which is not greater, so the single new request is
// the version text. The icons can then only have come from the disk.
TEST_F(PromotionSync, TheNextStartFetchesOnlyTheVersionAndLoadsTheCachedIcons) {
    serve("3", kFourApps);
    runStart();
    const auto before = server.requests().size();
    {
        auto app = start();
        app->run();
        EXPECT_THAT(requestsSince(before), ElementsAre("/" + std::string(kVersionPath)));
        EXPECT_TRUE(MoreApps::isLoadingDone());
        EXPECT_THAT(app->loadedNames(), ElementsAre("a.png", "b.png", "c.png", "d.png"));
    }
}

// Version texts against a committed version 3: whether the list is downloaded again.
struct VersionCase {
    std::string text;
    // True means six requests: the version, the list and four icons. False means the version
    // request alone.
    bool downloads;
    // Prints the text quoted and escaped, so rows that differ only in line breaks, or are empty,
    // can be told apart in a failure message.
    friend void PrintTo(const VersionCase& row, std::ostream* out) {
        *out << ::testing::PrintToString(row.text);
    }
};

class VersionText : public PromotionSync, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionText, OnlyAGreaterNumberDownloadsTheList) {
    serve("3", kFourApps);
    runStart();
    server.put(kVersionPath, GetParam().text);
    const auto before = server.requests().size();
    auto app = start();
    app->run();
    EXPECT_EQ(requestsSince(before).size(), GetParam().downloads ? 6u : 1u);
    EXPECT_TRUE(MoreApps::isLoadingDone());
    // Holds for both outcomes, since the served list never changes: the four icons come either
    // from a new download or from the disk.
    EXPECT_EQ(MoreApps::getLoadedImages().size(), 4u);
}

// White space around the number is ignored and fractions count, so "3.5" is greater than 3. The
// text has to be a number as a whole: "4 apples" is refused although it starts with a greater one.
// "inf" is refused too, though it would compare as greater than any committed version.
INSTANTIATE_TEST_SUITE_P(Texts, VersionText,
                         ::testing::Values(VersionCase{"3\n", false}, VersionCase{" 3\r\n", false},
                                           VersionCase{"2", false}, VersionCase{"4\n", true},
                                           VersionCase{"3.5", true}, VersionCase{"abc", false},
                                           VersionCase{"4 apples", false}, VersionCase{"", false},
                                           VersionCase{"inf", false}));

// Unlike the "abc" row above, this device has no committed list to fall back on, so loading does
// not end. The stored version stays at 0, which is why a later "1" is enough to start the
// download.
TEST_F(PromotionSync, LettersAsTheVersionOnANewDeviceShowNoPanelAndTheNextStartAsksAgain) {
    serve("abc", kFourApps);
    runStart();
    EXPECT_THAT(server.requests(), ElementsAre("/" + std::string(kVersionPath)));
    EXPECT_EQ(device.version(), 0.0);
    EXPECT_FALSE(MoreApps::isLoadingDone());

    server.put(kVersionPath, "1");
    auto app = start();
    app->run();
    EXPECT_EQ(device.version(), 1.0);
    EXPECT_TRUE(MoreApps::isLoadingDone());
}

// A failure on a device with a committed list (version 1, four apps) when the server offers version 2.
struct Failure {
    std::string name;
    // Runs after the complete offer of version 2 has been served, so each row spoils exactly one
    // thing in an otherwise good download.
    std::function<void(NginxServer&)> fault;
    // The committed icons load all the same (the failure left the cache path).
    bool cachedIconsLoad = false;
    // Start without trusting the test's certificate.
    bool untrusted = false;
    friend void PrintTo(const Failure& row, std::ostream* out) { *out << row.name; }
};

class FailureRow : public PromotionSync, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureRow, CommitsNothingAndTheNextStartDownloadsEverythingAgain) {
    serve("1", kFourApps);
    runStart();
    serve("2", kNewApps);
    GetParam().fault(server);
    {
        auto app = std::make_unique<Start>(
            device, server.baseUrl(), GetParam().untrusted ? std::nullopt : std::optional(server.caBundle()));
        app->run();
        // Once a greater version has been read, the start is on the download path and a failure
        // there does not fall back to the old icons. Only a version text that is no number leads
        // back to the cache.
        EXPECT_EQ(MoreApps::isLoadingDone(), GetParam().cachedIconsLoad)
            << "a panel shows only on the cache path";
        EXPECT_EQ(app->loadedNames().size(), GetParam().cachedIconsLoad ? 4u : 0u);
    }
    EXPECT_EQ(device.version(), 1.0);
    EXPECT_THAT(device.committedNames(), ElementsAre("a.png", "b.png", "c.png", "d.png"));
    // Nothing was written outside the folder of the icons or the stores.
    EXPECT_THAT(files::list(device.parent.path()).value(), ElementsAre("install", "storage"));
    EXPECT_THAT(files::list(device.storage).value(), ElementsAre("DynamicMoreApps", "stores"));

    // The row that stops the server cannot go through the recovery half, so its test ends after
    // the checks of the committed state.
    if (!server.running())
        return;
    // Serving everything again undoes whatever the fault removed or replaced.
    serve("2", kNewApps);
    const auto before = server.requests().size();
    auto app = start();
    app->run();
    // Six requests even for the rows where some icons had been written before the failure: files
    // of an uncommitted list are not reused.
    EXPECT_EQ(requestsSince(before).size(), 6u);
    EXPECT_EQ(device.version(), 2.0);
    EXPECT_THAT(app->loadedNames(), ElementsAre("e.png", "f.png", "g.png", "h.png"));
}

// Puts a list with unusual names in place of the good one and leaves the version at 2. An icon is
// served under the last part of its name, so "../../escape.png" becomes "icons/escape.png", and an
// empty name gets no icon.
void withApps(NginxServer& server, std::vector<App> apps) {
    server.put(kListPath, listXml(server.baseUrl(), apps));
    for (const App& app : apps)
        if (!app.name.empty())
            server.put("icons/" + fs::path(app.name).filename().string(), png(app.width, 5));
}

// The two flags after the fault are `cachedIconsLoad` and `untrusted`, in that order. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailureRow,
    ::testing::Values(
        Failure{"VersionErrorStatus", [](auto& s) { s.remove(kVersionPath); }},
        Failure{"NoNetwork", [](auto& s) { s.stop(); }},
        Failure{"UntrustedCertificate", [](auto&) {}, false, true},
        Failure{"LettersAsTheVersion", [](auto& s) { s.put(kVersionPath, "two"); }, true},
        Failure{"ListErrorStatus", [](auto& s) { s.remove(kListPath); }},
        Failure{"BrokenXml", [](auto& s) { s.put(kListPath, "<moreapps><download><list>x</download>"); }},
        Failure{"NoListElement",
                [](auto& s) {
                    // Well-formed XML with a description but no address, so the failure comes from
                    // the content and not from the parser.
                    s.put(kListPath,
                          "<moreapps><download/><functions><Img Image=\"e.png\"/></functions></moreapps>");
                }},
        Failure{"FewerImgThanList", [](auto& s) { s.put(kListPath, listXml(s.baseUrl(), kNewApps, 3)); }},
        Failure{"ThirdIconMissing", [](auto& s) { s.remove("icons/g.png"); }},
        Failure{"ParentStepInAName",
                [](auto& s) {
                    // Joined to the icon folder, this name would resolve to "escape.png" next to
                    // "storage" and "install", exactly where the test lists the parent folder.
                    withApps(s, {{"e.png", 21}, {"../../escape.png", 22}, {"g.png", 23}});
                }},
        Failure{"AbsoluteName",
                [](auto& s) {
                    // Joining an absolute path to a folder with the path operator drops the
                    // folder, so this name needs a refusal of its own.
                    withApps(s, {{"e.png", 21}, {"/tmp/escape.png", 22}});
                }},
        Failure{"EmptyName",
                [](auto& s) {
                    // An empty name joined to the icon folder gives the folder itself and not a
                    // file in it.
                    withApps(s, {{"e.png", 21}, {"", 22}});
                }}),
    [](const auto& row) { return row.param.name; });

// The icons are handled in list order, so the missing third one stops the run after two and
// "h.png" is not written either. What is left behind does no harm: without "Data" and with version
// 0, the device still counts as having no list.
TEST_F(PromotionSync, AFailedIconLeavesTheIconsWrittenBeforeIt) {
    serve("1", kNewApps);
    server.remove("icons/g.png");
    runStart();
    EXPECT_THAT(files::list(device.storage / MoreApps::kFolder).value(),
                ElementsAre("DynamicMoreApps.xml", "e.png", "f.png"));
    EXPECT_EQ(device.version(), 0.0);
    EXPECT_FALSE(device.store()->has("Data"));
}

// A committed icon that cannot be used at the next start: its entry gets no record, the rest load.
struct CachedIcon {
    std::string name;
    std::function<void(const fs::path& icon)> spoil;
    friend void PrintTo(const CachedIcon& row, std::ostream* out) { *out << row.name; }
};

class CachedIconRow : public PromotionSync, public ::testing::WithParamInterface<CachedIcon> {};

TEST_P(CachedIconRow, IsSkippedAndLoadingStillEnds) {
    serve("1", kFourApps);
    runStart();
    // The first start is over by now, so the file is changed between two starts and not under a
    // running one.
    GetParam().spoil(device.storage / MoreApps::kFolder / "b.png");
    auto app = start();
    app->run();
    EXPECT_TRUE(MoreApps::isLoadingDone());
    EXPECT_THAT(app->loadedNames(), ElementsAre("a.png", "c.png", "d.png"));
}

// The truncated file keeps 40 bytes: the 8-byte signature, the 25-byte header chunk and 7 bytes of
// what follows. It is therefore recognised as a PNG of a valid size and fails only later.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, CachedIconRow,
    ::testing::Values(CachedIcon{"Deleted", [](const fs::path& icon) { fs::remove(icon); }},
                      // An asset document in the icon's place is not decoded: icons are PNG only.
                      CachedIcon{"NotPng",
                                 [](const fs::path& icon) {
                                     (void)files::write(icon,
                                                        std::string_view(R"({"version":1,"root":"a"})"));
                                 }},
                      CachedIcon{"Truncated",
                                 [](const fs::path& icon) {
                                     (void)files::write(icon, std::string_view(png(12, 5)).substr(0, 40));
                                 }}),
    [](const auto& row) { return row.param.name; });

// Icons too large for any panel, served by the server and committed: each is refused before its pixels are
// decoded, and the run's icons together stay within the cache's budget. A refused icon is skipped like an
// unreadable one; the list stays committed and loading still ends, at this start and the next.
struct IconSizes {
    std::string name;
    std::vector<App> apps;
    // The names expected at the second start, in list order.
    std::vector<std::string> loaded;
    friend void PrintTo(const IconSizes& row, std::ostream* out) { *out << row.name; }
};

class IconSizeRow : public PromotionSync, public ::testing::WithParamInterface<IconSizes> {};

TEST_P(IconSizeRow, OnlyIconsWithinTheBoundsLoad) {
    serve("1", GetParam().apps);
    runStart();
    EXPECT_EQ(device.committedNames().size(), GetParam().apps.size()) << "the list is committed all the same";
    auto app = start();
    app->run();
    EXPECT_TRUE(MoreApps::isLoadingDone());
    EXPECT_EQ(app->loadedNames(), GetParam().loaded);
    // Adds up all loaded icons because the budget applies to the run as a whole; single icons
    // within the side limit could still exceed it together.
    std::size_t pixels = 0;
    for (const auto& record : MoreApps::getLoadedImages())
        pixels += static_cast<std::size_t>(record->icon->width() * record->icon->height());
    EXPECT_LE(pixels, MoreApps::kMaxIconPixels);
}

constexpr int kSide = MoreApps::kMaxIconSide;

// Gives "big0.png", "big1.png" and so on, each a square of the greatest side allowed.
std::vector<App> largest(int count) {
    std::vector<App> list;
    for (int i = 0; i < count; ++i)
        list.push_back({"big" + std::to_string(i) + ".png", kSide, kSide});
    return list;
}

std::vector<std::string> namesOf(const std::vector<App>& apps) {
    std::vector<std::string> names;
    for (const App& app : apps)
        names.push_back(app.name);
    return names;
}

// The side limit is inclusive and applies to width and height separately: a strip of kSide + 1 by
// 4 is refused despite its small area. A refused icon uses up none of the budget, so "b.png" still
// loads after one that is 16 times the largest square.
INSTANTIATE_TEST_SUITE_P(
    Sizes, IconSizeRow,
    ::testing::Values(
        IconSizes{"TheLargestSide", {{"a.png", kSide, kSide}, {"b.png", 10, kSide}}, {"a.png", "b.png"}},
        IconSizes{
            "ASideTooLong",
            {{"a.png", 10, 5}, {"wide.png", kSide + 1, 4}, {"tall.png", 4, kSide + 1}, {"d.png", 12, 5}},
            {"a.png", "d.png"}},
        IconSizes{"FarTooLarge", {{"huge.png", 4 * kSide, 4 * kSide}, {"b.png", 10, 5}}, {"b.png"}},
        // Eight of the largest fill the budget: the ninth, and whatever follows it, are left out.
        IconSizes{"OverTheBudget",
                  [] {
                      // Ten apps are committed and eight load. The small one has only 50 pixels,
                      // but the eight squares before it leave no room at all.
                      auto list = largest(9);
                      list.push_back({"small.png", 10, 5});
                      return list;
                  }(),
                  namesOf(largest(8))}),
    [](const auto& row) { return row.param.name; });

TEST_F(PromotionSync, EachStartRemovesTheRetiredStorage) {
    serve("1", kFourApps);
    const fs::path retiredStore = Stores(device.storage).fileOf("MoreApps").value();
    ASSERT_TRUE(files::write(retiredStore, std::string_view("{}")));
    // Two levels deep, so the folder only disappears if it is removed with everything in it.
    ASSERT_TRUE(files::write(device.storage / "MoreApps" / "old" / "icon.png", std::string_view("x")));
    runStart();
    EXPECT_FALSE(files::exists(retiredStore));
    EXPECT_FALSE(files::exists(device.storage / "MoreApps"));
    EXPECT_EQ(device.version(), 1.0) << "the synchronisation goes on";
    // This time there is nothing left to remove, which must not disturb the start either.
    runStart();
    EXPECT_FALSE(files::exists(device.storage / "MoreApps"));
}

} // namespace
