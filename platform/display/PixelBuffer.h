#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// A block of ARGB32 pixels stored premultiplied in native byte order (the layout Cairo draws into).
// getPixel/setPixel/fill speak straight (unpremultiplied) 0xAARRGGBB.
class PixelBuffer {
public:
    // Largest width or height a buffer may have.
    static constexpr int kMaxSide = 16384;

    PixelBuffer() = default;
    // A buffer of width x height pixels, all `argb` (transparent by default). Sizes are clamped to
    // 0..kMaxSide.
    PixelBuffer(int width, int height, std::uint32_t argb = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes from one row to the next.
    int stride() const { return m_width * 4; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    // The premultiplied pixel words, row by row.
    std::uint32_t* data() { return m_pixels.data(); }
    const std::uint32_t* data() const { return m_pixels.data(); }
    std::uint32_t* row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint32_t* row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }

    // The straight ARGB value at (x, y); 0 outside the buffer.
    std::uint32_t getPixel(int x, int y) const;
    // Sets (x, y) to a straight ARGB value; ignored outside the buffer.
    void setPixel(int x, int y, std::uint32_t argb);
    // Sets every pixel to a straight ARGB value.
    void fill(std::uint32_t argb);

    // Grows by one on every change made through this class; call touch() after writing through data().
    std::uint64_t version() const { return m_version; }
    void touch() { ++m_version; }

    // Premultiplied word for a straight ARGB value, and back.
    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unpremultiply(std::uint32_t premultiplied);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    std::uint64_t m_version = 0;
};

} // namespace orvane
