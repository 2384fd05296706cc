#pragma once

#include "platform/display/Forward.h"
#include "platform/events/Event.h"

namespace orvane {

// Delivers a key press to the stage's KeyDown listeners. Returns true when the default action
// should run (no listener called preventDefault), e.g. the Back key quitting the app.
bool dispatchKeyDown(Stage& stage, Key key);
// Delivers a key release to the stage's KeyUp listeners.
void dispatchKeyUp(Stage& stage, Key key);

} // namespace orvane
