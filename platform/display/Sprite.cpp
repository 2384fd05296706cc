/*
 * Makes changes to the sprite's own drawing call markChanged().
 */
#include "platform/display/Sprite.h"

namespace orvane {

Sprite::Sprite() {
    m_graphics.setOnChange([this] { markChanged(); });
}

} // namespace orvane
