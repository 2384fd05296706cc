/*
 * Shows one of the given objects as the button's child, chosen as pointer events arrive. The
 * listeners set up in the constructor keep the pressed flag and call show(), which picks the
 * object for the new state. Hit testing goes to the hit state instead, whichever object is shown.
 */
#include "platform/display/Button.h"

#include "platform/display/HitTest.h"

namespace orvane {

Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
               std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : m_up(std::move(up)), m_over(std::move(over)), m_down(std::move(down)), m_hit(std::move(hit)) {
    setMouseChildren(false);
    m_onOver = Listener([this](Event&) { show(m_pressed ? ButtonState::Down : ButtonState::Over); });
    // A finger sliding off lets go of the button.
    m_onOut = Listener([this](Event&) {
        m_pressed = false;
        show(ButtonState::Up);
    });
    m_onDown = Listener([this](Event&) {
        m_pressed = true;
        show(ButtonState::Down);
    });
    m_onUp = Listener([this](Event&) {
        m_pressed = false;
        show(ButtonState::Over);
    });
    addListener(EventType::PointerOver, m_onOver);
    addListener(EventType::PointerOut, m_onOut);
    addListener(EventType::PointerDown, m_onDown);
    addListener(EventType::PointerUp, m_onUp);
    show(ButtonState::Up);
}

Button::~Button() = default;

DisplayObject* Button::shownState() const {
    return childAt(0);
}

void Button::show(ButtonState state) {
    m_state = state;
    DisplayObject* wanted = state == ButtonState::Down && m_down   ? m_down.get()
                            : state == ButtonState::Over && m_over ? m_over.get()
                                                                   : m_up.get();
    // Putting the same object back would send it Removed and Added events for nothing, for
    // instance on a press when no down state was given.
    if (numChildren() == 1 && childAt(0) == wanted)
        return;
    removeChildren();
    if (wanted)
        addChild(wanted == m_up.get() ? m_up : wanted == m_over.get() ? m_over : m_down);
}

Rect Button::contentBounds() const {
    return {};
}

bool Button::hitContent(Point local) const {
    const auto& hit = hitState();
    if (!hit)
        return false;
    // The hit state need not be a child, so its own matrix is undone here: with it placed at x 10,
    // a local x of 15 becomes 5.
    return coversLocal(*hit, hit->contentMatrix().inverted().map(local), false);
}

} // namespace orvane
