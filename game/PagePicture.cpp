#include "game/PagePicture.h"

#include "platform/render/Png.h"
#include "platform/render/Renderer.h"

#include <algorithm>

using namespace orvane;

namespace pagepicture {

PixelBuffer render(const DisplayObject& container, Point pageCentre, Point boxSize, Point pageSize) {
    const int width = std::max(0, static_cast<int>(boxSize.x));
    const int height = std::max(0, static_cast<int>(boxSize.y));
    PixelBuffer buffer(width, height, 0xffffffffu);
    DrawOptions options;
    options.smooth = true;
    options.whiteBackground = false; // the buffer starts opaque white
    options.clip = Rect{0, 0, pageSize.x, pageSize.y};
    const Matrix toBox =
        Matrix::translation(-(pageCentre.x - boxSize.x / 2), -(pageCentre.y - boxSize.y / 2));
    drawToBuffer(container, buffer, toBox, options);
    return buffer;
}

Result<std::vector<std::uint8_t>> renderPng(const DisplayObject& container, Point pageCentre, Point boxSize,
                                            Point pageSize) {
    return encodePng(render(container, pageCentre, boxSize, pageSize));
}

} // namespace pagepicture
