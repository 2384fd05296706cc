/*
 * Draws the shared pieces of the overlays straight into the containers it is given. A caller
 * starts with addLayer, fills that layer with panels, texts, a dialog or a close control, and
 * keeps the listeners and the Back key subscription it gets back. Positions are in the parent's
 * coordinates throughout, because shapes are drawn at their rect and the sprites themselves are
 * never moved.
 */
#include "platform/services/overlay/OverlayKit.h"

#include "platform/display/TextField.h"

#include <algorithm>

namespace orvane::services {

namespace {

constexpr const char* kFont = "Sans";

} // namespace

// Both the parent and the caller hold the layer, so dropping the returned pointer does not take it
// off the screen; it has to be removed from its parent, as OverlayLayer's destructor does.
std::shared_ptr<Sprite> OverlayKit::addLayer(Cover cover) const {
    auto layer = std::make_shared<Sprite>();
    layer->setName("serviceOverlay");
    if (cover == Cover::FullScreen) {
        layer->graphics().beginFill(0x000000, 0.6);
        layer->graphics().drawRect(0, 0, m_width, m_height);
        layer->graphics().endFill();
    }
    m_parent.addChild(layer);
    return layer;
}

Subscription OverlayKit::takeBackKey(std::function<void()> onBack) const {
    // The wrapper is a callable function even when onBack is empty, so the key is still taken and
    // pressing it does nothing.
    return m_application->takeBackKey([onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
}

Sprite& OverlayKit::addPanel(Container& parent, const Rect& rect, std::uint32_t rgb) {
    auto& panel = parent.add<Sprite>();
    // The corner is at most a quarter of the shorter side, so small panels keep straight edges: a
    // 278 by 64 button gets 16, a 640 by 400 card gets 24.
    double corner = std::min(24.0, std::min(rect.width, rect.height) / 4);
    panel.graphics().beginFill(rgb);
    panel.graphics().drawRoundRect(rect.x, rect.y, rect.width, rect.height, corner, corner);
    panel.graphics().endFill();
    return panel;
}

TextField& OverlayKit::addText(Container& parent, const std::string& text, const Rect& box, double size,
                               std::uint32_t rgb, Weight weight) {
    auto& field = parent.add<TextField>();
    field.setFont(kFont);
    field.setSize(size);
    field.setBold(weight == Weight::Bold);
    field.setColor(rgb);
    field.setAlign(TextAlign::Center);
    field.setWordWrap(true);
    // Width and text must be set before textHeight is read, since wrapping decides the height. A
    // 24 high text in a 60 high box then moves down by 18; one taller than the box starts at its
    // top.
    field.setBox(box);
    field.setText(text);
    // Centre the text vertically in its box.
    double offset = std::max(0.0, (box.height - field.textHeight()) / 2);
    field.setBox(Rect{box.x, box.y + offset, box.width, box.height - offset});
    field.setMouseEnabled(false);
    return field;
}

Listener OverlayKit::addButton(Container& parent, const std::string& label, const Rect& rect,
                               std::uint32_t rgb, std::function<void()> onTap) {
    Sprite& button = addPanel(parent, rect, rgb);
    button.setName(label);
    button.setMouseChildren(false);
    // The label can reuse the button's rect because the panel sprite still has its origin at the
    // parent's. onTap must not be empty, as the tap calls it unchecked.
    addText(button, label, rect, rect.height * 0.4, 0xffffff, Weight::Bold);
    return button.on(EventType::Tap, [onTap = std::move(onTap)](Event&) { onTap(); });
}

std::vector<Listener> OverlayKit::addDialog(Container& layer, const std::string& title,
                                            const std::string& body,
                                            std::vector<DialogButton> buttons) const {
    // On a 1000 by 600 area the card is 640 by 400 at (180, 100), with a pad of 28.
    const double w = std::min(m_width * 0.85, 640.0);
    const double h = std::min(m_height * 0.8, 400.0);
    const Rect card{(m_width - w) / 2, (m_height - h) / 2, w, h};
    const double pad = h * 0.07;
    addPanel(layer, card, 0xffffff);
    addText(layer, title, Rect{card.x + pad, card.y + pad, w - 2 * pad, h * 0.15}, h * 0.075, 0x202020,
            Weight::Bold);
    addText(layer, body, Rect{card.x + pad, card.y + pad + h * 0.17, w - 2 * pad, h * 0.4}, h * 0.05,
            0x404040);

    std::vector<Listener> listeners;
    const double count = static_cast<double>(buttons.size());
    const double gap = pad;
    // Two buttons on a 640 wide card get (640 - 56 - 28) / 2 = 278 each. With no buttons the width
    // is 0, which avoids dividing by zero.
    const double bw = count > 0 ? (w - 2 * pad - (count - 1) * gap) / count : 0;
    const double bh = h * 0.16;
    double x = card.x + pad;
    for (auto& button : buttons) {
        listeners.push_back(addButton(layer, button.label, Rect{x, card.bottom() - pad - bh, bw, bh},
                                      button.rgb, button.onTap));
        x += bw + gap;
    }
    return listeners;
}

Listener OverlayKit::addCloseControl(Container& parent, double x, double y, double radius,
                                     std::function<void()> onTap) {
    auto& control = parent.add<Sprite>();
    control.setName("close");
    control.graphics().beginFill(0xffffff, 0.9);
    control.graphics().drawCircle(x, y, radius);
    control.graphics().endFill();
    // The arms end about 0.64 of the radius from the centre, so the cross stays inside the disc.
    const double arm = radius * 0.45;
    control.graphics().lineStyle(std::max(2.0, radius * 0.18), 0x333333);
    control.graphics().moveTo(x - arm, y - arm);
    control.graphics().lineTo(x + arm, y + arm);
    control.graphics().moveTo(x + arm, y - arm);
    control.graphics().lineTo(x - arm, y + arm);
    return control.on(EventType::Tap, [onTap = std::move(onTap)](Event&) { onTap(); });
}

} // namespace orvane::services
