// The home screen's promotion panel through the harness: layout, shared icons, link rules, the page view.
#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Main.h"
#include "monetisation/DynamicMoreApps.h"
#include "monetisation/MoreApps.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"
#include "screens/HomeScreen.h"
#include "screens/ParentalLock.h"
#include "tests/harness/AppHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One committed promotion entry; its icon is a PNG of `width` x `height`.
struct Promoted {
    // Serves as the end of the download link and as the icon's file name on the device, so it must
    // differ between entries.
    std::string name;
    std::string type = "appstore";
    std::string clickLink;
    // Kept as text, as it stands in the stored record, so that a test can also supply something
    // that is no number.
    std::string scale = "0.2";
    // Half as wide as high: an icon drawn 200 high must come out 100 wide.
    int width = 50;
    int height = 100;
};

constexpr const char* kVersionUrl =
    "https://promo.orvane.example/versionInfo/Orvanecoloring-NewMoreapps_Android.txt";

// With boot off, the caller can fill storage, set replies and replace hooks before anything in the
// app reads them; it must then call boot() itself.
HarnessOptions unbooted(int width = 1280, int height = 720) {
    HarnessOptions options;
    options.width = width;
    options.height = height;
    options.boot = false;
    return options;
}

// The home screen with a committed promotion list on the device, shown once its icons have loaded.
struct PanelHome {
    AppHarness app;

    // Order matters: the records, the icon files, the version reply and the hooks are all in place
    // before boot(), and the home screen is shown only once loading is done. A stage height other
    // than 1000 changes the sizes the layout tests expect.
    explicit PanelHome(const std::vector<Promoted>& promoted, int height = 1000)
        : app(unbooted(1600, height)) {
        StoreRecords data;
        for (const Promoted& entry : promoted) {
            data.push_back({{"downloadLink", "https://promo.orvane.example/icons/" + entry.name},
                            {"name", entry.name},
                            {"type", entry.type},
                            {"scale", entry.scale},
                            {"autoplay", "false"},
                            {"clickLink", entry.clickLink}});
            // A picture in one colour, encoded for real, so that the app decodes it and takes the
            // aspect from its pixel size.
            const auto png = encodePng(PixelBuffer(entry.width, entry.height, 0xff22aa66)).value();
            // Written under the same name as in the record, so the icon is already on the device
            // when the app boots.
            EXPECT_TRUE(app.storage().write("DynamicMoreApps/" + entry.name, png));
        }
        Store& store = app.store("DynamicMoreApps");
        // Equal to the "1" that the version address answers below, so the stored list counts as
        // current.
        store.set("versionNumber", 1.0);
        store.set("Data", data);
        app.http.setReply(kVersionUrl, ScriptedHttp::Reply::text("1"));

        AppHooks& hooks = AppHooks::get();
        hooks.showSplashScreen = nullptr;
        // Stands in for the consent flow and takes the loading screen away at once, so no consent
        // has to be given in the test.
        hooks.startConsentFlow = [] { Main::getInstance().RemoveLoadingScreen(); };
        app.boot();
        // The panel is built from the loaded images, so showing the home screen earlier could give
        // it an incomplete list.
        EXPECT_TRUE(app.runUntil([] { return MoreApps::isLoadingDone(); }));
        showHome();
    }

    // Also used for a second display within a test, after HomeScreen::exitApp().
    void showHome() {
        HomeScreen::show();
        EXPECT_TRUE(app.runUntil([] { return HomeScreen::m_dynamicMoreApps != nullptr; }));
    }

