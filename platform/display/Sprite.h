#pragma once

#include "platform/display/Container.h"
#include "platform/display/Graphics.h"

namespace orvane {

// A container with its own drawing beneath its children.
class Sprite : public Container {
public:
    Sprite();
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rect contentBounds() const override { return m_graphics.bounds(); }
    bool hitContent(Point local) const override { return m_graphics.hitTest(local); }

private:
    Graphics m_graphics;
};

} // namespace orvane
