#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace orvane {

// Vector drawing only. Not a pointer target: hits on it go to its nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    bool isInteractive() const override { return false; }
    Rect contentBounds() const override { return m_graphics.bounds(); }
    bool hitContent(Point local) const override { return m_graphics.hitTest(local); }

private:
    Graphics m_graphics;
};

} // namespace orvane