    // Looks up the current panel on each call, so a reference taken before a second display still
    // means the first one. The cast throws if the home screen holds another type.
    DynamicMoreApps& panel() { return dynamic_cast<DynamicMoreApps&>(*HomeScreen::m_dynamicMoreApps); }
    // Goes through the shared records and not the panel, so it also reaches an icon that the panel
    // left out. The index follows the order of the promotion list.
    Clip& icon(std::size_t k) { return *MoreApps::getLoadedImages().at(k)->icon; }
    // The view created last. At least one must exist, as back() on an empty list is undefined.
    services::ScriptedWebView& webView() { return *app.webViews.views.back(); }
    // Types the right sum on the parental gate's keypad.
    void answerGate() {
        // Key names indexed by digit, so the order must stay zero to nine.
        static constexpr const char* keys[] = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
        const int sum = static_cast<int>(ParentalLock::m_number1 + ParentalLock::m_number2);
        // Two digits are always typed, tens first: 13 taps "one" and "three", 7 taps "zero" and
        // "seven". This holds for sums from 0 to 99; a larger one would index past the key table.
        for (const int digit : {sum / 10, sum % 10}) {
            app.tap(*ParentalLock::m_parentalLock->getChildByName(keys[digit]));
            app.frames(2);
        }
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& call : app.urlOpener.calls)
            urls.push_back(call.url);
        return urls;
    }
};

// Entry i gets "icon<i>.png" and a link ending in "app<i>", so a test can tell from the opened
// address which icon answered. Scale and picture size keep their defaults, 0.2 and 50 by 100.
std::vector<Promoted> apps(int count, const std::string& type = "appstore") {
    std::vector<Promoted> list;
    for (int i = 0; i < count; ++i)
        list.push_back(
            {"icon" + std::to_string(i) + ".png", type, "https://store.example/app" + std::to_string(i)});
    return list;
}

class PanelLayout : public ::testing::TestWithParam<int> {};

