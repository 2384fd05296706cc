/*
 * Moves display properties from a start to an end value as the clock advances. Tweener::to builds
 * a shared state, takes its properties away from older tweens of the same target and queues it;
 * advance then writes the values and runs the callbacks. Handles watch the state through a weak
 * pointer. An ended tween has `alive` cleared but stays in m_tweens until advance sweeps it, so
 * lookups check the flag.
 */
#include "platform/time/Tweener.h"

#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace detail {
struct TweenState {
    struct Channel {
        TweenProperty property;
        // Holds 0 until advance reads the real value in the first step after the delay.
        double from = 0;
        double to = 0;
    };
    std::shared_ptr<DisplayObject> target;
    std::vector<Channel> channels;
    std::int64_t startMs = 0; // when it starts moving, after the delay
    double durationMs = 0;
    Ease ease = ease::quadOut;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool started = false;
    // Goes from true to false once and is never set again; a stopped tween cannot be resumed.
    bool alive = true;
};
} // namespace detail

namespace {

double read(const DisplayObject& object, TweenProperty property) {
    switch (property) {
    case TweenProperty::X:
        return object.x();
    case TweenProperty::Y:
        return object.y();
    case TweenProperty::Alpha:
        return object.alpha();
    case TweenProperty::ScaleX:
        return object.scaleX();
    case TweenProperty::ScaleY:
        return object.scaleY();
    case TweenProperty::Rotation:
        return object.rotation();
    case TweenProperty::Width:
        return object.width();
    case TweenProperty::Height:
        return object.height();
    }
    return 0;
}

void write(DisplayObject& object, TweenProperty property, double value) {
    switch (property) {
    case TweenProperty::X:
        return object.setX(value);
    case TweenProperty::Y:
        return object.setY(value);
    case TweenProperty::Alpha:
        return object.setAlpha(value);
    case TweenProperty::ScaleX:
        return object.setScaleX(value);
    case TweenProperty::ScaleY:
        return object.setScaleY(value);
    case TweenProperty::Rotation:
        return object.setRotation(value);
    case TweenProperty::Width:
        return object.setWidth(value);
    case TweenProperty::Height:
        return object.setHeight(value);
    }
}

} // namespace

void Tween::cancel() {
    // The lock fails for an empty handle or a tween already swept, and the call then does nothing.
    // Clearing the callbacks frees what they captured without waiting for the sweep.
    if (auto state = m_state.lock()) {
        state->alive = false;
        state->onUpdate = nullptr;
        state->onComplete = nullptr;
    }
}

bool Tween::active() const {
    auto state = m_state.lock();
    return state && state->alive;
}

Tween Tweener::to(std::shared_ptr<DisplayObject> target, double seconds, std::vector<TweenValue> values,
                  TweenOptions options) {
    auto state = std::make_shared<detail::TweenState>();
    for (const auto& value : values) {
        auto same = [&](const auto& c) { return c.property == value.property; };
        // The last value given for a property wins, as with any later tween of it.
        std::erase_if(state->channels, same);
        state->channels.push_back({value.property, 0, value.to});
    }

    // The takeover happens now, even if the new tween has a delay. A running tween of X and Y that
    // meets a new one of X goes on with Y alone.
    for (auto& other : m_tweens) {
        if (!other->alive || other->target != target)
            continue;
        // Tells a tween that just lost its last property from one made with no values, which moves
        // nothing but still runs its callbacks and must survive.
        const bool hadChannels = !other->channels.empty();
        std::erase_if(other->channels, [&](const auto& c) {
            return std::any_of(state->channels.begin(), state->channels.end(),
                               [&](const auto& mine) { return mine.property == c.property; });
        });
        if (hadChannels && other->channels.empty()) {
            other->alive = false;
            other->onUpdate = nullptr;
            other->onComplete = nullptr;
        }
    }

    // Moved only here because the loop above still compares against `target`.
    state->target = std::move(target);
    // Seconds become whole milliseconds: at time 1000 a delay of 0.25 gives a start at 1250.
    // Negative delays count as 0.
    state->startMs = m_clock.now() + std::llround(std::max(0.0, options.delay) * 1000);
    state->durationMs = std::max(0.0, seconds) * 1000;
    // advance calls the curve without a null check, so a null one is replaced here.
    state->ease = options.ease ? options.ease : ease::quadOut;
    state->onUpdate = std::move(options.onUpdate);
    state->onComplete = std::move(options.onComplete);
    m_tweens.push_back(state);
    return Tween(state);
}

// Only marks the tweens and leaves the list alone, so a callback may call it in the middle of
// advance.
void Tweener::cancel(const DisplayObject& target) {
    for (auto& tween : m_tweens) {
        if (tween->target.get() == &target) {
            tween->alive = false;
            tween->onUpdate = nullptr;
            tween->onComplete = nullptr;
        }
    }
}

bool Tweener::isTweening(const DisplayObject& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const auto& tween) { return tween->alive && tween->target.get() == &target; });
}

void Tweener::advance() {
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->alive; });
    const std::int64_t now = m_clock.now();
    // Callbacks may start, replace and cancel tweens; those started now wait for the next step.
    const auto snapshot = m_tweens;
    for (const auto& tween : snapshot) {
        // An earlier callback of this same step may have stopped a tween that is still in the
        // snapshot.
        if (!tween->alive || now < tween->startMs)
            continue;
        if (!tween->started) {
            tween->started = true;
            for (auto& channel : tween->channels)
                channel.from = read(*tween->target, channel.property);
        }
        const double elapsed = static_cast<double>(now - tween->startMs);
        // A duration of 0 finishes at once and avoids dividing by zero. With 100 of 400 ms gone t
        // is 0.25, which quadOut turns into 0.4375, so a way from 0 to 200 stands at 87.5.
        const double t = tween->durationMs <= 0 ? 1.0 : std::min(1.0, elapsed / tween->durationMs);
        // The end skips the curve, so the factor is exactly 1 whatever the curve gives there.
        const double k = t >= 1.0 ? 1.0 : tween->ease(t);
        for (const auto& channel : tween->channels)
            write(*tween->target, channel.property, channel.from + (channel.to - channel.from) * k);
        if (tween->onUpdate) {
            auto update = tween->onUpdate; // the callback may cancel its own tween
            update();
        }
        // Checked again because the update callback may have cancelled the tween, and then it must
        // not complete.
        if (t >= 1.0 && tween->alive) {
            // Marked as ended before the completion runs, so the callback sees the tween as over
            // and may start another on the same object.
            tween->alive = false;
            auto complete = std::move(tween->onComplete);
            tween->onUpdate = nullptr;
            tween->onComplete = nullptr;
            if (complete)
                complete();
        }
    }
    // Releases finished tweens, and with them their hold on the targets, in this step instead of
    // the next.
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->alive; });
}

std::size_t Tweener::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return tween->alive; }));
}

} // namespace orvane
