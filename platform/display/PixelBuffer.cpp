/*
 * Converts between the straight colours callers pass and the premultiplied words the buffer
 * stores. Writes that land raise the version, while an out-of-range setPixel leaves it alone.
 * Rounding to 8 bits makes the round trip inexact at low alpha.
 */
#include "platform/display/PixelBuffer.h"

#include <algorithm>

namespace orvane {

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t argb)
    : m_width(std::clamp(width, 0, kMaxSide)), m_height(std::clamp(height, 0, kMaxSide)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, premultiply(argb)) {}

std::uint32_t PixelBuffer::premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    // Adding 127 rounds to nearest: c = 3 at a = 128 gives 511 / 255 = 2, not 1.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 255) << 16) | (mul((argb >> 8) & 255) << 8) | mul(argb & 255);
}

std::uint32_t PixelBuffer::unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    // The cap matters when a channel exceeds its alpha: 200 at alpha 100 would give 510.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
}

std::uint32_t PixelBuffer::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return unpremultiply(row(y)[x]);
}

void PixelBuffer::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    row(y)[x] = premultiply(argb);
    ++m_version;
}

void PixelBuffer::fill(std::uint32_t argb) {
    std::fill(m_pixels.begin(), m_pixels.end(), premultiply(argb));
    ++m_version;
}

} // namespace orvane