// The expected places are computed from the header's real height, so the test holds whatever size
// the header picture has.
TEST_P(PanelLayout, IconsStandInOneColumnBelowTheHeaderAtTheirScale) {
    const int n = GetParam();
    PanelHome home(apps(n));
    DynamicMoreApps& panel = home.panel();
    const double H = 1000;
    ASSERT_NE(panel.m_bg, nullptr);
    ASSERT_NE(panel.m_ads, nullptr);
    EXPECT_NEAR(panel.m_bg->height(), H, 0.01);
    // The strip's x is its middle, so half its width is added to reach the right edge, which must
    // be the stage width of 1600.
    EXPECT_NEAR(panel.m_bg->x() + panel.m_bg->width() / 2, 1600, 0.01)
        << "the strip ends at the stage's right edge";
    EXPECT_NEAR(panel.m_ads->width(), panel.m_bg->width(), 0.01);
    EXPECT_DOUBLE_EQ(panel.m_ads->y(), 0);

    const double header = panel.m_ads->height();
    ASSERT_EQ(MoreApps::getLoadedImages().size(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Rect bounds = home.icon(static_cast<std::size_t>(k)).bounds(nullptr);
        // 0.2 of 1000 gives a height of 200, and the 50 by 100 picture then gives a width of 100,
        // which is 0.1 of the stage height.
        EXPECT_NEAR(bounds.height, 0.2 * H, 0.01) << "scale 0.2 of the stage height";
        EXPECT_NEAR(bounds.width, 0.1 * H, 0.01) << "the width follows the picture's aspect";
        EXPECT_NEAR(bounds.x + bounds.width / 2, panel.m_bg->x(), 0.01);
        // The first centre lies H / 2n below the header, taken from the full height, while the
        // steps between centres share only what the header leaves. With n = 2 and a header of 100,
        // say, the centres are 100 + 250 = 350 and 350 + 450 = 800.
        EXPECT_NEAR(bounds.y + bounds.height / 2, header + H / (2 * n) + k * (H - header) / n, 0.01)
            << "icon " << k;
    }
}

// With one icon only the first offset counts; two and four also check the step.
INSTANTIATE_TEST_SUITE_P(Counts, PanelLayout, ::testing::Values(1, 2, 4));

// A hostile or broken scale on the middle of three icons. A usable one is bounded to the icon's own place in
// the strip (its width, and the distance between icon centres); one that is not a positive number leaves the
// icon out. Either way the other icons keep their size and the play button beside the strip still plays.
struct ScaleCase {
    std::string scale;
    bool shown;
    // Prints the scale in quotes, so that the empty one can be seen in a failure message.
    friend void PrintTo(const ScaleCase& row, std::ostream* out) {
        *out << ::testing::PrintToString(row.scale);
    }
};

class HostileScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(HostileScale, KeepsTheIconInItsPlaceOrLeavesItOut) {
    auto list = apps(3);
    list[1].scale = GetParam().scale;
    PanelHome home(list);
    DynamicMoreApps& panel = home.panel();
    const double H = 1000;
    const double header = panel.m_ads->height();
    const Rect strip = panel.m_bg->bounds(nullptr);
    // The neighbours have the default scale and must come out 200 high, whatever the middle record
    // says.
    for (const std::size_t k : {0u, 2u})
        EXPECT_NEAR(home.icon(k).bounds(nullptr).height, 0.2 * H, 0.01) << "icon " << k;

    // The record and its icon exist even when the panel leaves the icon out; then the icon merely
    // has no parent and no tap listener.
    Clip& icon = home.icon(1);
    if (GetParam().shown) {
        EXPECT_EQ(icon.parent(), &panel);
        const Rect bounds = icon.bounds(nullptr);
        EXPECT_GE(bounds.x, strip.x - 0.01);
        EXPECT_LE(bounds.right(), strip.right() + 0.01);
        // A third of the height below the header is the distance between the centres of three
        // icons. With a header of 100 that is 300, while a scale of 50 would ask for 50000.
        EXPECT_LE(bounds.height, (H - header) / 3 + 0.01);
        // The layout formula for n = 3 and k = 1: an icon that was cut down in size still keeps
        // its centre.
        EXPECT_NEAR(bounds.y + bounds.height / 2, header + H / 6 + (H - header) / 3, 0.01);
    } else {
        EXPECT_EQ(icon.parent(), nullptr);
        EXPECT_FALSE(icon.hasListener(EventType::Tap));
    }

    // An oversized icon reaching over the button would catch this tap and open its link instead of
    // starting play.
    home.app.tap(*home.app.findNamed("playBtn"));
    EXPECT_TRUE(home.app.runUntil([&] { return home.app.scene() == "SelectionScreen"; }));
    EXPECT_THAT(home.opened(), IsEmpty()) << "the tap on play reached play, not an icon";
}

// 1e30 fits a float and 1e300 only a double; both are finite and so get bounded. 1e400 exceeds
// even a double. "inf" and "nan" are accepted by the usual number parsers, so a check that the
// text parses would not be enough to refuse them.
INSTANTIATE_TEST_SUITE_P(Scales, HostileScale,
                         ::testing::Values(ScaleCase{"0.3", true}, ScaleCase{"50", true},
                                           ScaleCase{"1e30", true}, ScaleCase{"1e300", true},
                                           ScaleCase{"0", false}, ScaleCase{"-0.2", false},
                                           ScaleCase{"", false}, ScaleCase{"big", false},
                                           ScaleCase{"inf", false}, ScaleCase{"nan", false},
                                           ScaleCase{"1e400", false}));

TEST(Panel, ASecondHomeDisplayTakesOverTheSameIconsAndItsOwnHandlers) {
    PanelHome home(apps(2));
    // Holding the first panel keeps its memory in use, so the second cannot be created at the same
    // address and the comparison of the two pointers means something.
    auto firstPanel = HomeScreen::m_dynamicMoreApps;
    const auto records = MoreApps::getLoadedImages();
    // A copy, because the second panel puts its own handler into the same record.
    const Listener firstHandler = records[0]->clickFunction;
    const auto firstView = home.app.webViews.views.back();

    // Ends the first display. The view is still readable afterwards through the pointer held
    // above.
    HomeScreen::exitApp();
    EXPECT_TRUE(firstView->disposed) << "the first panel's page view went with it";
    home.showHome();
    auto secondPanel = HomeScreen::m_dynamicMoreApps;
    ASSERT_NE(secondPanel, firstPanel);
    EXPECT_EQ(home.panel().m_appsData, records) << "the same records";
    for (const auto& record : records)
        EXPECT_EQ(record->icon->parent(), secondPanel.get());
    EXPECT_FALSE(records[0]->clickFunction == firstHandler);

    // If the first panel's handler were still attached to the shared icon, the address would be
    // listed twice and the exact match would fail.
    home.app.tap(home.icon(0));
    EXPECT_THAT(home.opened(), ElementsAre("https://store.example/app0"))
        << "one handler, the second panel's";
}

// What a tap on an "appstore" icon does on each target.
struct StoreLinkCase {
    std::string platform;
    bool opensAtOnce;
    friend void PrintTo(const StoreLinkCase& row, std::ostream* out) { *out << row.platform; }
};

class StoreLinks : public ::testing::TestWithParam<StoreLinkCase> {};

// The platform is set after the panel has been built, so the choice between opening and gating has
// to be made at the tap.
TEST_P(StoreLinks, OpenAtOnceOrBehindTheParentalGate) {
    PanelHome home(apps(1));
    Global::platform = GetParam().platform;
    // Leaves only the sounds of the tap itself: none where the link opens at once, the button
    // sound where the gate comes up.
    home.app.audio.clearCalls();
    home.app.tap(home.icon(0));
    home.app.frames(2);
    if (GetParam().opensAtOnce) {
        EXPECT_THAT(home.opened(), ElementsAre("https://store.example/app0"));
        EXPECT_THAT(home.app.audio.soundsPlayed(), IsEmpty());
    } else {
        EXPECT_THAT(home.opened(), IsEmpty()) << "nothing opens before the gate's right answer";
        EXPECT_THAT(home.app.audio.soundsPlayed(), ElementsAre("Sounds/setting button.mp3"));
        EXPECT_EQ(home.app.scene(), "ParentalLock");
        home.answerGate();
        EXPECT_THAT(home.opened(), ElementsAre("https://store.example/app0"));
        // The right answer both opens the link and returns to the home screen.
        EXPECT_EQ(home.app.scene(), "HomeScreen");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StoreLinks,
                         ::testing::Values(StoreLinkCase{"ANDROID", true}, StoreLinkCase{"AMAZON", true},
                                           StoreLinkCase{"IOS", false}),
                         [](const auto& row) { return row.param.platform; });

// The middle icon stays an "appstore" one, so the loads must list the first and third links only.
TEST(Panel, HtmlIconsLoadTheirPagesAtOnceAndShowTheLastOverTheWholeStage) {
    auto list = apps(3);
    list[0].type = "html";
    list[0].clickLink = "https://promo.orvane.example/pages/one.html";
    list[2].type = "html";
    list[2].clickLink = "https://promo.orvane.example/pages/two.html";
    PanelHome home(list);
    auto& view = home.webView();
    EXPECT_EQ(view.parent, Global::_stage.get());
    // One view takes both loads, in list order and before any tap, so the page of the last "html"
    // icon is the one it ends up with.
    EXPECT_THAT(view.loads, ElementsAre(list[0].clickLink, list[2].clickLink));
    // An empty viewport is how the view is hidden: the page is loaded but takes no room.
    EXPECT_EQ(view.viewport(), (Rect{0, 0, 0, 0}));

    // Tapping the first icon only enlarges the view; the scene stays the home screen and no
    // address goes to the URL opener.
    home.app.tap(home.icon(0));
    EXPECT_EQ(view.viewport(), (Rect{0, 0, 1600, 1000}));
    EXPECT_EQ(home.app.scene(), "HomeScreen");
    EXPECT_THAT(home.opened(), IsEmpty());
}

// A navigation that the shown page starts, by target: what opens and whether the page shows again.
struct NavigationCase {
    std::string name;
    std::string platform;
    std::string location;
    // What has been opened right after the navigation, before any answer to the gate; hence empty
    // for the gated row.
    std::vector<std::string> opened;
    // True for a full-stage viewport after the navigation, false for an empty one.
    bool shownAgain;
    // The parental gate comes up with "https://" + the target; its right answer opens it.
    bool gate = false;
    friend void PrintTo(const NavigationCase& row, std::ostream* out) { *out << row.name; }
};

class NavigationCatch : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationCatch, CancelsTheNavigationAndFollowsTheLinkRules) {
    auto list = apps(1, "html");
    list[0].clickLink = "https://promo.orvane.example/pages/one.html";
    PanelHome home(list);
    Global::platform = GetParam().platform;
    home.app.tap(home.icon(0));
    auto& view = home.webView();
    // The addresses in the rows are written for this prefix. With another one they would no longer
    // test the link rules, so the test stops here.
    ASSERT_EQ(home.app.settings.promoLinkPrefix(), "https://promo.");

    EXPECT_TRUE(view.fireLocationChanging(GetParam().location)) << "the navigation is cancelled";
    EXPECT_EQ(home.opened(), GetParam().opened);
    EXPECT_EQ(view.viewport(), GetParam().shownAgain ? (Rect{0, 0, 1600, 1000}) : (Rect{0, 0, 0, 0}));
    if (GetParam().gate) {
        EXPECT_EQ(home.app.scene(), "ParentalLock");
        home.answerGate();
        // The address is spelled out here and not in the row, so another gated row would need the
        // same target.
        EXPECT_THAT(home.opened(), ElementsAre("https://apps.apple.com/app/id1"));
        EXPECT_EQ(view.viewport(), (Rect{0, 0, 0, 0})) << "the page stays hidden after the gate";
    }

    // However it closed, a tap on the icon shows the page again.
    home.app.tap(home.icon(0));
    // After the gate this also shows that the home screen and its icon answer again.
    EXPECT_EQ(view.viewport(), (Rect{0, 0, 1600, 1000}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, NavigationCatch,
    ::testing::Values(
        NavigationCase{"AndroidStoreAddress",
                       "ANDROID",
                       "https://promo.play.google.com/store/apps/details?id=com.example.animals",
                       {"https://play.google.com/store/apps/details?id=com.example.animals"},
                       true},
        NavigationCase{"AndroidUpToAFurtherPrefix",
                       "ANDROID",
                       "https://promo.example.org/a?next=https://promo.example.org/b",
                       {"https://example.org/a?next="},
                       true},
        NavigationCase{"AmazonWithAColonUnchanged",
                       "AMAZON",
                       "https://promo.amzn://apps/android?p=com.example",
                       {"amzn://apps/android?p=com.example"},
                       true},
        NavigationCase{"AmazonSchemeWithoutItsColon",
                       "AMAZON",
                       "https://promo.amzn//apps/android?p=com.example",
                       {"amzn://apps/android?p=com.example"},
                       true},
        NavigationCase{"IosBehindTheGate", "IOS", "https://promo.apps.apple.com/app/id1", {}, false, true},
        NavigationCase{"BackClosesThePage", "ANDROID", "https://pages.example/back", {}, false},
        NavigationCase{"NoPrefixClosesThePage", "ANDROID", "https://elsewhere.example/offer", {}, false}),
    [](const auto& row) { return row.param.name; });

// Back over a shown page does not just close the page: it quits the app. One "appstore" and one
// "html" icon are used, so that the listeners of both kinds are checked.
TEST(Panel, TheBackKeyOverAShownPageQuitsDisposingOfThePageViewAndTheHandlers) {
    auto list = apps(2);
    list[1].type = "html";
    list[1].clickLink = "https://promo.orvane.example/pages/one.html";
    PanelHome home(list);
    auto& view = home.webView();
    home.app.tap(home.icon(1));
    EXPECT_EQ(home.app.scene(), "HomeScreen");
    home.app.back();
    EXPECT_TRUE(home.app.quit());
    EXPECT_TRUE(view.disposed);
    EXPECT_EQ(view.parent, nullptr);
    // The icons belong to the shared records and can still be queried after the panel has gone.
    EXPECT_FALSE(home.icon(0).hasListener(EventType::Tap));
    EXPECT_FALSE(home.icon(1).hasListener(EventType::Tap));
}

// Boots without a stored list, so the panel finds no loaded images and its two children are the
// background and the header.
TEST(Panel, NoRecordsGiveTheBackgroundAndTheHeaderOnly) {
    AppHarness app(unbooted());
    AppHooks::get().showSplashScreen = nullptr;
    app.boot();
    app.frames(1);
    DynamicMoreApps panel;
    EXPECT_EQ(panel.numChildren(), 2);
    // This panel was made by the test and not by the home screen, so the test has to tear it down
    // itself before it goes out of scope.
    panel.destroy();
}

} // namespace
