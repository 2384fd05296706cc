/*
 * Plays one promotion clip over the page grid and gives the grid its scene name back afterwards. A
 * display starts in show, which looks up the tile's row, keeps its link and starts the loader; the
 * loader's callbacks lead on to the clip and its close button, or to the end. A tile without a
 * row, a failed load and a tap on the close button all finish in destroy. The static fields hold
 * the one display under way, and a set loader or clip marks it.
 */
#include "monetisation/AnimatedMoreApps.h"

#include "app/AnimController.h"
#include "app/AssetLoader.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "platform/settings/Settings.h"

using orvane::EventType;

std::shared_ptr<AssetLoader> AnimatedMoreApps::m_assetLoader;
std::string AnimatedMoreApps::m_moreAppName;
std::string AnimatedMoreApps::m_navigateURL;
std::shared_ptr<orvane::Clip> AnimatedMoreApps::m_moreAppClip;
std::shared_ptr<orvane::DisplayObject> AnimatedMoreApps::m_closeMC;
orvane::Listener AnimatedMoreApps::s_navigateListener;
orvane::Listener AnimatedMoreApps::s_closeListener;

// Unlike destroy, this leaves the scene name alone and takes nothing off the stage: it unloads the
// loader and drops the references.
void AnimatedMoreApps::resetState() {
    if (m_assetLoader)
        m_assetLoader->unloadLoader();
    m_assetLoader.reset();
    m_moreAppName.clear();
    m_navigateURL.clear();
    m_moreAppClip.reset();
    m_closeMC.reset();
    s_navigateListener = {};
    s_closeListener = {};
}

void AnimatedMoreApps::show(const std::string& moreAppName) {
    if (m_assetLoader || m_moreAppClip)
        destroy();
    // Set after the earlier display is ended, because destroy writes "SelectionScreen" here.
    Global::_currentScene = "AnimatedMoreApps";
    m_moreAppName = moreAppName;

    const auto& tiles = orvane::Services::current().settings->promotionTiles;
    const auto row = tiles.find(moreAppName);
    if (row == tiles.end()) {
        // No clip to play: the grid must not stay locked.
        destroy();
        return;
    }
    m_navigateURL = row->second.linkFor(Global::platform);
    m_assetLoader = std::make_shared<AssetLoader>();
    m_assetLoader->load(
        row->second.clipFile, [](const AssetLoader::Notice& notice) { onLoadSuccess(notice.rootClip()); },
        [](const AssetLoader::FailureNotice&) { onLoadFailed(); });
}

void AnimatedMoreApps::onLoadSuccess(const std::shared_ptr<orvane::Clip>& file) {
    orvane::Stage& stage = *Global::_stage;
    s_navigateListener = orvane::Listener([](orvane::Event& event) { navigate(event); });
    auto clip = file ? std::dynamic_pointer_cast<orvane::Clip>(
                           Utilities::getDisplayObjectFromAsset(*file, "clip", 1, s_navigateListener, &stage))
                     : nullptr;
    auto closeButton = file ? file->getChildPtrByName("closeBtn") : nullptr;
    if (!clip || !closeButton) {
        // A file without its two children cannot be closed: it counts as one that failed to decode.
        if (clip)
            clip->removeFromParent();
        onLoadFailed();
        return;
    }
    // closeButtonFrame reads this field, so it must be set before the frame script is added below.
    m_moreAppClip = clip;
    Utilities::placing(*clip, Global::stageCenterX, Global::stageCenterY);
    AnimController::getInstance().fastForward(clip, {}, {}, 1, 1, 0);
    stage.setChildIndex(*clip, stage.numChildren() - 1);
    orvane::log::line("AnimatedMoreApps stage children " + std::to_string(stage.numChildren()) +
                      ", clip index " + std::to_string(stage.getChildIndex(*clip)));

    s_closeListener = orvane::Listener([](orvane::Event& event) { destroy(&event); });
    m_closeMC = Utilities::getDisplayObjectFromAsset(*file, "closeBtn", 0.1, s_closeListener, &stage);
    // On a stage 1000 wide, a button 100 wide and 100 high goes to x 921 and y 75.
    Utilities::placing(*m_closeMC, Global::_width - 0.79 * m_closeMC->width(), 0.75 * m_closeMC->height());
    m_closeMC->setVisible(false);
    clip->addFrameScript(closeButtonFrame(), [] {
        if (m_closeMC)
            m_closeMC->setVisible(true);
    });
}

// Integer division: 100 and 101 frames both give 51, and a single frame gives 1. Needs
// m_moreAppClip to be set.
int AnimatedMoreApps::closeButtonFrame() {
    return m_moreAppClip->totalFrames() / 2 + 1;
}

void AnimatedMoreApps::onLoadFailed() {
    destroy();
}

// The promotion is not ended by the tap; without a URL opener only the log line is written.
void AnimatedMoreApps::navigate(orvane::Event& event) {
    const auto* target = event.target();
    orvane::log::line("AnimatedMoreApps navigate " + (target ? target->name() : std::string()));
    if (auto* opener = orvane::Services::current().urlOpener)
        opener->open(m_navigateURL, "_self");
}

// Each part is tested before it is released, so this works while the clip is still loading, after
// a failed load and when called twice.
void AnimatedMoreApps::destroy(orvane::Event*) {
    Global::_currentScene = "SelectionScreen";
    if (m_assetLoader) {
        m_assetLoader->unloadLoader();
        m_assetLoader.reset();
    }
    if (m_moreAppClip) {
        // The script comes off while the clip is still held, since the frame number is worked out
        // from it.
        m_moreAppClip->addFrameScript(closeButtonFrame(), nullptr);
        AnimController::getInstance().stopClip(*m_moreAppClip);
        m_moreAppClip->removeListener(EventType::Tap, s_navigateListener);
        m_moreAppClip->removeFromParent();
        m_moreAppClip.reset();
    }
    if (m_closeMC) {
        m_closeMC->removeListener(EventType::Tap, s_closeListener);
        m_closeMC->removeFromParent();
        m_closeMC.reset();
    }
}
