#pragma once

#include "platform/core/Result.h"

#include <string_view>
#include <vector>

namespace orvane::assets {

struct PathPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PathPoint&) const = default;
};

// One step of a path in absolute coordinates. Quadratic curves and arcs arrive as cubics, so a
// renderer needs only these four kinds.
struct PathSegment {
    enum class Kind { Move, Line, Cubic, Close };
    Kind kind = Kind::Move;
    // Move and Line use `to` only; Cubic uses c1, c2 and to.
    PathPoint c1;
    PathPoint c2;
    PathPoint to;
};

// Largest absolute coordinate a path may reach.
inline constexpr double kMaxPathCoordinate = 1'000'000;

// Parses SVG path data (every command of SVG 1.1, absolute and relative, implicit repeats, compact
// numbers). Any syntax error, or a coordinate beyond kMaxPathCoordinate, fails the whole path,
// with the offset of the fault in the message.
Result<std::vector<PathSegment>> parsePathData(std::string_view data);

} // namespace orvane::assets
