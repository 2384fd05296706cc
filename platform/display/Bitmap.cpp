/*
 * Keeps a shared picture and an offset and derives the box from both; a missing or empty picture
 * gives an empty box, whatever the offset.
 */
#include "platform/display/Bitmap.h"

namespace orvane {

Bitmap::Bitmap(std::shared_ptr<const PixelBuffer> pixels, bool smoothing)
    : m_pixels(std::move(pixels)), m_smoothing(smoothing) {}

void Bitmap::setOffset(Point offset) {
    if (m_offset == offset)
        return;
    m_offset = offset;
    markChanged();
}

Rect Bitmap::contentBounds() const {
    if (!m_pixels || m_pixels->empty())
        return {};
    return {m_offset.x, m_offset.y, static_cast<double>(m_pixels->width()),
            static_cast<double>(m_pixels->height())};
}

} // namespace orvane
