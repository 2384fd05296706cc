#pragma once

#include "platform/display/Container.h"
#include "platform/events/Listener.h"

#include <cstdint>
#include <memory>

namespace orvane {

enum class ButtonState : std::uint8_t { Up, Over, Down };

// A button that shows its up, over or down state as the pointer moves over it and presses it.
// The hit state is never drawn: it is the area that takes the pointer. The button itself is the
// target of hits; its states are not.
class Button : public Container {
public:
    // A button; over and down default to up, hit defaults to up.
    explicit Button(std::shared_ptr<DisplayObject> up = nullptr,
                    std::shared_ptr<DisplayObject> over = nullptr,
                    std::shared_ptr<DisplayObject> down = nullptr,
                    std::shared_ptr<DisplayObject> hit = nullptr);
    ~Button() override;

    // The hit area in use (the up state when none was given).
    const std::shared_ptr<DisplayObject>& hitState() const { return m_hit ? m_hit : m_up; }

    ButtonState state() const { return m_state; }
    // The object shown now.
    DisplayObject* shownState() const;

    Rect contentBounds() const override;
    // Whether the hit state covers a point of own space.
    bool hitContent(Point local) const override;

private:
    void show(ButtonState state);

    std::shared_ptr<DisplayObject> m_up, m_over, m_down, m_hit;
    ButtonState m_state = ButtonState::Up;
    bool m_pressed = false;
    Listener m_onOver, m_onOut, m_onDown, m_onUp;
};

} // namespace orvane
