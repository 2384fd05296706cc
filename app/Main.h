#pragma once

#include "platform/display/Clip.h"

#include <memory>

// The single holder of the full-screen loading overlay. Never shown itself.
class Main : public orvane::Clip {
public:
    // The single Main, made on first use.
    static Main& getInstance();
    // Lets the instance and its overlay go (the app's shutdown); the next use makes a new one.
    static void resetState();

    // Adds a new loading overlay on top of the stage, unless one is shown already.
    void AddLoadingScreen();
    // Takes the shown overlay off the stage, whoever added it; does nothing when none is shown.
    void RemoveLoadingScreen();

    // The overlay shown at the moment, or null.
    std::shared_ptr<orvane::DisplayObject> loadingScreen;

private:
    Main() = default;
};
