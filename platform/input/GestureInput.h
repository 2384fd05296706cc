#pragma once

#include "platform/display/Forward.h"
#include "platform/input/SwipeRecognizer.h"

#include <cstdint>
#include <memory>

namespace orvane {

// The gesture input mode. While it is on, a swipe of the primary touch (pointer 0) is delivered as a
// SwipeEvent to the object where the touch went down, then to each of its ancestors up to the stage, like
// a pointer event. It comes after that touch's release and tap, so a handler of the swipe has the last
// word. Pointer events arrive as they do with the mode off.
class GestureInput {
public:
    explicit GestureInput(Stage& stage) : m_stage(stage) {}

    // Switches the gesture mode on or off; a touch in progress when it changes makes no swipe.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // Called with every press and release, before or after the pointer events of the same input.
    void press(double x, double y, int pointerId, std::int64_t ms);
    void release(double x, double y, int pointerId, std::int64_t ms);
    // The touch was lost: no swipe comes from it.
    void cancel(int pointerId);

private:
    Stage& m_stage;
    SwipeRecognizer m_recognizer;
    std::weak_ptr<DisplayObject> m_origin;
    bool m_enabled = false;
};

} // namespace orvane
