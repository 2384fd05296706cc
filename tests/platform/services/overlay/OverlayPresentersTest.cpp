/*
 * Puts consent forms, permission prompts and simulated adverts on a real stage and checks who gets
 * the taps and the Back key. A filled sprite plays the app beneath and counts the taps that reach
 * it, so an unchanged count shows that a layer covered it. Showing a form, prompt or advert
 * through its presenter returns a handle, and the layer goes when that handle is reset, not when a
 * button is tapped. Buttons are found by object name and tapped through pointer input; Back goes
 * through the application object the layers share.
 */
#include "platform/services/overlay/OverlayPresenters.h"

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerInput.h"
#include "platform/services/ads/SimulatedAdBridge.h"
#include "platform/services/common/ManualScheduler.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::services;

namespace {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Something of the app beneath, which must not hear taps while an overlay is up.
        auto& app = stage.add<Sprite>();
        app.graphics().beginFill(0x00ff00);
        app.graphics().drawRect(0, 0, 1280, 720);
        app.graphics().endFill();
        appListener = app.on(EventType::Tap, [this](Event&) { ++appTaps; });
    }

    // The first object of this name anywhere on the stage.
    static DisplayObject* find(DisplayObject& object, const std::string& name) {
        // The object is tested before its children and the search goes depth first, so a parent
        // wins over a descendant of the same name.
        if (object.name() == name)
            return &object;
        if (auto container = dynamic_cast<Container*>(&object)) {
            for (const auto& child : container->children())
                if (auto found = find(*child, name))
                    return found;
        }
        return nullptr;
    }
    void tapAt(Point p) {
        PointerInput input(stage);
        input.press(p.x, p.y);
        input.release(p.x, p.y);
    }
    void tap(const std::string& name) {
        DisplayObject* object = find(stage, name);
        ASSERT_NE(object, nullptr) << name;
        // Bounds against nullptr are used as stage coordinates, so the middle can go straight to
        // tapAt: x 100 and width 40 give 120.
        Rect box = object->bounds(nullptr);
        tapAt({box.x + box.width / 2, box.y + box.height / 2});
    }

    Stage stage{1280, 720};
    Application application;
    // Built from the stage and the application, so it has to be declared after both.
    OverlayKit kit{stage, application, 1280, 720};
    Listener appListener;
    int appTaps = 0;
};

TEST_F(OverlayTest, ConsentFormAndPermissionPromptAnswerWithTheTappedButtonAndCoverTheApp) {
    OverlayConsentForm form(kit);
    std::vector<ConsentChoice> choices;
    auto shown = form.showForm([&](ConsentChoice c) { choices.push_back(c); });
    // A corner away from the buttons: the form has to swallow this tap as well.
    tapAt({5, 5});
    tap("Do not consent");
    tap("Consent");
    EXPECT_EQ(choices, (std::vector<ConsentChoice>{ConsentChoice::DoNotConsent, ConsentChoice::Consent}));
    EXPECT_EQ(appTaps, 0);
    shown.reset();
    EXPECT_EQ(find(stage, "consentForm"), nullptr);

    OverlayPermissionPrompt prompt(kit);
    std::vector<bool> answers;
    auto asking = prompt.ask("May we?", [&](bool allowed) { answers.push_back(allowed); });
    tap("Don't allow");
    tap("Allow");
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    asking.reset();
    // The same corner reaches the app once the prompt is gone, which shows that the zero above
    // came from the cover and not from a deaf sprite.
    tapAt({5, 5});
    EXPECT_EQ(appTaps, 1);
}

