/*
 * Tests Toast, a short message that slides in from above the stage, stays for a while and fades
 * out. showToast puts a clip on top of the stage immediately, and tweens move it along the virtual
 * clock, so the tests step that clock and look at the clip between steps. The clip has four text
 * fields, of which one is shown, chosen by the device's first language. Toast takes its stage and
 * height from Global, which the fixture fills in.
 */
#include "app/Toast.h"

#include "ServicesFixture.h"
#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The order here is also the order of the results of shownFields.
const char* const kFields[] = {"txtcjk", "txtarab", "txtthai", "txtrest"};

// The names of the clip's visible text fields, with their texts.
std::vector<std::string> shownFields(const orvane::Container& clip) {
    std::vector<std::string> shown;
    for (const char* name : kFields) {
        // The cast gives null for a missing name or a child of another type, and such a field is
        // left out like a hidden one.
        auto* field = dynamic_cast<orvane::TextField*>(clip.getChildByName(name));
        if (field != nullptr && field->visible())
            shown.push_back(std::string(name) + ":" + field->text());
    }
    return shown;
}

// The stage of a 480 px high screen as the app's.
struct ToastTest : ServicesFixture {
    ToastTest() {
        Global::_stage = runtime.stagePtr();
        Global::_height = 480;
    }

    // Knows a toast by its txtrest child and returns the lowest one in the stacking order, or null
    // once none is left.
    orvane::Container* toastOnStage() {
        for (const auto& child : runtime.stage().children())
            if (auto* clip = dynamic_cast<orvane::Container*>(child.get());
                clip && clip->getChildByName("txtrest"))
                return clip;
        return nullptr;
    }
};

// Only Chinese and Thai have a field of their own in these cases; Japanese, Korean and Arabic use
// txtrest, and later preferences are ignored.
TEST_F(ToastTest, TheFourFieldRuleFollowsTheDevicesFirstLanguage) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"zh-CN"}, "txtcjk"},           {{"zh-TW"}, "txtcjk"},           {{"th-TH"}, "txtthai"},
        {{"ja-JP"}, "txtrest"},          {{"ar-EG"}, "txtrest"},          {{"ko-KR"}, "txtrest"},
        {{"en-US", "zh-CN"}, "txtrest"}, {{"fr-FR", "th-TH"}, "txtrest"},
    };
    for (const auto& [languages, field] : cases) {
        device.languages = languages;
        auto clip = std::dynamic_pointer_cast<orvane::Container>(EmbeddedAssets::make("ToastClip"));
        ASSERT_TRUE(clip);
        // A field shown by an earlier text is hidden again.
        clip->getChildByName("txtarab")->setVisible(true);
        Toast::setClipText(*clip, "Saved");
        EXPECT_EQ(shownFields(*clip), std::vector<std::string>{field + ":Saved"}) << languages.front();
    }
}

TEST_F(ToastTest, WaitsSlidesInIsOpaqueAtOneAndAHalfSecondsAndIsGoneAtSevenAndAHalf) {
    // Gives the toast something to lie above, so the check for being on top means something.
    auto below = std::make_shared<orvane::Sprite>();
    runtime.stage().addChild(below);
    // The test keeps no pointer to the toast, so it has to last through its schedule without help
    // from the caller.
    std::make_shared<Toast>()->showToast("No Video Available", 0, 800, 500);

    orvane::Container* clip = toastOnStage();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(runtime.stage().getChildIndex(*clip), runtime.stage().numChildren() - 1) << "not on top";
    // A tenth of the 480 high screen. The clip starts one height above the edge, at -48, and comes
    // to rest at 0.75 * 48 = 36. Its x is the middle of the two bounds: (0 + 800) / 2 = 400.
    EXPECT_NEAR(clip->height(), 48, 0.01);
    EXPECT_DOUBLE_EQ(clip->x(), 400);
    EXPECT_DOUBLE_EQ(clip->y(), -clip->height());
    EXPECT_EQ(clip->alpha(), 0);
    EXPECT_EQ(shownFields(*clip), std::vector<std::string>{"txtrest:No Video Available"});

    runUntil(490);
    EXPECT_EQ(clip->alpha(), 0) << "moved before its delay";
    EXPECT_DOUBLE_EQ(clip->y(), -clip->height());

    runUntil(1500);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1);
    EXPECT_NEAR(clip->y(), 0.75 * clip->height(), 1e-9);
    EXPECT_DOUBLE_EQ(clip->x(), 400);

    runUntil(4500);
    EXPECT_GT(clip->alpha(), 0);
    EXPECT_LT(clip->alpha(), 1);
    EXPECT_NE(toastOnStage(), nullptr);

    runUntil(7500);
    // Asks the stage again and leaves the raw pointer alone, since the clip may be destroyed once
    // it is removed.
    EXPECT_EQ(toastOnStage(), nullptr) << "still on the stage after its fade";
    EXPECT_EQ(runtime.tweener().count(), 0u);
}

// The delays differ by 2500 ms and so do the ends: the first is gone at 7500, the second at 10000.
// Both sit at (100 + 300) / 2 = 200.
TEST_F(ToastTest, TwoToastsOverlapAtOnePlaceEachOnItsOwnSchedule) {
    std::make_shared<Toast>()->showToast("first", 100, 300, 500);
    std::make_shared<Toast>()->showToast("second", 100, 300, 3000);
    ASSERT_EQ(runtime.stage().numChildren(), 2);
    // Shared pointers, so the first clip can still be asked for its parent after it has left the
    // stage.
    auto first = runtime.stage().childPtrAt(0);
    auto second = runtime.stage().childPtrAt(1);
    EXPECT_DOUBLE_EQ(first->x(), 200);
    EXPECT_DOUBLE_EQ(second->x(), 200);

    runUntil(1500);
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_EQ(second->alpha(), 0);
    runUntil(7500);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_GT(second->alpha(), 0);
    runUntil(10000);
    EXPECT_EQ(runtime.stage().numChildren(), 0);
}

} // namespace
