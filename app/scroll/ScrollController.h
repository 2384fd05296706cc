#pragma once

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "platform/events/Listener.h"
#include "platform/time/Timers.h"

#include <cstdint>
#include <memory>

// Kinetic scrolling of a content node inside a fixed window: the content follows the finger, glides on
// after the release with very little friction, moves by half the finger's movement past an edge and springs
// back onto the edge afterwards. The window is the content's scroll rectangle; the container holds the
// content and the two scroll bars and takes the presses. While the content moves, the container's children
// take no pointer input, so no tap reaches an item of a moving list.
//
// Runs on the live Runtime: its clock, its timers and the container's frame ticks. The physics counts in
// frame steps and milliseconds; the spring needs frames of about 11.5 ms or longer (the app runs at 60 Hz).
class ScrollController {
public:
    // Smallest move of one step; a shorter one is dropped unless it lands exactly on an edge.
    static constexpr double SCROLLING_MIN_AMPLITUDE = 1;
    // A smoothed speed below this (units per ms) counts as 0.
    static constexpr double SCROLLING_MIN_SPEED = 0.01;
    // Cap of every step's move, units per ms.
    static constexpr double SCROLLING_MAX_SPEED = 6;
    // Friction of a glide within the content, per ms.
    static constexpr double FREE_SCROLLING_FRICTION_COEF = 0.0001;
    // Friction beyond an edge, per ms.
    static constexpr double BOUNCING_FRICTION_COEF = 3;
    // Spring beyond an edge, per ms².
    static constexpr double BOUNCING_SPRING_RATE = 0.03;
    // Share of the finger's movement applied beyond an edge.
    static constexpr double BOUNCING_FINGER_SLOW_DOWN_COEF = 0.5;
    static constexpr double SCROLLBAR_THICKNESS = 10;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_FREE = 100;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING = 10;
    // Width and height of the ellipse that rounds a bar's corners.
    static constexpr double SCROLLBAR_CORNER_RADIUS = 10;
    // Gap between a bar and the viewport's side, in container units.
    static constexpr double SCROLLBAR_SIDE_MARGIN = 2;
    static constexpr std::uint32_t SCROLLBAR_COLOR = 0xFFFFFF;
    static constexpr double SCROLLBAR_ALPHA = 0.5;
    // From a stop to the start of the bars' fade, ms.
    static constexpr std::int64_t SCROLLBAR_FADEOUT_DELAY = 250;

    ScrollController();
    ~ScrollController();
    ScrollController(const ScrollController&) = delete;
    ScrollController& operator=(const ScrollController&) = delete;

    // The axes that follow the finger; read at every finger step and bar update.
    bool verticalScrollingEnabled = true;
    bool horizontalScrollingEnabled = true;
    // Whether each bar may be shown; read only at a bar update.
    bool displayVerticalScrollbar = true;
    bool displayHorizontalScrollbar = true;

    // Attaches to a content that is already a child of container, both on the stage. The viewport is in
    // the container's coordinates; the content's size is measured once here, times scrollRatio.
    void addScrollControll(std::shared_ptr<orvane::DisplayObject> content,
                           std::shared_ptr<orvane::Container> container, const orvane::Rect& viewport,
                           double scrollRatio = 1);
    // Puts the window's top-left at position, without any limit; starts no motion. Detached: nothing.
    void scrollTo(orvane::Point position);
    // The scroll position in content coordinates, (0, 0) when detached. A new value on every call.
    orvane::Point givescrollPosition() const;
    orvane::Point scrollPosition() const { return givescrollPosition(); }
    // Detaches: the content shows whole again and nothing of the controller runs any more.
    void removeScrollControll();

    // --- Read-only views of the state, for the app's tests and diagnostics ---

    // The smoothed speed per axis, units per ms.
    orvane::Point speed() const { return _speed; }
    // Whether the frame loop runs (from a press until the motion stops).
    bool isFrameLoopRunning() const { return _frameLoopRunning; }
    // The content rect measured at attachment.
    orvane::Rect contentBounds() const { return _cachedContentBounds; }
    const std::shared_ptr<orvane::Shape>& verticalScrollBar() const { return _verticalScrollBar; }
    const std::shared_ptr<orvane::Shape>& horizontalScrollBar() const { return _horizontalScrollBar; }

private:
    void onMouseDown(orvane::PointerEvent& event);
    void onMouseMove(orvane::PointerEvent& event);
    void onMouseUp(orvane::PointerEvent& event);
    void onMouseOut(orvane::PointerEvent& event);
    void release(orvane::Point stagePoint);
    // One frame step: on each tick while the frame loop runs, and once more when a release calls for it.
    void onEnterFrame();
    void manageFingerScrolling(double dt);
    void manageFreeScrolling(double dt);
    void moveContentFromDelta(orvane::Point delta, double dt, double maxSpeedX, double maxSpeedY, bool stop);
    void stopMovement();
    void stopListening();
    void startFrameLoop();
    void stopFrameLoop();

    void initScrollBars();
    void updateScrollBars();
    void showScrollBars();
    void hideScrollBars();
    void onScrollBarFadeOutTimerComplete();
    void fadeOutScrollBar(orvane::Shape& bar, const orvane::Listener& fade);
    void stopFades();

    // Where each axis stands against the content rect: 0 at the low edge, 1 at the high edge.
    orvane::Point scrollingRelativePosition() const;
    bool bouncingAboveContent() const;
    bool bouncingUnderContent() const;
    bool bouncingLeftFromContent() const;
    bool bouncingRightFromContent() const;
    bool scrollingWithinContentArea() const;
    // The highest scroll position within the content on each axis.
    orvane::Point highEdge() const;
    orvane::Rect window() const;

    double scrollUpto = 1;
    std::shared_ptr<orvane::DisplayObject> _content;
    std::shared_ptr<orvane::Container> _container;
    orvane::Rect _containerViewport;
    orvane::Rect _cachedContentBounds;
    std::shared_ptr<orvane::Shape> _verticalScrollBar;
    std::shared_ptr<orvane::Shape> _horizontalScrollBar;
    orvane::Timer _scrollBarFadeOutTimer;
    bool _touchingScreen = false;
    bool _pendingTouch = false;
    std::int64_t _timeOfLastFrame = 0;
    std::int64_t _timeOfLastMouseDown = 0;
    orvane::Point _previousFingerPosition;
    orvane::Point _currentFingerPosition;
    orvane::Point _speed;
    // `t-1`: the scroll position after the latest frame step; `t-2`: the one after the step before it.
    struct PreviousScrollPositions {
        orvane::Point t1;
        orvane::Point t2;
    } _previousScrollPositions;
    bool _frameLoopRunning = false;

    orvane::Listener m_onMouseDown;
    orvane::Listener m_onMouseMove;
    orvane::Listener m_onMouseUp;
    orvane::Listener m_onMouseOut;
    orvane::Listener m_onEnterFrame;
    orvane::Listener m_fadeVertical;
    orvane::Listener m_fadeHorizontal;
};
