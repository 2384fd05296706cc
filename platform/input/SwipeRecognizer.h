#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

// Directions of a recognised swipe: +1, -1 or 0 on each axis; +1 is rightwards and downwards.
struct SwipeDirection {
    int x = 0;
    int y = 0;
    bool operator==(const SwipeDirection&) const = default;
};

// Tells a swipe from the primary touch's press, moves and release. A touch is a swipe when, at its
// release, it has travelled at least kMinDistance stage pixels from the press, within kMaxDuration ms, at
// an average speed of at least kMinSpeed pixels per ms. Its direction is one of eight: an axis counts when
// its share of the travel is at least sin(22.5 deg), so a stroke within 22.5 deg of an axis is straight and
// anything between is diagonal.
class SwipeRecognizer {
public:
    static constexpr double kMinDistance = 60.0;
    static constexpr std::int64_t kMaxDuration = 600;
    static constexpr double kMinSpeed = 0.3;
    static constexpr double kAxisShare = 0.38268343236508984; // sin(22.5 deg)

    // The primary touch went down at (x, y) at time `ms`.
    void press(double x, double y, std::int64_t ms);
    // The primary touch went up; returns the swipe it made, if any.
    std::optional<SwipeDirection> release(double x, double y, std::int64_t ms);
    // Forgets a touch in progress (the touch was cancelled or the mode switched off).
    void reset() { m_down = false; }

    // Direction of a travel of (dx, dy), without thresholds.
    static SwipeDirection directionOf(double dx, double dy);

private:
    bool m_down = false;
    double m_startX = 0, m_startY = 0;
    std::int64_t m_startMs = 0;
};

} // namespace orvane