TEST_F(OverlayTest, SimulatedAdvertsShowOverTheAppAndCloseByTheirControls) {
    ManualScheduler scheduler;
    OverlayAdPresenter presenter(kit);
    SimulatedAdBridge bridge(scheduler.scheduler(), presenter);

    auto banner = bridge.createBannerView();
    banner->setPlacement(VerticalPlacement::Bottom, HorizontalPlacement::Center);
    banner->load({});
    banner->show();
    scheduler.advance(1000);
    DisplayObject* strip = find(stage, "testBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->visible());
    Rect box = strip->bounds(nullptr);
    // On the 1280 by 720 stage, Bottom means the strip ends at 720 and Center that its middle lies
    // at 1280 / 2 = 640.
    EXPECT_DOUBLE_EQ(box.bottom(), 720);
    EXPECT_DOUBLE_EQ(box.x + box.width / 2, 640);

    auto rewarded = bridge.createRewardedVideo();
    std::vector<std::string> heard;
    rewarded->reward.add([&](const Reward&) { heard.push_back("reward"); });
    rewarded->dismissed.add([&] { heard.push_back("dismissed"); });
    rewarded->load({});
    scheduler.advance(1000);
    rewarded->show();
    scheduler.advance(5000);
    auto texts = [&] {
        std::vector<std::string> found;
        // A named std::function, because the lambda has to call itself.
        std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
            if (auto t = dynamic_cast<TextField*>(&o))
                found.push_back(t->text());
            if (auto c = dynamic_cast<Container*>(&o))
                for (auto& child : c->children())
                    walk(*child);
        };
        walk(stage);
        return found;
    };
    // Kept in one vector because begin and end must come from the same one; each call of texts()
    // builds another.
    const auto shownTexts = texts();
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "Reward earned"), shownTexts.end());
    tap("close");
    scheduler.runDue();
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "dismissed"}));
    EXPECT_EQ(find(stage, "testAd"), nullptr);
    EXPECT_EQ(appTaps, 0);

    banner->destroy();
    EXPECT_EQ(find(stage, "testBanner"), nullptr);
}

// Each layer against the Back key: a full-screen one takes it (an advert runs its close, a form waits for
// its answer); the banner leaves it to the app; once the layer is gone the key is the app's again.
struct BackCase {
    const char* name;
    // A shared_ptr<void> holds layers of different types behind one kind of handle and still runs
    // the right deleter for each.
    std::function<std::shared_ptr<void>(OverlayKit&, int& closes)> show;
    bool takesBack;
    // An advert reports one close. A form takes the key and reports nothing, so it has 0 like the
    // banner, which does not take the key at all.
    int closesAfterBack;
};

TEST_F(OverlayTest, TheBackKeyBelongsToTheFullScreenLayerInFront) {
    // The presenters are temporaries that end with each lambda, so a layer has to live on without
    // the one that made it.
    const BackCase cases[] = {
        {"interstitial",
         [](OverlayKit& layers, int& closes) {
             return std::shared_ptr<void>(
                 OverlayAdPresenter(layers).addInterstitial([&closes] { ++closes; }));
         },
         true, 1},
        {"rewarded video",
         [](OverlayKit& layers, int& closes) {
             return std::shared_ptr<void>(
                 OverlayAdPresenter(layers).addRewardedVideo(5, [&closes] { ++closes; }));
         },
         true, 1},
        {"consent form",
         [](OverlayKit& layers, int& closes) {
             return std::shared_ptr<void>(
                 OverlayConsentForm(layers).showForm([&closes](ConsentChoice) { ++closes; }));
         },
         true, 0},
        {"permission prompt",
         [](OverlayKit& layers, int& closes) {
             return std::shared_ptr<void>(
                 OverlayPermissionPrompt(layers).ask("May we?", [&closes](bool) { ++closes; }));
         },
         true, 0},
        {"banner",
         [](OverlayKit& layers, int& closes) {
             return std::shared_ptr<void>(OverlayAdPresenter(layers).addBanner(
                 VerticalPlacement::Bottom, HorizontalPlacement::Center, [&closes] { ++closes; }));
         },
         false, 0},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        int closes = 0;
        auto shown = c.show(kit, closes);
        EXPECT_EQ(application.deliverBackToFront(), c.takesBack);
        EXPECT_EQ(closes, c.closesAfterBack);
        shown.reset();
        EXPECT_FALSE(application.deliverBackToFront()) << "the layer is gone; Back is the app's";
    }
}

TEST_F(OverlayTest, AFormOverAnAdvertTakesTheBackKeyWhileItIsUp) {
    int adCloses = 0;
    OverlayAdPresenter ads(kit);
    auto advert = ads.addInterstitial([&] { ++adCloses; });
    OverlayConsentForm form(kit);
    auto shown = form.showForm([](ConsentChoice) {});
    EXPECT_TRUE(application.deliverBackToFront());
    EXPECT_EQ(adCloses, 0);
    // Dropping the form puts the advert in front again, so the next Back runs its close: adCloses
    // goes from 0 to 1.
    shown.reset();
    EXPECT_TRUE(application.deliverBackToFront());
    EXPECT_EQ(adCloses, 1);
}

} // namespace
