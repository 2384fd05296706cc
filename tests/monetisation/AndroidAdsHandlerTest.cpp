/*
 * Drives the advertising controller through the app's hooks and screens over a scripted ad bridge,
 * then reads the bridge's call log and its advert objects to see what was asked for. A test builds
 * a Monetised, has the network report its initialisation and ends a consent step, which creates
 * the three adverts, and then fires loads, errors, dismissals or rewards by hand. The order
 * counts: a consent step before the initialisation creates nothing, and a loaded banner becomes
 * visible at a grid build. The cooldown flag and the locks of the tiles are static, so the tests
 * set them once the harness stands.
 */
#include "monetisation/AndroidAdsHandler.h"

#include "app/SupportedPlatforms.h"
#include "game/Vantrel.h"
#include "platform/display/TextField.h"
#include "tests/monetisation/MonetisationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace monetisationtest;
using services::PlayServicesResult;

namespace {

// Calls made through this reach the handler directly, so a test can ask for an advert without
// leaving a page or tapping a tile.
AndroidAdsHandler& controller() {
    return AndroidAdsHandler::getInstance();
}

// Whether the toast "No Video Available" is on the stage.
bool noVideoToast(AppHarness& app) {
    // Several objects may carry this name, so a hidden one, one with another text or one that is
    // no text field is passed over and the search goes on.
    for (DisplayObject* field : app.findAllNamed("txtrest"))
        if (auto* text = dynamic_cast<TextField*>(field);
            text && text->visible() && text->text() == "No Video Available")
            return true;
    return false;
}

// The lock over a grid tile: the object at the tile's own place that is not the tile.
DisplayObject* lockOver(int index) {
    // The grid must be built first, and at() throws for an index beyond the tiles.
    const DisplayObject& tile = *SelectionScreen::m_vantrelArray.at(static_cast<std::size_t>(index));
    for (int i = 0; i < SelectionScreen::m_scrollClip->numChildren(); ++i) {
        DisplayObject* child = SelectionScreen::m_scrollClip->childPtrAt(i).get();
        // The coordinates are floating-point, so they are compared with a tolerance: an object
        // 0.005 away from the tile counts as its lock, one 0.02 away does not.
        if (child != &tile && std::abs(child->x() - tile.x()) < 0.01 &&
            std::abs(child->y() - tile.y()) < 0.01)
            return child;
    }
    // Null means that the tile wears no lock, an answer the reward test relies on as much as on a
    // found one.
    return nullptr;
}

// Opens the first page from the built grid and leaves it again, through the game's own exit.
void visitAPage(Monetised& m) {
    // Needs a built grid whose first tile is unlocked. A failed ASSERT in here leaves only this
    // helper, and the calling test runs on.
    m.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    ASSERT_NE(Vantrel::Instance, nullptr);
    m.app->frames(3);
    Vantrel::Instance->goback();
    // The exit takes time before the grid stands again; with this wait a caller can visit another
    // page or tap the home button straight away.
    m.app->wait(600);
    ASSERT_TRUE(SelectionScreen::isBuilt());
}

} // namespace

// The log is compared as a whole, so the order is checked too: the request configuration is set
// before the network is set up and initialised.
TEST(InitializeAds, SetsUpAChildDirectedNetworkFromTheSettingsAndRequestsNoAdvert) {
    Monetised m([](AppHarness& app) {
        app.settings.adAppId = "ca-app-pub-1111111111111111~2222222222";
        app.settings.adRequestConfiguration.maxAdContentRating = "PG";
    });
    ASSERT_TRUE(m.ads().configuration.has_value());
    EXPECT_TRUE(m.ads().configuration->tagForChildDirectedTreatment);
    EXPECT_TRUE(m.ads().configuration->tagForUnderAgeOfConsent);
    EXPECT_EQ(m.ads().configuration->maxAdContentRating, services::MaxAdContentRating::PG);
    EXPECT_EQ(m.ads().calls,
              (std::vector<std::string>{"setRequestConfiguration", "buildDefaultAdRequest",
                                        "setUp ca-app-pub-1111111111111111~2222222222", "initialise"}));
    EXPECT_EQ(m.ads().platform, services::AdPlatform::AdMob);
    EXPECT_EQ(m.app->playServices.checks, 1);
    // No initialisation is reported and no consent step ends here, so time alone must not create
    // an advert.
    m.app->wait(5000);
    EXPECT_TRUE(m.ads().banners.empty());
    EXPECT_TRUE(m.ads().interstitials.empty());
    EXPECT_TRUE(m.ads().rewardedVideos.empty());
}

