/*
 * Draws the rectangle once at fill opacity 1, so the shape's own alpha sets how visible it is; an
 * x of -3.7 becomes -3.
 */
#include "app/scroll/RectangleSprite.h"

#include <cmath>

RectangleSprite::RectangleSprite(std::uint32_t color, double x, double y, double width, double height,
                                 double alpha)
    : m_fill(std::make_shared<orvane::Shape>()) {
    setPosition(std::trunc(x), std::trunc(y));
    m_fill->graphics().beginFill(color, 1);
    m_fill->graphics().drawRect(0, 0, std::trunc(width), std::trunc(height));
    m_fill->graphics().endFill();
    m_fill->setAlpha(alpha);
    addChild(m_fill);
}
