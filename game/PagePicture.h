#pragma once

#include "platform/core/Result.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace orvane {
class DisplayObject;
}

// The picture of a page: the game container drawn through its page box, the box being `boxSize`
// centred on the page's position `pageCentre`.
namespace pagepicture {

// The box's pixels, each side cut to whole pixels, on opaque white, drawn smoothed and clipped to the
// page's current size `pageSize`. `container` must sit at the stage origin untransformed.
orvane::PixelBuffer render(const orvane::DisplayObject& container, orvane::Point pageCentre,
                           orvane::Point boxSize, orvane::Point pageSize);

// The same, PNG-encoded.
orvane::Result<std::vector<std::uint8_t>> renderPng(const orvane::DisplayObject& container,
                                                    orvane::Point pageCentre, orvane::Point boxSize,
                                                    orvane::Point pageSize);

} // namespace pagepicture
