#pragma once

#include "platform/core/Result.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace orvane {
class DisplayObject;
}

// The picture of a page: the game container drawn through its page box, the box being `boxSize`
// centred on the page's position `pageCentre`.
namespace pagepicture {

// The box's top-left corner on the stage, on whole pixels: the box's pixels are the stage's own, so that a
// picture laid there pixel for pixel is drawn again unchanged.
orvane::Point boxCorner(orvane::Point pageCentre, orvane::Point boxSize);

// The box's pixels, each side cut to whole pixels, on opaque white, drawn smoothed and clipped to the
// page's current size `pageSize`, without the objects in `leaveOut`. `container` must sit at the stage
// origin untransformed.
orvane::PixelBuffer render(const orvane::DisplayObject& container, orvane::Point pageCentre,
                           orvane::Point boxSize, orvane::Point pageSize,
                           const std::unordered_set<const orvane::DisplayObject*>* leaveOut = nullptr);

// The picture of a page that was opened on its stored picture `previous`, laid pixel for pixel in the box:
// `previous` wherever `drawn` and `undrawn` (the same render without this visit's strokes) agree, `drawn`
// elsewhere. Drawing the line art again over its own copy would darken its soft edges on every visit. The
// three are of one size.
orvane::PixelBuffer keepUnchanged(const orvane::PixelBuffer& drawn, const orvane::PixelBuffer& undrawn,
                                  const orvane::PixelBuffer& previous);

// The same as render, PNG-encoded.
orvane::Result<std::vector<std::uint8_t>> renderPng(const orvane::DisplayObject& container,
                                                    orvane::Point pageCentre, orvane::Point boxSize,
                                                    orvane::Point pageSize);

} // namespace pagepicture
