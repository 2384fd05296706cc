#pragma once

namespace orvane {

// An easing curve: maps the share of a tween's time gone (0..1) to the share of its way done (0..1).
using Ease = double (*)(double);

namespace ease {
inline double linear(double t) {
    return t;
}
// Starts at full speed and slows to a stop: the default of every tween.
inline double quadOut(double t) {
    return t * (2 - t);
}
} // namespace ease

} // namespace orvane
