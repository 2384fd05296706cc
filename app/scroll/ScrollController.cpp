/*
 * Scrolls a content by moving its scroll rect, with momentum, a spring back at the edges and
 * fading scroll bars. A press on the container starts a frame loop; pointer moves just note where
 * the finger is, and each tick makes one step from that, or from the last displacements once the
 * finger is up. Both kinds of step end in moveContentFromDelta, which limits the move, updates
 * speed and history and redraws the bars. The loop ends when the window rests inside the content.
 * addScrollControll has to come first, and removeScrollControll must run before the controller is
 * attached again.
 */
#include "app/scroll/ScrollController.h"

#include "platform/core/Log.h"
#include "platform/events/Event.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <cmath>

using orvane::Container;
using orvane::DisplayObject;
using orvane::EventType;
using orvane::Listener;
using orvane::Point;
using orvane::PointerEvent;
using orvane::Rect;
using orvane::Shape;

namespace {

// The runtime whose clock and timers the scroller uses; none while no services are set.
orvane::Runtime* runtime() {
    return orvane::Services::isSet() ? orvane::Services::current().runtime : nullptr;
}

std::int64_t clockNow() {
    orvane::Runtime* live = runtime();
    // Without a runtime each reading is 0, so consecutive ticks see no time pass and make no step.
    return live ? live->clock().now() : 0;
}

// A step aimed at an edge must end on it exactly, or the stop test would miss it by a rounding error
// and leave the frame loop running; positions this close to an edge are taken as the edge.
constexpr double kRoundingSlack = 1e-9;

// With edges 0 and 300, a position of 299.9999999999 becomes exactly 300, while 299.9 stays as it
// is.
double snapToEdges(double position, double low, double high) {
    if (std::abs(position - low) < kRoundingSlack)
        return low;
    if (std::abs(position - high) < kRoundingSlack)
        return high;
    return position;
}

// Uses the same slack as snapToEdges, so a move that counts as landing on an edge is also written
// as that edge.
bool isEdge(double position, double low, double high) {
    return std::abs(position - low) < kRoundingSlack || std::abs(position - high) < kRoundingSlack;
}

// Relative position on one axis: 0 at the low edge, 1 at the high edge. A content not longer than the
// window has no range: only the low edge counts as inside.
double relativePosition(double position, double contentSize, double windowSize) {
    // A content of 1000 in a window of 400 has a range of 600: position 300 gives 0.5, -60 gives
    // -0.1 and 660 gives 1.1.
    if (contentSize > windowSize)
        return position / (contentSize - windowSize);
    if (position == 0)
        return 0;
    // With no range to divide by, -1 and 2 simply stand for "before the low edge" and "past the
    // high edge".
    return position < 0 ? -1 : 2;
}

} // namespace

// The listeners are built once and kept as members, so that removeListener can be given the same
// object that addListener got. The two fade listeners check their bar first, because detaching
// drops the bars.
ScrollController::ScrollController()
    : m_onMouseDown(Listener::of<PointerEvent>([this](PointerEvent& e) { onMouseDown(e); })),
      m_onMouseMove(Listener::of<PointerEvent>([this](PointerEvent& e) { onMouseMove(e); })),
      m_onMouseUp(Listener::of<PointerEvent>([this](PointerEvent& e) { onMouseUp(e); })),
      m_onMouseOut(Listener::of<PointerEvent>([this](PointerEvent& e) { onMouseOut(e); })),
      m_onEnterFrame([this](orvane::Event&) { onEnterFrame(); }), m_fadeVertical([this](orvane::Event&) {
          if (_verticalScrollBar)
              fadeOutScrollBar(*_verticalScrollBar, m_fadeVertical);
      }),
      m_fadeHorizontal([this](orvane::Event&) {
          if (_horizontalScrollBar)
              fadeOutScrollBar(*_horizontalScrollBar, m_fadeHorizontal);
      }) {}

ScrollController::~ScrollController() {
    // The listeners point back at this object; nothing may call them once it is gone.
    stopListening();
    stopFades();
}

// Takes off all five listeners, whether a drag or the frame loop is running or not. It leaves
// _frameLoopRunning alone, so a caller that goes on using the object has to clear that flag
// itself.
void ScrollController::stopListening() {
    if (!_container)
        return;
    _container->removeListener(EventType::PointerDown, m_onMouseDown);
    _container->removeListener(EventType::PointerMove, m_onMouseMove);
    _container->removeListener(EventType::PointerUp, m_onMouseUp);
    _container->removeListener(EventType::PointerOut, m_onMouseOut);
    _container->removeListener(EventType::FrameTick, m_onEnterFrame);
}

