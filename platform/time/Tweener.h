#pragma once

#include "platform/display/Forward.h"
#include "platform/time/Clock.h"
#include "platform/time/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

// A display property a tween can animate.
enum class TweenProperty : std::uint8_t { X, Y, Alpha, ScaleX, ScaleY, Rotation, Width, Height };

// One property and the value it ends at.
struct TweenValue {
    TweenProperty property;
    double to;
};

// The optional parts of a tween.
struct TweenOptions {
    double delay = 0;               // seconds before the tween starts moving
    Ease ease = ease::quadOut;      // the default easing
    std::function<void()> onUpdate; // after the properties are set, on every frame while it runs
    std::function<void()> onComplete;
};

namespace detail {
struct TweenState;
}

// A reference to a running tween. It does not own the tween: a tween runs to its end whether or not
// anyone keeps its handle.
class Tween {
public:
    Tween() = default;
    // Stops the tween where it stands; its completion never runs.
    void cancel();
    // True until the tween has completed, been replaced or been cancelled.
    bool active() const;

private:
    friend class Tweener;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : m_state(std::move(state)) {}
    std::weak_ptr<detail::TweenState> m_state;
};

// Tweens of display properties over seconds. A tween keeps its target alive until it ends, so its
// completion runs even when the object has left the stage meanwhile. A new tween of a property that
// another tween of the same object animates takes that property over at once; a tween left with no
// property of its own is dropped and never completes. Start values are read when a tween starts moving
// (after its delay), so a delayed tween starts from wherever the object is by then.
class Tweener {
public:
    explicit Tweener(const Clock& clock) : m_clock(clock) {}

    // Tweens `values` of `target` over `seconds`, starting now (plus the delay).
    Tween to(std::shared_ptr<DisplayObject> target, double seconds, std::vector<TweenValue> values,
             TweenOptions options = {});

    // Stops every tween of `target` where it stands; no completion runs.
    void cancel(const DisplayObject& target);

    // Whether some tween of `target` is running or waiting for its delay.
    bool isTweening(const DisplayObject& target) const;

    // The frame's tween step: moves every tween started before this step to the clock's time, runs the
    // update callbacks, then the completions of the tweens that reached their end, in start order.
    void advance();

    // Number of tweens running or waiting.
    std::size_t count() const;

private:
    const Clock& m_clock;
    std::vector<std::shared_ptr<detail::TweenState>> m_tweens; // in start order
};

} // namespace orvane
