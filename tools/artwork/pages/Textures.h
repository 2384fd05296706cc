#pragma once

#include <filesystem>

namespace orvane::artwork::pages {

inline constexpr int kTextureSize = 128;
inline constexpr int kGlitterCount = 66;
inline constexpr int kPatternCount = 91;
inline constexpr int kShapeCount = 42;

// Writes glitter_1..66, pattern_glitter_1..91 and shape_glitter_1..42 as seamless opaque
// 128x128 PNG tiles into `folder`. The same bytes on every run. Returns 0 on success.
int writeTextures(const std::filesystem::path& folder);

} // namespace orvane::artwork::pages