struct Support {
    const char* name;
    bool supported, platformSupported;
    // The complete bridge log expected after the start-up, empty when the set-up stops before its
    // first call.
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const Support& c, std::ostream* out) {
    *out << c.name;
}

class BridgeSupport : public ::testing::TestWithParam<Support> {};

TEST_P(BridgeSupport, WithoutItNoAdvertEverLoadsAndThePlayServicesAreStillChecked) {
    Monetised m([](AppHarness& app) {
        // Scripted before the boot because the set-up runs during it; a later change would come
        // after the calls checked below.
        app.ads.supported = GetParam().supported;
        app.ads.platformSupported = GetParam().platformSupported;
        app.playServices.result = PlayServicesResult::ServiceVersionUpdateRequired;
    });
    // An unsupported bridge stops the set-up before any call, while an unsupported AdMob stops it
    // after the default request is built and before setUp.
    EXPECT_EQ(m.ads().calls, GetParam().calls);
    EXPECT_EQ(m.app->playServices.dialogs,
              std::vector<PlayServicesResult>{PlayServicesResult::ServiceVersionUpdateRequired});
    // Even a reported initialisation followed by a consent step must leave the lists empty.
    m.adsReady();
    EXPECT_TRUE(m.ads().rewardedVideos.empty());
    EXPECT_TRUE(m.ads().banners.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BridgeSupport,
                         ::testing::Values(Support{"BridgeUnsupported", false, true, {}},
                                           Support{"AdMobUnsupported",
                                                   true,
                                                   false,
                                                   {"setRequestConfiguration", "buildDefaultAdRequest"}}),
                         [](const auto& row) { return std::string(row.param.name); });

struct PlayServicesCase {
    const char* name;
    PlayServicesResult result;
    // Whether the recovery dialog is expected. An error alone does not decide it: ServiceMissing
    // raises one and ServiceInvalid does not.
    bool dialog;
};

void PrintTo(const PlayServicesCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayServicesCheck : public ::testing::TestWithParam<PlayServicesCase> {};

TEST_P(PlayServicesCheck, ShowsTheRecoveryDialogOnlyForAnErrorTheUserCanResolve) {
    const auto [name, result, dialog] = GetParam();
    Monetised m([result](AppHarness& app) { app.playServices.result = result; });
    EXPECT_EQ(m.app->playServices.checks, 1);
    EXPECT_EQ(m.app->playServices.dialogs.size(), dialog ? 1u : 0u);
    // The set-up goes on either way.
    EXPECT_EQ(m.ads().calls.back(), "initialise");
}

INSTANTIATE_TEST_SUITE_P(
    Results, PlayServicesCheck,
    ::testing::Values(PlayServicesCase{"Success", PlayServicesResult::Success, false},
                      PlayServicesCase{"ServiceMissing", PlayServicesResult::ServiceMissing, true},
                      PlayServicesCase{"ServiceInvalid", PlayServicesResult::ServiceInvalid, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LoadAllAds, LoadsOnlyOnceTheNetworkIsInitialisedAndThenReplacesAllThree) {
    Monetised m;
    // This step ends too early and is dropped, so the initialisation that follows it finds nothing
    // to load.
    m.endConsentStep();
    m.ads().fireInitialised();
    EXPECT_TRUE(m.ads().rewardedVideos.empty()) << "a load before the initialisation is not kept for later";

    // Drops the set-up calls of the start, so that the comparison below sees the loading alone.
    m.ads().calls.clear();
    m.endConsentStep();
    const Settings& settings = m.app->settings;
    // Each advert gets its unit id before its load, and the banner also its size and placement.
    // The order rewarded, banner, interstitial is part of the check.
    EXPECT_EQ(
        m.ads().calls,
        (std::vector<std::string>{
            "rewarded#1 create", "rewarded#1 setAdUnitId " + settings.rewardedUnitId, "rewarded#1 load",
            "banner#1 create", "banner#1 setAdUnitId " + settings.bannerUnitId, "banner#1 setAdaptiveSize",
            "banner#1 setPlacement", "banner#1 load", "interstitial#1 create",
            "interstitial#1 setAdUnitId " + settings.interstitialUnitId, "interstitial#1 load"}));
    EXPECT_EQ(m.ads().lastBanner().placement,
              std::make_pair(services::VerticalPlacement::Bottom, services::HorizontalPlacement::Center));
    EXPECT_EQ(m.ads().lastRewardedVideo().lastRequest, services::AdRequest{});

    // A further step replaces all three. The bridge keeps the old objects at index 0, so their
    // destroyed marks can still be read.
    m.endConsentStep();
    EXPECT_TRUE(m.ads().rewardedVideos[0]->destroyed);
    EXPECT_TRUE(m.ads().banners[0]->destroyed);
    EXPECT_TRUE(m.ads().interstitials[0]->destroyed);
    EXPECT_EQ(m.ads().lastInterstitial().loads, 1);
    // A destroyed advert sends nothing more.
    EXPECT_FALSE(m.ads().interstitials[0]->fireLoaded());
}

TEST(Banner, ShowsFromTheGridBuildAfterItsLoadAndItsFlagOutlivesAReplacement) {
    Monetised m;
    m.adsReady();
    m.showGrid();
    EXPECT_EQ(m.ads().lastBanner().shows, 0) << "the first grid build comes before any banner";

    m.ads().lastBanner().fireLoaded();
    EXPECT_FALSE(m.ads().lastBanner().visible)
        << "a banner loaded while the grid is up waits for the next build";
    // The home button takes the grid down and hides the banner, which makes the next showGrid() a
    // new build.
    m.app->tap(*SelectionScreen::m_homeButton);
    EXPECT_EQ(m.ads().lastBanner().hides, 1);
    m.showGrid();
    EXPECT_TRUE(m.ads().lastBanner().visible);

    // A replacement takes the shown banner away; the new view shows at the next build, loaded or not.
    m.endConsentStep();
    EXPECT_FALSE(m.ads().banners[0]->visible);
    EXPECT_FALSE(m.ads().lastBanner().visible);
    m.app->tap(*SelectionScreen::m_homeButton);
    m.showGrid();
    // This second view has never fired a load. It shows because the flag set by the first banner's
    // load survived the replacement.
    EXPECT_TRUE(m.ads().banners[1]->visible);

    // An error clears the flag: the next build shows nothing.
    m.ads().lastBanner().fireError({3, "No fill"});
    m.app->tap(*SelectionScreen::m_homeButton);
    m.showGrid();
    // The one show dates from the build before the error; the build after it added none.
    EXPECT_EQ(m.ads().lastBanner().shows, 1);

    // The user coming back from the banner reloads the same view.
    m.ads().lastBanner().fireClosed();
    // One load from the creation and one from the return; the view count below proves that no
    // third view was made.
    EXPECT_EQ(m.ads().lastBanner().loads, 2);
    EXPECT_EQ(m.ads().banners.size(), 2u);
}

TEST(Banner, StaysOverAPageAndHidesBeforeAnyBannerDoNothing) {
    Monetised m;
    m.app->tap(0, 0);
    m.showGrid();
    m.app->tap(*SelectionScreen::m_homeButton); // no banner yet: nothing to hide
    m.adsReady();
    m.ads().lastBanner().fireLoaded();
    m.showGrid();
    m.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    ASSERT_NE(Vantrel::Instance, nullptr);
    // Opening a page leaves the banner up, unlike the home button, which hides it.
    EXPECT_TRUE(m.ads().lastBanner().visible);
    EXPECT_EQ(m.ads().lastBanner().hides, 0);
}

TEST(Interstitial, FollowsLeavingAPageAndComesAtMostOncePerCooldownCountedFromTheShow) {
    Monetised m;
    m.adsReady();
    // The reference holds for the whole test, because a dismissal reloads this same object and no
    // consent step replaces it.
    services::ScriptedInterstitialAd& ad = m.ads().lastInterstitial();
    ad.fireLoaded();
    std::int64_t requestedAt = 0;
    // Wraps the hook to note the time of the request itself. Reading the clock after visitAPage()
    // would be late by its 600 ms wait.
    AppHooks::get().showInterstitialAD = [&] {
        requestedAt = m.app->now();
        controller().showInterstitialAD();
    };
    m.showGrid();
    visitAPage(m);
    ASSERT_EQ(ad.shows, 1);
    const std::int64_t shownAt = requestedAt;
    EXPECT_TRUE(AndroidAdsHandler::addDelay);

    // Dismissed, it loads again; a page left within the cooldown shows nothing and does not restart it.
    ad.fireDismissed();
    EXPECT_EQ(ad.loads, 2);
    ad.fireLoaded();
    // Together with the page visits this stays below 90 s, so the second exit falls inside the
    // cooldown.
    m.app->wait(60000);
    visitAPage(m);
    EXPECT_EQ(ad.shows, 1);
    // The cooldown is 90 s from the show: nothing just before it ends, the next show just after.
    constexpr std::int64_t kCooldownMs = 90000;
    // With a show at 10000 ms the cooldown ends at 100000: this wait stops at 99950, where a
    // request must fail, and the next 100 ms lead to 100050, where one must succeed.
    m.app->wait(static_cast<double>(shownAt + kCooldownMs - m.app->now()) - 50);
    controller().showInterstitialAD();
    EXPECT_EQ(ad.shows, 1);
    m.app->wait(100);
    EXPECT_FALSE(AndroidAdsHandler::addDelay);
    controller().showInterstitialAD();
    EXPECT_EQ(ad.shows, 2);
}

// Each value names the one condition that is broken while the test leaves the others met.
enum class Blocker { NotLoaded, BridgeUnsupported, Cooldown, LoadedQueryFalse };

void PrintTo(Blocker blocker, std::ostream* out) {
    // Indexed by the enumerator's value, so the names must keep the order of the enum and a new
    // enumerator needs its name at the same position.
    const char* const names[] = {"NotLoaded", "BridgeUnsupported", "Cooldown", "LoadedQueryFalse"};
    *out << names[static_cast<int>(blocker)];
}

std::string blockerName(const ::testing::TestParamInfo<Blocker>& row) {
    return ::testing::PrintToString(row.param);
}

class InterstitialCondition : public ::testing::TestWithParam<Blocker> {};

TEST_P(InterstitialCondition, AnyOneFailingShowsNothing) {
    Monetised m;
    m.adsReady();
    services::ScriptedInterstitialAd& ad = m.ads().lastInterstitial();
    switch (GetParam()) {
    case Blocker::NotLoaded:
        ad.loadedAnswer = true; // the bridge's answer alone is not enough
        break;
    case Blocker::BridgeUnsupported:
        ad.fireLoaded();
        m.ads().supported = false;
        break;
    case Blocker::Cooldown:
        ad.fireLoaded();
        // Set by hand without a show, so no timer runs that would clear it and the pending count
        // checked below stays zero.
        AndroidAdsHandler::addDelay = true;
        break;
    case Blocker::LoadedQueryFalse:
        // Shown once; the cooldown has passed but the reload has not loaded.
        ad.fireLoaded();
        controller().showInterstitialAD();
        ad.fireDismissed();
        // Goes 100 ms past the cooldown, so that neither its flag nor its timer can be what stops
        // the next request.
        m.app->wait(90000 + 100);
        break;
    }
    // Taken after the preparation, since LoadedQueryFalse has already shown the advert once: its
    // count must stay at 1, that of the others at 0.
    const int shows = ad.shows;
    controller().showInterstitialAD();
    EXPECT_EQ(ad.shows, shows);
    // A refused request must not start a cooldown, which would leave a timer pending.
    EXPECT_EQ(m.app->runtime.timers().pendingCount(), 0u);
    EXPECT_FALSE(noVideoToast(*m.app));
}

INSTANTIATE_TEST_SUITE_P(Each, InterstitialCondition,
                         ::testing::Values(Blocker::NotLoaded, Blocker::BridgeUnsupported, Blocker::Cooldown,
                                           Blocker::LoadedQueryFalse),
                         blockerName);

TEST(Interstitial, LeavingAPageBeforeAnyAdvertLoadDoesNothing) {
    Monetised m;
    m.showGrid();
    visitAPage(m);
    EXPECT_TRUE(m.ads().interstitials.empty());
    // A cooldown started without a show would hold back the first real advert.
    EXPECT_FALSE(AndroidAdsHandler::addDelay);
}

// A locked tile: index 6 is the page "Vantrel_5".
struct LockedGrid : Monetised {
    LockedGrid() {
        // Locked before the grid is built, so that the build puts up the lock tapLock() looks for.
        // The base has booted the app by now.
        SelectionScreen::m_isFree[6] = false;
        showGrid();
    }
    void tapLock() {
        DisplayObject* lock = lockOver(6);
        ASSERT_NE(lock, nullptr);
        app->tap(*lock);
    }
};

TEST(Rewarded, WithoutALoadedVideoTheToastSlidesInAndTheTileStaysLocked) {
    LockedGrid g;
    // Creates the video and asks for its load, but no load is reported, so the tap finds nothing
    // to show.
    g.adsReady();
    g.tapLock();
    EXPECT_EQ(g.ads().lastRewardedVideo().shows, 0);
    ASSERT_TRUE(noVideoToast(*g.app));
    g.app->wait(1500);
    EXPECT_FALSE(SelectionScreen::m_isFree[6]);
    EXPECT_EQ(Vantrel::Instance, nullptr);
}

TEST(Rewarded, TheRewardUnlocksTheTileAndOpensItsPage) {
    LockedGrid g;
    g.adsReady();
    services::ScriptedRewardedVideoAd& video = g.ads().lastRewardedVideo();
    video.fireLoaded();
    g.tapLock();
    EXPECT_EQ(video.shows, 1);
    EXPECT_FALSE(noVideoToast(*g.app));
    EXPECT_EQ(Vantrel::Instance, nullptr) << "nothing opens before the reward";

    // The reward alone unlocks the tile and opens the page, before the video is dismissed; the
    // dismissal then only starts the reload.
    video.fireReward({"reward", 1});
    EXPECT_TRUE(SelectionScreen::m_isFree[6]);
    ASSERT_NE(Vantrel::Instance, nullptr);
    // Tile index and page number differ by one here: index 6 opens page 5.
    EXPECT_EQ(Vantrel::Instance->pageNumber(), 5);
    EXPECT_EQ(g.app->scene(), "GameScreen");
    video.fireDismissed();
    EXPECT_EQ(video.loads, 2);

    // Back on the grid the tile wears no lock.
    Vantrel::Instance->goback();
    g.app->wait(600);
    ASSERT_TRUE(SelectionScreen::isBuilt());
    EXPECT_EQ(lockOver(6), nullptr);
}

TEST(Rewarded, AShownVideoIsSpentUntilItsReloadHasLoaded) {
    LockedGrid g;
    g.adsReady();
    services::ScriptedRewardedVideoAd& video = g.ads().lastRewardedVideo();
    video.fireLoaded();
    g.tapLock();
    video.fireDismissed(); // closed early: no reward
    EXPECT_FALSE(SelectionScreen::m_isFree[6]);

    g.tapLock();
    // The second tap comes before the reload has loaded, so the count stays at 1 and the toast
    // shows; after the next fireLoaded() a tap brings it to 2.
    EXPECT_EQ(video.shows, 1);
    EXPECT_TRUE(noVideoToast(*g.app));
    video.fireLoaded();
    g.tapLock();
    EXPECT_EQ(video.shows, 2);
}

TEST(OtherTargets, NoAdvertEverLoadsAndTheRewardedRequestOnlyShowsTheToast) {
    Monetised m([](AppHarness&) {
        // Replaces the start-up hook, so that the platform is already another one when the handler
        // decides whether to set anything up.
        AppHooks::get().initializeAds = [] {
            Global::platform = std::string(SupportedPlatforms::IOS);
            controller().initializeAds();
        };
    });
    EXPECT_TRUE(m.ads().calls.empty());
    EXPECT_EQ(m.app->playServices.checks, 0);
    m.adsReady();
    EXPECT_TRUE(m.ads().calls.empty());

    m.showGrid();
    visitAPage(m);
    m.app->tap(*SelectionScreen::m_homeButton);
    // Asked directly, as no tile is locked in this test. The toast is the only effect: no bridge
    // call and no cooldown.
    controller().showRewardAD(6, "Vantrel_5");
    EXPECT_TRUE(noVideoToast(*m.app));
    EXPECT_TRUE(m.ads().calls.empty());
    EXPECT_FALSE(AndroidAdsHandler::addDelay);
}

TEST(LateConsentStep, WhileAPageIsLeftTakesTheOverlayAwayAndReplacesTheAdverts) {
    Monetised m;
    // Reported before the consent flow, so that the dismissal's own step already creates the first
    // set of adverts.
    m.ads().fireInitialised();
    m.flowWithLoadedForm(ConsentStatus::Required);
    m.consent().fireFormDismissed(ConsentStatus::Obtained); // the reload is pending from here
    m.ads().lastBanner().fireLoaded();
    m.showGrid();
    m.app->tap(*SelectionScreen::m_vantrelArray.at(0));
    ASSERT_NE(Vantrel::Instance, nullptr);
    ASSERT_TRUE(m.ads().banners[0]->visible);

    // The page is being left while the form's reload is unanswered, so the event that follows
    // arrives with the overlay up and no grid standing.
    Vantrel::Instance->goback();
    ASSERT_TRUE(m.overlayUp());
    m.consent().fireFormLoaded(); // the reloaded form, not shown with the answer given
    EXPECT_EQ(m.consent().formShows, 1);
    EXPECT_FALSE(m.overlayUp());
    EXPECT_FALSE(m.ads().banners[0]->visible);
    EXPECT_EQ(m.ads().banners.size(), 2u);
    EXPECT_EQ(m.ads().rewardedVideos.size(), 2u);
    EXPECT_EQ(m.ads().interstitials.size(), 2u);

    // The grid comes back with the new banner shown.
    m.app->wait(600);
    ASSERT_TRUE(SelectionScreen::isBuilt());
    // Shown by the rebuilt grid without a load of its own, as the flag from the first banner still
    // stands.
    EXPECT_TRUE(m.ads().banners[1]->visible);
    EXPECT_FALSE(m.overlayUp());
}
