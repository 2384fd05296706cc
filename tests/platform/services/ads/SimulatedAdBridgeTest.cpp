/*
 * Runs the simulated advert bridge on a clock that the tests move by hand, with a presenter that
 * merely lists what is on screen. A load is answered 1000 ms later through notices, which the
 * listeners write into heard. User actions are played by calling the callbacks that the bridge
 * gave the presenter. Strips and screens belong to the bridge's side, so their disappearance from
 * the lists shows that the bridge let go of them.
 */
#include "platform/services/ads/SimulatedAdBridge.h"

#include "platform/services/common/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace orvane::services;

namespace {

// Keeps what the simulated network puts on screen, and the controls a user would tap.
class ScriptedAdPresenter : public AdPresenter {
public:
    // Adds itself to the owner's list on construction and removes itself on destruction, so the
    // list holds exactly the living strips. The presenter must therefore outlive them.
    struct Strip : AdStrip {
        explicit Strip(ScriptedAdPresenter& p) : owner(p) { owner.strips.push_back(this); }
        ~Strip() override { std::erase(owner.strips, this); }
        void setVisible(bool value) override { visible = value; }
        ScriptedAdPresenter& owner;
        bool visible = false;
        std::function<void()> tap;
    };
    struct Screen : AdScreen {
        explicit Screen(ScriptedAdPresenter& p) : owner(p) { owner.screens.push_back(this); }
        ~Screen() override { std::erase(owner.screens, this); }
        void setCountdown(int seconds) override { countdown = seconds; }
        ScriptedAdPresenter& owner;
        // Stays -1 on an interstitial, which has no countdown, so that 0 can mean a countdown that
        // has run out.
        int countdown = -1;
        // Calling this only tells the bridge about the tap. The screen stays in the list until its
        // owner destroys it.
        std::function<void()> close;
    };

    std::unique_ptr<AdStrip> addBanner(VerticalPlacement, HorizontalPlacement,
                                       std::function<void()> onTap) override {
        auto strip = std::make_unique<Strip>(*this);
        strip->tap = std::move(onTap);
        return strip;
    }
    std::unique_ptr<AdScreen> addInterstitial(std::function<void()> onClose) override {
        auto screen = std::make_unique<Screen>(*this);
        screen->close = std::move(onClose);
        return screen;
    }
    // The countdown starts at the full length; later values arrive through setCountdown.
    std::unique_ptr<AdScreen> addRewardedVideo(int seconds, std::function<void()> onClose) override {
        auto screen = std::make_unique<Screen>(*this);
        screen->countdown = seconds;
        screen->close = std::move(onClose);
        return screen;
    }

    // Plain pointers, owned by whoever received the unique_ptr. An entry must not be used after
    // its strip or screen is gone.
    std::vector<Strip*> strips;
    std::vector<Screen*> screens;
};

class SimulatedAdsTest : public ::testing::Test {
protected:
    SimulatedAdOptions options() const {
        SimulatedAdOptions o;
        o.loadDelayMs = 1000;
        o.rewardSeconds = 3;
        return o;
    }

    // Works for banners, interstitials and rewarded videos alike, as each has loaded and error
    // notices. The name is copied into the listeners because they outlive this call.
    template <typename Ad> void listen(Ad& ad, const std::string& who) {
        ad.loaded.add([this, who] { heard.push_back(who + " loaded"); });
        ad.error.add([this, who](const AdError& e) { heard.push_back(who + " error " + e.message); });
    }

    // The scheduler and the presenter are fixture members, so they outlive the bridge and adverts
    // that a test body creates as locals.
    ManualScheduler scheduler;
    ScriptedAdPresenter presenter;
    std::vector<std::string> heard;
};

TEST_F(SimulatedAdsTest, LoadsAnswerAfterTheDelayAndOnlyForTheNewestLoadOfALiveAdvert) {
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, options());
    auto interstitial = bridge.createInterstitial();
    auto rewarded = bridge.createRewardedVideo();
    auto banner = bridge.createBannerView();
    listen(*interstitial, "interstitial");
    listen(*rewarded, "rewarded");
    listen(*banner, "banner");