// --- Attachment and detachment ---

void ScrollController::addScrollControll(std::shared_ptr<DisplayObject> content,
                                         std::shared_ptr<Container> container, const Rect& viewport,
                                         double scrollRatio) {
    scrollUpto = scrollRatio;
    if (_content || _container) {
        orvane::log::line("ScrollController Error - This controller is already in use.");
        return;
    }
    if (!content || !container) {
        orvane::log::line("ScrollController Error - content and container can't be null.");
        return;
    }
    _container = std::move(container);
    _content = std::move(content);
    _cachedContentBounds = {};

    // Measured once: a large list is not walked again per step.
    Rect onStage = _content->bounds(nullptr);
    // The ratio shortens or lengthens the scrollable part: a content 2000 high with a ratio of 0.5
    // scrolls as if it were 1000 high.
    double stageWidth = onStage.width * scrollUpto;
    double stageHeight = onStage.height * scrollUpto;
    // Sizes are needed in the content's own units, the units of its scroll rect. Subtracting the
    // converted origin removes the content's position and leaves its scale: at scale 2, 1000 stage
    // units become 500.
    Point origin = _content->globalToLocal({0, 0});
    double contentWidth = std::trunc(_content->globalToLocal({stageWidth, 0}).x - origin.x);
    double contentHeight = std::trunc(_content->globalToLocal({0, stageHeight}).y - origin.y);
    _cachedContentBounds = {0, 0, contentWidth, contentHeight};

    _containerViewport = viewport;
    // The viewport is given in the container's coordinates and goes through the stage into the
    // content's. In an unscaled container, a viewport 300 high over a content at scale 0.5 gives a
    // window 600 high.
    Point topLeft = _content->globalToLocal(_container->localToGlobal({viewport.left(), viewport.top()}));
    Point bottomRight =
        _content->globalToLocal(_container->localToGlobal({viewport.right(), viewport.bottom()}));
    // Set after the content has been measured, so the window plays no part in the cached size. The
    // window starts at the content's top left corner.
    _content->setScrollRect(
        Rect{0, 0, std::trunc(bottomRight.x - topLeft.x), std::trunc(bottomRight.y - topLeft.y)});

    // Needs the viewport, the cached size and the scroll rect from above, since it draws the bars
    // at once.
    initScrollBars();
    // The press is the one event listened for at rest; move, release, out and tick listeners are
    // added by the press itself.
    _container->addListener(EventType::PointerDown, m_onMouseDown);
}

// Undoes the attachment and leaves the controller ready for another one. The pointers are reset
// last, because taking off listeners, fades and bars still needs the container and the bars.
// Calling it while nothing is attached does nothing.
void ScrollController::removeScrollControll() {
    if (!_content && !_container)
        return;
    if (_content)
        _content->setScrollRect(std::nullopt);
    stopListening();
    // onEnterFrame may have switched this off while the content was moving, and no later tick
    // would switch it on again.
    if (_container)
        _container->setMouseChildren(true);
    // stopListening has removed the tick listener; with the flag still set, startFrameLoop would
    // return early on the next attachment and nothing would scroll.
    _frameLoopRunning = false;
    _scrollBarFadeOutTimer.cancel();
    stopFades();
    // A bar that somebody has already taken out of the container is skipped.
    for (const auto& bar : {_verticalScrollBar, _horizontalScrollBar}) {
        if (bar && _container && bar->parent() == _container.get())
            _container->removeChild(*bar);
    }
    _content.reset();
    _container.reset();
    _verticalScrollBar.reset();
    _horizontalScrollBar.reset();
    _containerViewport = {};
    _cachedContentBounds = {};
}

// Jumps to a position in the content's own units, which is taken as given and not held within the
// edges. Both history entries get that position, so no displacement is left for a free step to
// carry on.
void ScrollController::scrollTo(Point position) {
    if (!_content || !_content->scrollRect())
        return;
    Rect moved = *_content->scrollRect();
    moved.x = position.x;
    moved.y = position.y;
    _content->setScrollRect(moved);
    _previousScrollPositions.t1 = position;
    _previousScrollPositions.t2 = position;
    updateScrollBars();
}

