#pragma once

#include <memory>
#include <string>

class AssetLoader;
namespace orvane {
class DisplayObject;
} // namespace orvane

// The first screen of a run: the logo animation played once, frame by frame, at the full stage height;
// its last frame hands over to the home screen. Static members only.
class SplashScreen {
public:
    SplashScreen() = delete;

    // Sets the scene and starts loading the logo file "AppLogo".
    static void show();
    // The teardown before quitting: drops a pending load and takes the logo away, whatever exists yet.
    static void exitApp();
    // Back to the state before the first display (the app's shutdown): every reference and flag let go.
    static void resetState();

    // The logo file's load, until the logo has played.
    static std::shared_ptr<AssetLoader> m_assetLoader;
    // The logo clip on the stage while it plays.
    static std::shared_ptr<orvane::DisplayObject> m_logoMc;

private:
    static void onLoadSuccess(const std::shared_ptr<orvane::DisplayObject>& root);
    static void onLoadFailed(std::string why);
    static void destroy();
    static void unloadAll();
};
