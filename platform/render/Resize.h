#pragma once

#include "platform/display/PixelBuffer.h"

namespace orvane {

// A copy of the picture at width x height, resampled with a filter fit for shrinking, so that drawing it at
// that size later is a plain copy instead of a resampling of every pixel on every frame.
PixelBuffer resizedPixels(const PixelBuffer& source, int width, int height);

} // namespace orvane