Point ScrollController::givescrollPosition() const {
    if (!_content || !_content->scrollRect())
        return {};
    return {_content->scrollRect()->x, _content->scrollRect()->y};
}

// --- Finger tracking ---

void ScrollController::onMouseDown(PointerEvent& event) {
    _touchingScreen = true;
    _timeOfLastMouseDown = clockNow();
    // Both points start at the press, so the first step measures from there and not from where an
    // earlier drag ended.
    _previousFingerPosition = _currentFingerPosition = {event.stageX(), event.stageY()};
    _container->addListener(EventType::PointerMove, m_onMouseMove);
    _container->addListener(EventType::PointerUp, m_onMouseUp);
    _container->addListener(EventType::PointerOut, m_onMouseOut);
    startFrameLoop();
}

// Only notes the finger, so several moves between two ticks become one step: from 100 to 90 to 70
// is a single move of 30. The pending flag lets that step count as a finger step even when the
// release comes before the tick.
void ScrollController::onMouseMove(PointerEvent& event) {
    _currentFingerPosition = {event.stageX(), event.stageY()};
    _pendingTouch = true;
}

void ScrollController::onMouseUp(PointerEvent& event) {
    release({event.stageX(), event.stageY()});
}

void ScrollController::onMouseOut(PointerEvent& event) {
    // Leaving one child for another, or for a node drawn over the list, is not leaving the container.
    Point point{event.stageX(), event.stageY()};
    // Both the bounds and the point are in stage coordinates here.
    if (!_container->bounds(nullptr).contains(point))
        release(point);
}

// Ends the drag but leaves the tick listener on, so the loop carries the movement on as a free
// scroll until it comes to rest.
void ScrollController::release(Point stagePoint) {
    _touchingScreen = false;
    _container->removeListener(EventType::PointerMove, m_onMouseMove);
    _container->removeListener(EventType::PointerUp, m_onMouseUp);
    _container->removeListener(EventType::PointerOut, m_onMouseOut);
    // A press and release between two ticks: a still finger stops everything, a moved one gets its step.
    if (_timeOfLastMouseDown > _timeOfLastFrame) {
        if (stagePoint == _currentFingerPosition)
            stopMovement();
        else
            onEnterFrame();
    }
}

// The flag keeps a press during a running scroll from adding the tick listener a second time.
void ScrollController::startFrameLoop() {
    if (_frameLoopRunning)
        return;
    _frameLoopRunning = true;
    _container->addListener(EventType::FrameTick, m_onEnterFrame);
}

void ScrollController::stopFrameLoop() {
    _frameLoopRunning = false;
    if (_container)
        _container->removeListener(EventType::FrameTick, m_onEnterFrame);
}

// --- Steps ---

void ScrollController::onEnterFrame() {
    if (!_content || !_content->scrollRect())
        return;
    std::int64_t now = clockNow();
    auto dt = static_cast<double>(now - _timeOfLastFrame);
    // Steps divide by dt, so a second call at the same clock reading has to end here.
    if (dt == 0)
        return;
    _timeOfLastFrame = now;

    // A move noted before the release is still owed its step, even though the finger is already
    // up.
    if (_touchingScreen || _pendingTouch)
        manageFingerScrolling(dt);
    else
        manageFreeScrolling(dt);

    bool still = _speed.x == 0 && _speed.y == 0;
    // Standing still is not enough to end the loop: beyond an edge it must go on ticking, or the
    // spring would never pull the window back.
    if (!_touchingScreen && scrollingWithinContentArea() && still) {
        stopFrameLoop();
        hideScrollBars();
    }
    // While they take none, a press over a child goes to the container and starts a drag there.
    _container->setMouseChildren(still);
}

// Makes the window follow the finger. The distance is measured in the content's units, so a scaled
// content keeps pace with the finger on the stage.
void ScrollController::manageFingerScrolling(double dt) {
    Point previous = _content->globalToLocal(_previousFingerPosition);
    Point current = _content->globalToLocal(_currentFingerPosition);
    // Previous minus current, because the window moves against the finger: at scale 1, a finger
    // going up from 500 to 470 moves the window 30 further down the content.
    Point delta{previous.x - current.x, previous.y - current.y};
    if (!horizontalScrollingEnabled)
        delta.x = 0;
    if (!verticalScrollingEnabled)
        delta.y = 0;
    // Judged by where the window stands before this step, so the step that first crosses an edge
    // is not scaled yet.
    if (bouncingLeftFromContent() || bouncingRightFromContent())
        delta.x *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    if (bouncingAboveContent() || bouncingUnderContent())
        delta.y *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    // Passing false keeps the speed and the history going, and a release then continues this
    // movement.
    moveContentFromDelta(delta, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, false);
    _previousFingerPosition = _currentFingerPosition;
    _pendingTouch = false;
}

