#pragma once

#include "platform/events/Listener.h"

#include <memory>
#include <string>

class AssetLoader;
namespace orvane {
class Clip;
class DisplayObject;
class Event;
} // namespace orvane

// The page grid's promotion tiles: a tap on "MoreApp_1".."MoreApp_4" plays that tile's packaged promotion
// clip once over the grid at the full stage height. A tap on the clip opens the promoted app's store page;
// the close button, shown from half-way through the clip, ends the promotion. While a promotion is under
// way the scene register reads "AnimatedMoreApps", so the grid beneath takes no taps. At most one
// promotion clip exists at a time. Static members only.
class AnimatedMoreApps {
public:
    AnimatedMoreApps() = delete;

    // Starts the promotion of a tile, ending one still under way first.
    static void show(const std::string& moreAppName);
    // Ends the promotion in whatever state it is: the close button and the Back key.
    static void destroy(orvane::Event* event = nullptr);
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    static std::shared_ptr<AssetLoader> m_assetLoader;
    static std::string m_moreAppName;
    static std::string m_navigateURL;
    static std::shared_ptr<orvane::Clip> m_moreAppClip;
    static std::shared_ptr<orvane::DisplayObject> m_closeMC;

private:
    static void onLoadSuccess(const std::shared_ptr<orvane::Clip>& file);
    static void onLoadFailed();
    static void navigate(orvane::Event& event);
    // The frame at which the close button shows: half-way through the clip, counted from 1.
    static int closeButtonFrame();

    static orvane::Listener s_navigateListener;
    static orvane::Listener s_closeListener;
};