    interstitial->load({});
    scheduler.advance(500);
    interstitial->load({}); // a reload before the first answer: one answer, for the reload
    rewarded->load({});
    banner->load({});
    banner->destroy();
    // The clock now stands at 1499 ms. The first interstitial load would have answered at 1000, so
    // the silence shows that the reload replaced it. One more millisecond reaches 1500, when both
    // loads made at 500 are due; the destroyed banner says nothing.
    scheduler.advance(999);
    EXPECT_TRUE(heard.empty());
    scheduler.advance(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));
    EXPECT_TRUE(interstitial->isLoaded());

    heard.clear();
    rewarded->load({});
    rewarded.reset(); // dropped by the app: nothing arrives
    // Goes far past the 1000 ms delay, so a notice still pending for the dropped advert would have
    // arrived.
    scheduler.advance(5000);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SimulatedAdsTest, FailingLoadsSendTheErrorNotice) {
    auto o = options();
    o.failLoads = true;
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, o);
    auto interstitial = bridge.createInterstitial();
    listen(*interstitial, "interstitial");
    interstitial->load({});
    scheduler.advance(1000);
    EXPECT_EQ(heard, std::vector<std::string>{"interstitial error No fill"});
    EXPECT_FALSE(interstitial->isLoaded());
}

TEST_F(SimulatedAdsTest, BannerShowsOnlyWhenAskedAndLoadedAndLeavesTheScreenWhenDestroyed) {
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, options());
    auto banner = bridge.createBannerView();
    banner->closed.add([this] { heard.push_back("closed"); });
    banner->load({});
    // Asking before the load has finished isn't lost: the strip exists but is hidden, and it
    // appears when the load succeeds.
    banner->show();
    ASSERT_EQ(presenter.strips.size(), 1u);
    EXPECT_FALSE(presenter.strips[0]->visible);
    scheduler.advance(1000);
    EXPECT_TRUE(presenter.strips[0]->visible);
    banner->hide();
    EXPECT_FALSE(presenter.strips[0]->visible);
    // A banner isn't spent by being shown, so it can return after hide without another load.
    banner->show();
    presenter.strips[0]->tap();
    // The closed notice follows the tap through the scheduler, so the clock has to move before it
    // is checked.
    scheduler.advance(500);
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
    banner->destroy();
    EXPECT_TRUE(presenter.strips.empty());
}

TEST_F(SimulatedAdsTest, InterstitialShowsFullScreenUntilClosedAndIsSpentAfterwards) {
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, options());
    auto ad = bridge.createInterstitial();
    ad->dismissed.add([this] { heard.push_back("dismissed"); });
    ad->show();
    EXPECT_TRUE(presenter.screens.empty()) << "nothing to show before a load";
    ad->load({});
    scheduler.advance(1000);
    ad->show();
    ASSERT_EQ(presenter.screens.size(), 1u);
    EXPECT_FALSE(ad->isLoaded());
    // The running callback is stored inside the screen, so destroying the screen here would
    // destroy the callback during its own call. The removal waits for the scheduler instead.
    presenter.screens[0]->close();
    EXPECT_EQ(presenter.screens.size(), 1u) << "the screen goes later, not inside its own tap";
    scheduler.runDue();
    EXPECT_TRUE(presenter.screens.empty());
    EXPECT_EQ(heard, std::vector<std::string>{"dismissed"});
}

TEST_F(SimulatedAdsTest, RewardedVideoRewardsOnlyWhenTheCountdownEnds) {
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, options());
    auto ad = bridge.createRewardedVideo();
    ad->reward.add([this](const Reward&) { heard.push_back("reward"); });
    ad->dismissed.add([this] { heard.push_back("dismissed"); });

    // Closed early: no reward.
    ad->load({});
    scheduler.advance(1000);
    ad->show();
    // Two of the three seconds pass, leaving 1 on the countdown. The 5000 ms after the close more
    // than cover the remaining second, so a countdown that kept running would have added a reward.
    scheduler.advance(2000);
    EXPECT_EQ(presenter.screens.at(0)->countdown, 1);
    presenter.screens[0]->close();
    scheduler.advance(5000);
    EXPECT_EQ(heard, std::vector<std::string>{"dismissed"});

    // Watched to the end: the reward while the video is up, the dismissal on close.
    heard.clear();
    ad->load({});
    scheduler.advance(1000);
    ad->show();
    scheduler.advance(3000);
    // Index 0 is the second video's screen, as the first has left the list. It stays up at 0 until
    // the user closes it.
    EXPECT_EQ(presenter.screens.at(0)->countdown, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"reward"});
    presenter.screens[0]->close();
    scheduler.runDue();
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "dismissed"}));
}

TEST_F(SimulatedAdsTest, InitialisedComesLaterAndOnce) {
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter, options());
    int initialised = 0;
    bridge.initialised.add([&] { ++initialised; });
    bridge.setUp(AdPlatform::AdMob, "app");
    bridge.initialise();
    // A second call before the first answer must not lead to a second notice.
    bridge.initialise();
    EXPECT_EQ(initialised, 0);
    scheduler.advance(1000);
    EXPECT_EQ(initialised, 1);
}

} // namespace