// Computes the next position of each axis from the last two, turns it into a move and hands it on.
// Within the content k is 0 and the formula comes down to p = P1 + (P1 - P2) / (1 + f * dt), so
// friction shrinks the last displacement a little on each tick.
void ScrollController::manageFreeScrolling(double dt) {
    Point relative = scrollingRelativePosition();
    Point high = highEdge();
    Point position = scrollPosition();
    bool stop = false;

    // The implicit step of a damped spring, (p - 2 P1 + P2)/dt² = -f (p - P1)/dt - k (p - A): stable for
    // the hard damping beyond an edge, and a plain repeat of the last displacement within the content.
    auto step = [&](double relativeBefore, double p1, double p2, double top) {
        double f = FREE_SCROLLING_FRICTION_COEF, k = 0, anchor = 0;
        if (relativeBefore < 0) {
            // The spring pulls toward a point 10 inside the edge, so the window really crosses the
            // edge instead of creeping up to it. If f * dt and k * dt² were both 1, a window
            // resting at -20 would go to (-20 * 3 + 20 + 10) / 3 = -10.
            f = BOUNCING_FRICTION_COEF, k = BOUNCING_SPRING_RATE, anchor = 0 + 10;
        } else if (relativeBefore > 1) {
            f = BOUNCING_FRICTION_COEF, k = BOUNCING_SPRING_RATE, anchor = top - 10;
        }
        double p =
            (p1 * (f / dt + 2 / (dt * dt)) - p2 / (dt * dt) + k * anchor) / (1 / (dt * dt) + f / dt + k);
        // The anchor lies inside the content, so a spring back crosses the edge: it ends there.
        if (p1 < 0 && p > 0) {
            p = 0;
            // Both axes share this flag, so a bounce that ends on one axis ends the movement on
            // the other too.
            stop = true;
        } else if (p1 > top && p < top) {
            p = top;
            stop = true;
        }
        return p;
    };
    const Point& t1 = _previousScrollPositions.t1;
    const Point& t2 = _previousScrollPositions.t2;
    double x = step(relative.x, t1.x, t2.x, high.x);
    double y = step(relative.y, t1.y, t2.y, high.y);
    // The new positions are turned back into distances so that free steps pass the same limits as
    // finger steps.
    moveContentFromDelta({x - position.x, y - position.y}, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED,
                         stop);
}

// Applies a step of either kind. The distance is limited first, then the window is moved, and
// speed and history are updated last, from the position really reached.
void ScrollController::moveContentFromDelta(Point delta, double dt, double maxSpeedX, double maxSpeedY,
                                            bool stop) {
    Point position = scrollPosition();
    Point high = highEdge();
    auto limit = [dt](double d, double from, double top, double maxSpeed) {
        // A move that lands exactly on an edge is never dropped.
        if (std::abs(d) < SCROLLING_MIN_AMPLITUDE && !isEdge(from + d, 0, top))
            d = 0;
        // Caps the distance and keeps its direction: with a top speed of 2 and a dt of 16, a move
        // of -50 becomes -32.
        if (std::abs(d) / dt > maxSpeed)
            d = std::copysign(maxSpeed * dt, d);
        return d;
    };
    delta.x = limit(delta.x, position.x, high.x, maxSpeedX);
    delta.y = limit(delta.y, position.y, high.y, maxSpeedY);

    bool moves = delta.x != 0 || delta.y != 0;
    // Bars come up for a finger that moves the content; a press that does not move it leaves them
    // as they are.
    if (moves && _touchingScreen)
        showScrollBars();
    if (moves) {
        Rect moved = *_content->scrollRect();
        moved.x = snapToEdges(position.x + delta.x, 0, high.x);
        moved.y = snapToEdges(position.y + delta.y, 0, high.y);
        _content->setScrollRect(moved);
    }

    if (stop) {
        stopMovement();
    } else {
        // Averages this step's speed with the previous one: 8 units in a dt of 16 is 0.5, and
        // after a speed of 1 that gives 0.75. Small values are cut to exactly 0, which the rest
        // test in onEnterFrame compares against; halving alone would take very long to get there.
        auto smooth = [dt](double d, double previous) {
            double speed = 0.5 * (d / dt + previous);
            return std::abs(speed) < SCROLLING_MIN_SPEED ? 0.0 : speed;
        };
        _speed = {smooth(delta.x, _speed.x), smooth(delta.y, _speed.y)};
        // The older entry has to be filled before the newer one is overwritten. The newer one is
        // read back from the content, so the next free step continues the move as limited and not
        // as requested.
        _previousScrollPositions.t2 = _previousScrollPositions.t1;
        _previousScrollPositions.t1 = scrollPosition();
    }
    updateScrollBars();
}

