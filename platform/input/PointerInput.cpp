/*
 * Sends pointer events to whatever the stage's hit test finds, keeping one state per pointer id:
 * what it is over, what it was pressed on, and its last position. A press, move or release stores
 * its state first, then lets updateOver() send any Out and Over, and then sends its own event.
 * Handlers may call back into this class, which is why the state is settled before the first event
 * goes out.
 */
#include "platform/input/PointerInput.h"

#include "platform/display/Stage.h"

namespace orvane {

PointerInput::PointerInput(Stage& stage) : m_stage(stage) {}

namespace {

void send(DisplayObject& target, EventType type, double x, double y, int pointerId) {
    PointerEvent event(type, x, y, pointerId);
    target.dispatchEvent(event);
}

} // namespace

PointerInput::Ref PointerInput::ref(const std::shared_ptr<DisplayObject>& object) const {
    if (object.get() == &m_stage)
        return {{}, true};
    return {object, false};
}

// An object destroyed in the meantime comes back as null, so it gets no Out and cannot match a
// release for a Tap.
std::shared_ptr<DisplayObject> PointerInput::lock(const Ref& r) const {
    if (r.isStage)
        return m_stage.self();
    return r.weak.lock();
}

void PointerInput::updateOver(PointerState& state, const std::shared_ptr<DisplayObject>& target, double x,
                              double y, int pointerId) {
    auto previous = lock(state.over);
    if (previous == target)
        return;
    // Stored before the events go out: a handler may cancel this pointer, which erases `state`, so
    // it is not used after this line.
    state.over = ref(target);
    if (previous)
        send(*previous, EventType::PointerOut, x, y, pointerId);
    if (target)
        send(*target, EventType::PointerOver, x, y, pointerId);
}

void PointerInput::press(double x, double y, int pointerId) {
    auto target = m_stage.hitTarget({x, y});
    PointerState& state = m_pointers[pointerId];
    state.x = x, state.y = y;
    state.down = true;
    state.pressed = ref(target);
    updateOver(m_pointers[pointerId], target, x, y, pointerId);
    send(*target, EventType::PointerDown, x, y, pointerId);
}

void PointerInput::move(double x, double y, int pointerId) {
    auto target = m_stage.hitTarget({x, y});
    PointerState& state = m_pointers[pointerId];
    state.x = x, state.y = y;
    updateOver(state, target, x, y, pointerId);
    send(*target, EventType::PointerMove, x, y, pointerId);
}

void PointerInput::release(double x, double y, int pointerId) {
    auto target = m_stage.hitTarget({x, y});
    PointerState& state = m_pointers[pointerId];
    bool wasDown = state.down;
    auto pressed = lock(state.pressed);
    state.down = false;
    state.pressed = {};
    state.x = x, state.y = y;
    updateOver(state, target, x, y, pointerId);
    send(*target, EventType::PointerUp, x, y, pointerId);
    // A press on one object released over another makes no Tap, nor does a release that had no
    // press.
    if (wasDown && pressed == target)
        send(*target, EventType::Tap, x, y, pointerId);
    // A lifted finger is over nothing.
    if (!isDown(pointerId))
        cancel(pointerId);
}

void PointerInput::cancel(int pointerId) {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end())
        return;
    auto over = lock(it->second.over);
    double x = it->second.x, y = it->second.y;
    // Erased before the Out is sent, so a handler finds the pointer already gone and a second
    // cancel does nothing.
    m_pointers.erase(it);
    if (over)
        send(*over, EventType::PointerOut, x, y, pointerId);
}

bool PointerInput::isDown(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.down;
}

} // namespace orvane
