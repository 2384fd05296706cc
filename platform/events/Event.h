#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <utility>

namespace orvane {

class DisplayObject;

// What happened. Pointer, tick and key events are typed; app-wide notices are `Named` with a name.
enum class EventType : std::uint8_t {
    PointerDown, // a pointer pressed on the target
    PointerMove, // a pointer moved over the target
    PointerUp,   // a pointer released over the target
    PointerOut,  // a pointer left the target (or was released)
    PointerOver, // a pointer came onto the target
    Tap,         // press and release on the same target
    FrameTick,   // once per frame on every object that listens, after clips have stepped
    KeyDown,     // a key pressed (delivered to the stage)
    KeyUp,       // a key released (delivered to the stage)
    Swipe,       // a swipe gesture (delivered to the stage)
    Added,       // the object was put into a container
    Removed,     // the object was taken out of its container
    Named,       // a plain event known by its name, e.g. "LocalizedDataLoaded"
};

// Whether events of this type travel from the target up to the stage.
constexpr bool bubblesByDefault(EventType type) {
    switch (type) {
    case EventType::PointerDown:
    case EventType::PointerMove:
    case EventType::PointerUp:
    case EventType::PointerOut:
    case EventType::PointerOver:
    case EventType::Tap:
        return true;
    default:
        return false;
    }
}

// An event being delivered. Handlers take it by reference; subclasses carry the details.
class Event {
public:
    explicit Event(EventType type) : m_type(type), m_bubbles(bubblesByDefault(type)) {}
    // A named event (type Named), not bubbling.
    explicit Event(std::string name) : m_type(EventType::Named), m_name(std::move(name)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    EventType type() const { return m_type; }
    // The name of a Named event; empty otherwise.
    const std::string& name() const { return m_name; }
    bool bubbles() const { return m_bubbles; }
    void setBubbles(bool bubbles) { m_bubbles = bubbles; }

    // The object the event was aimed at, and the one whose handlers run now (null off the scene graph).
    DisplayObject* target() const { return m_target; }
    DisplayObject* currentTarget() const { return m_currentTarget; }

    // Ends delivery after the current object's handlers.
    void stopPropagation() { m_stopped = true; }
    bool propagationStopped() const { return m_stopped; }

    // Cancels the default action of a cancellable event (the Back key quitting the app).
    void preventDefault() {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool cancelable() const { return m_cancelable; }
    void setCancelable(bool cancelable) { m_cancelable = cancelable; }
    bool defaultPrevented() const { return m_defaultPrevented; }

    // This event as its concrete type; asserts it is one.
    template <typename T> T& as() {
        assert(dynamic_cast<T*>(this));
        return static_cast<T&>(*this);
    }

    // Set by the dispatcher while delivering.
    void setTarget(DisplayObject* target) { m_target = target; }
    void setCurrentTarget(DisplayObject* current) { m_currentTarget = current; }

private:
    EventType m_type;
    std::string m_name;
    bool m_bubbles = false;
    bool m_cancelable = false;
    bool m_defaultPrevented = false;
    bool m_stopped = false;
    DisplayObject* m_target = nullptr;
    DisplayObject* m_currentTarget = nullptr;
};

// A pointer press, move, release, over, out or tap.
class PointerEvent : public Event {
public:
    PointerEvent(EventType type, double stageX, double stageY, int pointerId)
        : Event(type), m_stageX(stageX), m_stageY(stageY), m_pointerId(pointerId) {}

    double stageX() const { return m_stageX; }
    double stageY() const { return m_stageY; }
    // The point in currentTarget's coordinates (updated as the event bubbles).
    double localX() const { return m_localX; }
    double localY() const { return m_localY; }
    void setLocal(double x, double y) { m_localX = x, m_localY = y; }
    // Which finger (0 for the mouse or the first touch).
    int pointerId() const { return m_pointerId; }

private:
    double m_stageX, m_stageY;
    double m_localX = 0, m_localY = 0;
    int m_pointerId;
};

// Keys the app reacts to.
enum class Key : std::uint8_t { Back, Menu, Other };

// A key press or release; KeyDown of Key::Back is cancellable (its default action quits the app).
class KeyEvent : public Event {
public:
    KeyEvent(EventType type, Key key) : Event(type), m_key(key) { setCancelable(true); }
    Key key() const { return m_key; }

private:
    Key m_key;
};

// A swipe: directions of +1, -1 or 0 (vertical +1 is downwards).
class SwipeEvent : public Event {
public:
    SwipeEvent(int directionX, int directionY)
        : Event(EventType::Swipe), m_dx(directionX), m_dy(directionY) {}
    int directionX() const { return m_dx; }
    int directionY() const { return m_dy; }

private:
    int m_dx, m_dy;
};

} // namespace orvane
