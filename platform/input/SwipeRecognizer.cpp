/*
 * Judges a touch at its release from two points and two times, the press and the release; the path
 * between them plays no part.
 */
#include "platform/input/SwipeRecognizer.h"

#include <cmath>

namespace orvane {

void SwipeRecognizer::press(double x, double y, std::int64_t ms) {
    m_down = true;
    m_startX = x;
    m_startY = y;
    m_startMs = ms;
}

std::optional<SwipeDirection> SwipeRecognizer::release(double x, double y, std::int64_t ms) {
    if (!m_down)
        return std::nullopt;
    m_down = false;
    const double dx = x - m_startX;
    const double dy = y - m_startY;
    const double distance = std::hypot(dx, dy);
    const std::int64_t duration = ms - m_startMs;
    if (distance < kMinDistance || duration > kMaxDuration)
        return std::nullopt;
    // A press and release in the same frame share a clock value; count that as one frame's time.
    const double elapsed = duration > 0 ? static_cast<double>(duration) : 1.0;
    // A slow stroke fails here even when long enough: 90 pixels in 400 ms is 0.225 per ms.
    if (distance / elapsed < kMinSpeed)
        return std::nullopt;
    return directionOf(dx, dy);
}

SwipeDirection SwipeRecognizer::directionOf(double dx, double dy) {
    const double distance = std::hypot(dx, dy);
    if (distance == 0)
        return {};
    // For (100, 30) the distance is about 104.4 and the threshold about 40, so only x counts: {1,
    // 0}. (80, 60) gives {1, 1}.
    auto axis = [&](double d) { return std::abs(d) >= kAxisShare * distance ? (d > 0 ? 1 : -1) : 0; };
    return {axis(dx), axis(dy)};
}

} // namespace orvane
