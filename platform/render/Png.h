#pragma once

#include "platform/core/Result.h"
#include "platform/display/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane {

// Largest width or height decodePng accepts.
inline constexpr int kMaxPngSide = 8192;

// Decodes PNG bytes (any colour type and depth) into pixels with alpha. Malformed data, sizes over
// kMaxPngSide and truncated files are an Error.
Result<PixelBuffer> decodePng(std::span<const std::uint8_t> bytes);

// Encodes pixels as an 8-bit RGBA PNG.
Result<std::vector<std::uint8_t>> encodePng(const PixelBuffer& pixels);

} // namespace orvane
