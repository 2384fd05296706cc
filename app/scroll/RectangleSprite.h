#pragma once

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

#include <cstdint>
#include <memory>

// A filled rectangle that serves as a touch area: a container holding one shape. The fill opacity is
// applied to that shape only, so the other children (a scrolled content, its bars) keep their own; at
// opacity 0 the rectangle is invisible and still takes every press over it.
class RectangleSprite : public orvane::Container {
public:
    // Placed at (x, y) with a rectangle from (0, 0) to (width, height) in colour (0xRRGGBB). The four
    // numbers are cut toward zero to whole units.
    RectangleSprite(std::uint32_t color, double x, double y, double width, double height, double alpha = 1);

    // The shape that draws the rectangle (the bottom child until someone removes it).
    const std::shared_ptr<orvane::Shape>& fill() const { return m_fill; }

private:
    std::shared_ptr<orvane::Shape> m_fill;
};
