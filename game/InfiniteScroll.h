#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Listener.h"
#include "platform/time/Tweener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {
class DisplayObject;
class Event;
class PointerEvent;
class SwipeEvent;
} // namespace orvane

// The palette scroller: makes one texture strip at a time scroll vertically without end. Items that
// leave the screen by a margin move to the other end of the strip; every drag, swipe or tap ends with the
// item nearest the marker brought level with it and reported to the owner (the game screen).
//
// The item unit w is the width of the item that is first in the list at that moment, in the strip's
// `colorScroller` coordinates; it is used unchanged as a length in stage pixels for the wrap bounds and
// the step distances.
class InfiniteScroll {
public:
    using ItemList = std::vector<std::shared_ptr<orvane::DisplayObject>>;

    enum class Direction { None, Up, Down };
    // The operation of the game screen that a completed snap calls, chosen by the attached kind.
    enum class GameCall { SelectGlitter, SelectPattern, SelectShape };
    using GameCallback = std::function<void(GameCall)>;

    // Detached; press point (0, 0), direction record 0 and 0. The strip moves through `tweens`, which must
    // outlive every attachment; `onSnap` is called, by the attached kind, when a snap completes.
    InfiniteScroll(orvane::Tweener& tweens, GameCallback onSnap);
    // Tears down, so that no tween or handler outlives the scroller.
    ~InfiniteScroll();
    InfiniteScroll(const InfiniteScroll&) = delete;
    InfiniteScroll& operator=(const InfiniteScroll&) = delete;

    // Kind of the attached strip: "glitter", "pattern" or "shape"; empty at construction.
    std::string m_previousPallete;
    // The item chosen by the last settle or tap, or null.
    std::shared_ptr<orvane::DisplayObject> m_selectorHitColor;
    // The attached strip's items, top to bottom: the caller's own list, reordered in place by the wraps.
    // After a teardown a new empty list (the caller's list keeps its order).
    std::shared_ptr<ItemList> m_colorArray = std::make_shared<ItemList>();

    // Attaches to the strip `clip` (whose `colorScroller` holds `colorArray`) with the marker `selector`
    // (which must be in the display tree) and the kind. Sets the wrap bounds from the first item and
    // registers the five handlers on the strip, each once. Keeps the press point and direction record.
    void addInfinteScroll(std::shared_ptr<orvane::DisplayObject> clip,
                          std::shared_ptr<orvane::DisplayObject> selector,
                          std::shared_ptr<ItemList> colorArray, std::string previousPallete);
    // Settle: chooses the item overlapping the marker (of the first two overlapping, the nearer) and snaps
    // it to the marker over 0.2 s; with no overlap the hit becomes null and nothing moves.
    void changeColor();
    // Teardown: stops the strip's tween (no completion), unregisters the handlers and clears the state.
    // Keeps m_previousPallete and m_selectorHitColor. Harmless when detached.
    void infiniteScrollRemoveAllStuff();

    // --- Read-only views for tests and tools ---
    bool attached() const { return m_clipToScroll != nullptr; }
    double upperLimit() const { return m_upperLimit; }
    double lowerLimit() const { return m_lowerLimit; }
    const std::optional<orvane::Point>& previousFingerPosition() const { return m_previousFingerPosition; }
    double previousY() const { return m_previousY; }
    double currentY() const { return m_currentY; }
    Direction yDir() const { return m_yDir; }
    // Whether the drag rule's handler is registered on the strip.
    bool draggingArmed() const;

private:
    enum class Step { Drag, Swipe };

    // Handlers on the strip.
    void onSwipe(orvane::SwipeEvent& event);
    void checkDirection(orvane::PointerEvent& event);
    void onDown(orvane::PointerEvent& event);
    void onUp(orvane::PointerEvent& event);
    void scrollSelected(orvane::Event& event);

    // Records a qualifying move at stage y and returns its direction.
    Direction getVerticalDirection(double stageY);
    void scrollup(Step step);
    void scrolldown(Step step);
    // Snaps the hit to the marker over `seconds`, then calls the game back.
    void scrollSelected(double seconds);
    // Tweens the strip's y to `targetY`, wrapping items in `wrap`'s direction on every update.
    void tweenStrip(double targetY, double seconds, Direction wrap, std::function<void()> onComplete);
    void wrapUp();
    void wrapDown();
    void armDragging();
    void suspendDragging();
    void callGame();
    // The item unit w (0 without items).
    double itemUnit() const;

    std::shared_ptr<orvane::DisplayObject> m_clipToScroll;
    std::shared_ptr<orvane::DisplayObject> m_selectorClip;
    double m_upperLimit = 0;
    double m_lowerLimit = 0;
    std::optional<orvane::Point> m_previousFingerPosition = orvane::Point{0, 0};
    double m_previousY = 0;
    double m_currentY = 0;
    Direction m_yDir = Direction::None;
    bool m_dragArmed = false; // the drag rule's handler is on the strip

    orvane::Tweener& m_tweens;
    GameCallback m_gameCallback;

    orvane::Listener m_swipeListener;
    orvane::Listener m_moveListener;
    orvane::Listener m_downListener;
    orvane::Listener m_upListener;
    orvane::Listener m_tapListener;
};
