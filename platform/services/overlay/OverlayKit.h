#pragma once

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"
#include "platform/runtime/Application.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::services {

// The pieces the desktop layers draw their forms, prompts and test adverts with: plain Cairo-drawn
// sprites and text fields, added over the app.
class OverlayKit {
public:
    // parent: where overlays go (the stage, or a layer above the app); width, height: its size;
    // application: whose Back key a full-screen layer takes while it is up.
    OverlayKit(Container& parent, Application& application, double width, double height)
        : m_parent(parent), m_application(&application), m_width(width), m_height(height) {}

    double width() const { return m_width; }
    double height() const { return m_height; }

    // How much of the app a layer covers. A full-screen one dims the app and takes every touch on it; a
    // partial one (a banner) holds only what is drawn into it.
    enum class Cover { FullScreen, Partial };
    // A new layer on top of the parent.
    std::shared_ptr<Sprite> addLayer(Cover cover) const;
    // A full-screen layer stands for a view of the system in front of the app, so the Back key is its own
    // while the subscription lives: onBack runs instead of the app's Back handling (empty: the key does
    // nothing, as for a form that waits for an answer).
    [[nodiscard]] Subscription takeBackKey(std::function<void()> onBack) const;

    // A rounded panel of the given colour, drawn into parent.
    static Sprite& addPanel(Container& parent, const Rect& rect, std::uint32_t rgb);
    enum class Weight { Regular, Bold };
    // A text in a box, centred unless said otherwise.
    static TextField& addText(Container& parent, const std::string& text, const Rect& box, double size,
                              std::uint32_t rgb, Weight weight = Weight::Regular);
    // A button with a label; the returned listener must be kept for as long as the button lives.
    static Listener addButton(Container& parent, const std::string& label, const Rect& rect,
                              std::uint32_t rgb, std::function<void()> onTap);
    struct DialogButton {
        std::string label;
        std::uint32_t rgb;
        std::function<void()> onTap;
    };
    // A card in the middle of the area with a title, a text and a row of buttons; keep the listeners.
    std::vector<Listener> addDialog(Container& layer, const std::string& title, const std::string& body,
                                    std::vector<DialogButton> buttons) const;

    // A round close control with a cross, centred on (x, y).
    static Listener addCloseControl(Container& parent, double x, double y, double radius,
                                    std::function<void()> onTap);

private:
    Container& m_parent;
    Application* m_application;
    double m_width;
    double m_height;
};

// An overlay on screen: its layer and the listeners of its controls; the destructor takes it off.
class OverlayLayer {
public:
    explicit OverlayLayer(std::shared_ptr<Sprite> layer) : m_layer(std::move(layer)) {}
    ~OverlayLayer() { m_layer->removeFromParent(); }
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    Sprite& layer() { return *m_layer; }
    void keep(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void keep(Subscription backKey) { m_backKey = std::move(backKey); }

private:
    std::shared_ptr<Sprite> m_layer;
    std::vector<Listener> m_listeners;
    Subscription m_backKey;
};

} // namespace orvane::services