// Stops where the window stands. With two equal history entries, a free step inside the content
// has no displacement to repeat.
void ScrollController::stopMovement() {
    _speed = {};
    _previousScrollPositions.t1 = scrollPosition();
    _previousScrollPositions.t2 = scrollPosition();
}

// --- Where the window stands ---

Rect ScrollController::window() const {
    // An empty rectangle stands in while nothing is attached, so the position helpers below need
    // no check of their own.
    return _content && _content->scrollRect() ? *_content->scrollRect() : Rect{};
}

Point ScrollController::highEdge() const {
    Rect w = window();
    // The largest position inside the content: 1000 of content and a window of 400 give 600. It is
    // negative when the content is shorter than the window.
    return {_cachedContentBounds.width - w.width, _cachedContentBounds.height - w.height};
}

Point ScrollController::scrollingRelativePosition() const {
    Rect w = window();
    return {relativePosition(w.x, _cachedContentBounds.width, w.width),
            relativePosition(w.y, _cachedContentBounds.height, w.height)};
}

bool ScrollController::bouncingAboveContent() const {
    return scrollingRelativePosition().y < 0;
}

bool ScrollController::bouncingUnderContent() const {
    return scrollingRelativePosition().y > 1;
}

bool ScrollController::bouncingLeftFromContent() const {
    return scrollingRelativePosition().x < 0;
}

bool ScrollController::bouncingRightFromContent() const {
    return scrollingRelativePosition().x > 1;
}

bool ScrollController::scrollingWithinContentArea() const {
    Point r = scrollingRelativePosition();
    // Both ends count as inside. A window snapped to the high edge gives exactly 1, which lets the
    // loop stop there.
    return r.x >= 0 && r.x <= 1 && r.y >= 0 && r.y <= 1;
}

// --- Scroll bars ---

void ScrollController::initScrollBars() {
    _verticalScrollBar = std::make_shared<Shape>();
    _horizontalScrollBar = std::make_shared<Shape>();
    for (const auto& bar : {_verticalScrollBar, _horizontalScrollBar}) {
        bar->setCacheAsBitmap(true);
        bar->setAlpha(1);
    }
    // This first update also puts the new bars into the container.
    updateScrollBars();
}

