#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelBuffer.h"

#include <memory>

namespace orvane {

// Shows a PixelBuffer with its top-left corner at (offsetX, offsetY) of its own space. Not a pointer
// target; its box (transparent pixels included) counts as a hit for its container.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const PixelBuffer> pixels = nullptr, bool smoothing = true);

    const std::shared_ptr<const PixelBuffer>& pixels() const { return m_pixels; }
    bool smoothing() const { return m_smoothing; }
    // Where the top-left pixel lies in own space.
    Point offset() const { return m_offset; }
    void setOffset(Point offset);

    bool isInteractive() const override { return false; }
    Rect contentBounds() const override;
    bool hitContent(Point local) const override { return contentBounds().contains(local); }

private:
    std::shared_ptr<const PixelBuffer> m_pixels;
    bool m_smoothing;
    Point m_offset;
};

} // namespace orvane
