#pragma once

#include "platform/time/Subscription.h"

namespace orvane {
class KeyEvent;
} // namespace orvane

// The app's answer to the platform's Back key and to being sent to the background and brought back, on the
// Android and Amazon targets: the Back key walks back through the screens by the scene register and quits
// from the splash and home screens; the background silences the app and pauses its music. Static members
// only; on other targets nothing is registered and the platform's own defaults apply.
class AndroidHandler {
public:
    AndroidHandler() = delete;

    // Registers the three handlers on the application object for the rest of the run (start-up step 4).
    static void init();
    // Unregisters them (the app's shutdown).
    static void resetState();

private:
    static void onMinimize();
    static void onMaximize();
    static void onBack(orvane::KeyEvent& event);

    static orvane::Subscription s_minimize;
    static orvane::Subscription s_maximize;
    static orvane::Subscription s_back;
};