void ScrollController::updateScrollBars() {
    if (!_container || !_verticalScrollBar || !_horizontalScrollBar)
        return;
    // Brings a bar back if the container has been emptied in the meantime.
    if (_verticalScrollBar->parent() != _container.get())
        _container->addChild(_verticalScrollBar);
    if (_horizontalScrollBar->parent() != _container.get())
        _container->addChild(_horizontalScrollBar);

    Rect w = window();
    const Rect& c = _cachedContentBounds;
    // A bar needs its axis enabled, its display flag on and a content longer than the window.
    bool verticalShown = verticalScrollingEnabled && displayVerticalScrollbar && c.height > w.height;
    bool horizontalShown = horizontalScrollingEnabled && displayHorizontalScrollbar && c.width > w.width;
    _verticalScrollBar->setVisible(verticalShown);
    _horizontalScrollBar->setVisible(horizontalShown);
    if (!verticalShown && !horizontalShown)
        return;

    Point relative = scrollingRelativePosition();
    // Clamped for placing: beyond an edge the bar stays at the end of its track and gets shorter
    // instead.
    double rv = std::clamp(relative.y, 0.0, 1.0);
    double rh = std::clamp(relative.x, 0.0, 1.0);
    // An empty axis has no proportion to show; its (hidden) bar takes the window's length.
    double lengthV =
        std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, c.height > 0 ? w.height * w.height / c.height : w.height);
    // The bar takes the same share of the window as the window takes of the content: 400 of 1000
    // gives a bar of 160, unless the minimum is longer.
    double lengthH =
        std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, c.width > 0 ? w.width * w.width / c.width : w.width);
    // How much the bar shrinks beyond an edge: for a window of 400, a relative position of 1.1 or
    // -0.1 gives 40, so a bar of 160 becomes 120.
    auto overshoot = [](double r, double size) {
        if (r < 0)
            return size * -r;
        if (r > 1)
            return size * (r - 1);
        return 0.0;
    };
    double overshootV = overshoot(relative.y, w.height);
    double overshootH = overshoot(relative.x, w.width);
    if (overshootV != 0)
        lengthV = std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, lengthV - overshootV);
    if (overshootH != 0)
        lengthH = std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, lengthH - overshootH);

    auto draw = [this](Shape& bar, double width, double height) {
        // The bar takes over the content's scale, so the lengths computed above in content units
        // come out right on screen. The position copied along with it is replaced below.
        bar.copyTransformFrom(*_content);
        bar.setAlpha(_content->alpha());
        // Without clearing, each redraw would add another bar to the drawing.
        bar.graphics().clear();
        bar.graphics().beginFill(SCROLLBAR_COLOR, SCROLLBAR_ALPHA);
        bar.graphics().drawRoundRect(0, 0, width, height, SCROLLBAR_CORNER_RADIUS, SCROLLBAR_CORNER_RADIUS);
        bar.graphics().endFill();
    };
    draw(*_verticalScrollBar, SCROLLBAR_THICKNESS, lengthV);
    draw(*_horizontalScrollBar, lengthH, SCROLLBAR_THICKNESS);

    const Rect& v = _containerViewport;
    // The viewport is in container units, so the bar's length is multiplied by its scale. With a
    // viewport of 400 at top 0, a bar of 160 at scale 1 and a position of 0.5, the bar starts at
    // 120. This comes after drawing because width() must measure the new shape.
    _verticalScrollBar->setPosition(v.right() - _verticalScrollBar->width() - SCROLLBAR_SIDE_MARGIN,
                                    v.top() + (v.height - lengthV * _verticalScrollBar->scaleY()) * rv);
    _horizontalScrollBar->setPosition(v.left() + (v.width - lengthH * _horizontalScrollBar->scaleX()) * rh,
                                      v.bottom() - _horizontalScrollBar->height() - SCROLLBAR_SIDE_MARGIN);
}

void ScrollController::showScrollBars() {
    if (!_container)
        return;
    // Both the waiting timer and a fade already under way have to end, or the bars would dim again
    // during the drag.
    _scrollBarFadeOutTimer.cancel();
    stopFades();
    for (const auto& bar : {_verticalScrollBar, _horizontalScrollBar})
        if (bar)
            bar->setAlpha(1);
}

void ScrollController::hideScrollBars() {
    // A delay that is already running is kept and not started afresh.
    if (!_container || _scrollBarFadeOutTimer.active())
        return;
    if (orvane::Runtime* live = runtime())
        _scrollBarFadeOutTimer =
            live->timers().start(SCROLLBAR_FADEOUT_DELAY, [this] { onScrollBarFadeOutTimerComplete(); });
}

void ScrollController::onScrollBarFadeOutTimerComplete() {
    if (!_container)
        return;
    // Each bar gets its own tick listener and so fades without the controller's frame loop, which
    // has stopped by then.
    if (_verticalScrollBar)
        _verticalScrollBar->addListener(EventType::FrameTick, m_fadeVertical);
    if (_horizontalScrollBar)
        _horizontalScrollBar->addListener(EventType::FrameTick, m_fadeHorizontal);
}

void ScrollController::fadeOutScrollBar(Shape& bar, const Listener& fade) {
    double alpha = bar.alpha() - 0.2;
    // Five steps from full opacity reach 0, not a rounding error above it.
    if (alpha < kRoundingSlack)
        alpha = 0;
    bar.setAlpha(alpha);
    // The fade ends itself by removing the listener it was passed, which must be the one added to
    // this bar.
    if (alpha == 0)
        bar.removeListener(EventType::FrameTick, fade);
}

// Leaves the opacity where the fade had got to; showScrollBars sets it back to 1 itself.
void ScrollController::stopFades() {
    if (_verticalScrollBar)
        _verticalScrollBar->removeListener(EventType::FrameTick, m_fadeVertical);
    if (_horizontalScrollBar)
        _horizontalScrollBar->removeListener(EventType::FrameTick, m_fadeHorizontal);
}
