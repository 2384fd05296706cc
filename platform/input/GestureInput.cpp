#include "platform/input/GestureInput.h"

#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace orvane {

void GestureInput::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_recognizer.reset();
    m_origin.reset();
}

void GestureInput::press(double x, double y, int pointerId, std::int64_t ms) {
    if (!m_enabled || pointerId != 0)
        return;
    m_recognizer.press(x, y, ms);
    m_origin = m_stage.hitTarget({x, y});
}

void GestureInput::release(double x, double y, int pointerId, std::int64_t ms) {
    if (!m_enabled || pointerId != 0)
        return;
    const auto swipe = m_recognizer.release(x, y, ms);
    auto origin = m_origin.lock();
    m_origin.reset();
    if (!swipe)
        return;
    // An object taken off the stage during the touch can no longer pass the swipe up; the stage hears it.
    DisplayObject& target = origin && origin->stage() == &m_stage ? *origin : m_stage;
    SwipeEvent event(swipe->x, swipe->y);
    event.setBubbles(true);
    target.dispatchEvent(event);
}

void GestureInput::cancel(int pointerId) {
    if (pointerId != 0)
        return;
    m_recognizer.reset();
    m_origin.reset();
}

} // namespace orvane
