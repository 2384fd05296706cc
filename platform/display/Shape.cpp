/*
 * Makes each change to the shape's drawing call markChanged().
 */
#include "platform/display/Shape.h"

namespace orvane {

Shape::Shape() {
    m_graphics.setOnChange([this] { markChanged(); });
}

} // namespace orvane
