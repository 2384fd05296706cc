/*
 * Draws the game container into an off-screen buffer the size of the page box, and can encode that
 * buffer as PNG or merge it with an earlier picture. render shifts the drawing by boxCorner, so
 * buffer pixel (0, 0) is the stage pixel boxCorner returns. keepUnchanged works on finished
 * buffers and draws nothing itself.
 */
#include "game/PagePicture.h"

#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

using namespace orvane;

namespace pagepicture {

// A centre of (400, 300) with a box of (301, 200) gives (249.5, 200), rounded to (250, 200).
Point boxCorner(Point pageCentre, Point boxSize) {
    return {std::round(pageCentre.x - boxSize.x / 2), std::round(pageCentre.y - boxSize.y / 2)};
}

PixelBuffer render(const DisplayObject& container, Point pageCentre, Point boxSize, Point pageSize,
                   const std::unordered_set<const DisplayObject*>* leaveOut) {
    // The cast drops the fraction, so 300.9 gives 300, and a negative side becomes 0.
    const int width = std::max(0, static_cast<int>(boxSize.x));
    const int height = std::max(0, static_cast<int>(boxSize.y));
    PixelBuffer buffer(width, height, 0xffffffffu);
    DrawOptions options;
    options.smooth = true;
    options.whiteBackground = false; // the buffer starts opaque white
    options.clip = Rect{0, 0, pageSize.x, pageSize.y};
    // The box lies on whole stage pixels, so the parts' layers that the screen keeps are copied as they
    // are rather than every stroke drawn again.
    options.keptLayers = true;
    options.leaveOut = leaveOut;
    const Point corner = boxCorner(pageCentre, boxSize);
    const Matrix toBox = Matrix::translation(-corner.x, -corner.y);
    drawToBuffer(container, buffer, toBox, options);
    return buffer;
}

PixelBuffer keepUnchanged(const PixelBuffer& drawn, const PixelBuffer& undrawn, const PixelBuffer& previous) {
    PixelBuffer kept = drawn;
    const std::size_t count =
        static_cast<std::size_t>(kept.width()) * static_cast<std::size_t>(kept.height());
    std::uint32_t* out = kept.data();
    // Pixels are compared as whole 32-bit values, so a stroke that leaves exactly the colour of
    // `undrawn` counts as unchanged.
    for (std::size_t i = 0; i < count; ++i)
        if (out[i] == undrawn.data()[i])
            out[i] = previous.data()[i];
    kept.touch();
    return kept;
}

Result<std::vector<std::uint8_t>> renderPng(const DisplayObject& container, Point pageCentre, Point boxSize,
                                            Point pageSize) {
    return encodePng(render(container, pageCentre, boxSize, pageSize));
}

} // namespace pagepicture
