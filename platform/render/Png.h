#pragma once

#include "platform/core/Result.h"
#include "platform/display/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvane {

// Largest width or height decodePng accepts.
inline constexpr int kMaxPngSide = 8192;

// Decodes PNG bytes (any colour type and depth) into pixels with alpha. Malformed data, sides over maxSide
// (at most kMaxPngSide) and truncated files are an Error; a refused size takes no pixel memory.
Result<PixelBuffer> decodePng(std::span<const std::uint8_t> bytes, int maxSide = kMaxPngSide);

// Encodes pixels as an 8-bit RGBA PNG.
Result<std::vector<std::uint8_t>> encodePng(const PixelBuffer& pixels);

} // namespace orvane
