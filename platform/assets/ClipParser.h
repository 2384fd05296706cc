#pragma once

#include "platform/assets/ClipData.h"
#include "platform/core/Result.h"

#include <cstddef>
#include <string_view>

namespace orvane::assets {

// What a document may hold. A document beyond any of them is refused with an error naming it, so a
// decoded document's memory stays bounded and building an instance is always affordable.
namespace limits {
inline constexpr std::size_t kDocumentBytes = 64u << 20;
inline constexpr std::size_t kSymbols = 20'000;
inline constexpr int kNestingDepth = 32;
inline constexpr std::size_t kFrames = 10'000;
inline constexpr std::size_t kPlacements = 10'000;
inline constexpr std::uint64_t kObjectsPerInstance = 200'000;
// Placements in the timelines of one instance, every frame of every clip counted: each instance
// keeps its own copy, so this bounds what making one costs even when few objects change.
inline constexpr std::uint64_t kTimelineEntriesPerInstance = 200'000;
inline constexpr std::size_t kPathBytes = 1u << 20;
inline constexpr int kBitmapSide = 8'192;
inline constexpr std::size_t kEmbeddedPngBytes = 16u << 20;
// Pixels of all the pictures of one document together (one picture of the largest size).
inline constexpr std::uint64_t kDocumentPixels = std::uint64_t{8'192} * 8'192;
inline constexpr double kCoordinate = 1'000'000;
inline constexpr double kScale = 10'000;
} // namespace limits

// Reads and validates a clip document: every key, type, range and limit, symbol references
// resolved, cycles refused. Touches no file and makes no display object, so it runs on any thread.
// Bitmaps are listed in ClipData::bitmaps, not yet read or decoded.
Result<ClipData> parseClipData(std::string_view bytes);

// Checks a bitmap path's form: relative, with no empty step and no ".." step.
Result<void> checkResourcePath(std::string_view path);

} // namespace orvane::assets
