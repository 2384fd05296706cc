/*
 * Wraps a key press or release in an event dispatched at the stage; a listener can veto a press's
 * default action.
 */
#include "platform/input/KeyInput.h"

#include "platform/display/Stage.h"

namespace orvane {

bool dispatchKeyDown(Stage& stage, Key key) {
    KeyEvent event(EventType::KeyDown, key);
    stage.dispatchEvent(event);
    return !event.defaultPrevented();
}

void dispatchKeyUp(Stage& stage, Key key) {
    KeyEvent event(EventType::KeyUp, key);
    stage.dispatchEvent(event);
}

} // namespace orvane
