/*
 * Scrolls a strip of items past a marker, wrapping them round so that it does not run out, and
 * settles it on one item. A drag or swipe starts a tween of the strip, and each update moves items
 * that have left the screen to the other end. When the tween ends, changeColor() picks the item at
 * the marker and starts a short snap tween, and the end of that snap calls the game. A tap on a
 * fitting item goes straight to the snap. The item list must stay in strip order, top first,
 * because wrapping looks just at its two ends.
 */
#include "game/InfiniteScroll.h"

#include "app/Global.h"
#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

#include <algorithm>
#include <cmath>

using namespace orvane;

namespace {

constexpr double kMinDragTravel = 50;  // stage pixels between the press and a qualifying move
constexpr double kWrapMarginUnits = 3; // items wrap once they lie this many units off the screen
constexpr double kWrapPitch = 0.96;    // a wrapped item lands this fraction of a height past its neighbour
// Step lengths count in item widths: with items 60 wide, a drag step moves the strip 30 in half a
// second and a swipe moves it 480 in one second.
constexpr double kDragStepSeconds = 0.5;
constexpr double kDragStepUnits = 0.5;
constexpr double kSwipeStepSeconds = 1;
constexpr double kSwipeStepUnits = 8;
constexpr double kTapSnapSeconds = 1;
constexpr double kSettleSnapSeconds = 0.2;

// The strip's items and the marker need not share a parent, so their positions are compared on the
// stage.
double stageY(const DisplayObject& object) {
    return object.localToGlobal({0, 0}).y;
}

} // namespace

// The tweener is held by reference and used again by the destructor, so it must outlive this
// object.
InfiniteScroll::InfiniteScroll(Tweener& tweens, GameCallback onSnap)
    : m_tweens(tweens), m_gameCallback(std::move(onSnap)),
      m_swipeListener(Listener::of<SwipeEvent>([this](SwipeEvent& e) { onSwipe(e); })),
      m_moveListener(Listener::of<PointerEvent>([this](PointerEvent& e) { checkDirection(e); })),
      m_downListener(Listener::of<PointerEvent>([this](PointerEvent& e) { onDown(e); })),
      m_upListener(Listener::of<PointerEvent>([this](PointerEvent& e) { onUp(e); })),
      m_tapListener([this](Event& e) { scrollSelected(e); }) {}

InfiniteScroll::~InfiniteScroll() {
    infiniteScrollRemoveAllStuff();
}

void InfiniteScroll::addInfinteScroll(std::shared_ptr<DisplayObject> clip,
                                      std::shared_ptr<DisplayObject> selector,
                                      std::shared_ptr<ItemList> colorArray, std::string previousPallete) {
    if (!clip || !selector || !colorArray)
        return;
    m_clipToScroll = std::move(clip);
    m_selectorClip = std::move(selector);
    m_colorArray = std::move(colorArray);
    m_previousPallete = std::move(previousPallete);

    const double w = itemUnit();
    // With items 60 wide and a screen 1200 high the margin is 180: items wrap above -180 when
    // moving up and below 1380 when moving down.
    m_upperLimit = kWrapMarginUnits * w;
    m_lowerLimit = Global::_height + kWrapMarginUnits * w;

    m_clipToScroll->addListener(EventType::Swipe, m_swipeListener);
    m_clipToScroll->addListener(EventType::PointerMove, m_moveListener);
    m_clipToScroll->addListener(EventType::PointerDown, m_downListener);
    m_clipToScroll->addListener(EventType::PointerUp, m_upListener);
    m_clipToScroll->addListener(EventType::Tap, m_tapListener);
    m_dragArmed = true;
}

void InfiniteScroll::infiniteScrollRemoveAllStuff() {
    if (m_clipToScroll) {
        // The tween's callbacks capture this object, so a running tween must not outlive the
        // set-up or, by way of the destructor, the object itself.
        m_tweens.cancel(*m_clipToScroll);
        m_clipToScroll->removeListener(EventType::Swipe, m_swipeListener);
        m_clipToScroll->removeListener(EventType::PointerMove, m_moveListener);
        m_clipToScroll->removeListener(EventType::PointerDown, m_downListener);
        m_clipToScroll->removeListener(EventType::PointerUp, m_upListener);
        m_clipToScroll->removeListener(EventType::Tap, m_tapListener);
    }
    m_clipToScroll = nullptr;
    m_dragArmed = false;
    m_selectorClip = nullptr;
    m_upperLimit = 0;
    m_lowerLimit = 0;
    // A new empty list, not a cleared one: the old list is shared with the caller and keeps its
    // items.
    m_colorArray = std::make_shared<ItemList>();
    m_previousFingerPosition.reset();
    m_previousY = 0;
    m_currentY = 0;
    m_yDir = Direction::None;
}

bool InfiniteScroll::draggingArmed() const {
    return m_clipToScroll && m_dragArmed;
}

void InfiniteScroll::onSwipe(SwipeEvent& event) {
    // A sideways swipe starts no step; leaving dragging armed keeps the strip following the finger.
    if (event.directionY() == 0)
        return;
    // The finger is often still moving after a swipe is recognised; with the move listener on, a
    // drag step would replace the longer swipe tween. The end of the step arms dragging again.
    suspendDragging();
    if (event.directionY() > 0)
        scrolldown(Step::Swipe);
    else
        scrollup(Step::Swipe);
}

void InfiniteScroll::checkDirection(PointerEvent& event) {
    if (!m_previousFingerPosition || !m_clipToScroll)
        return;
    if (std::abs(event.stageY() - m_previousFingerPosition->y) <= kMinDragTravel)
        return;
    // Travel is measured from the press, direction from the last move that got this far: after a
    // press at 400 and a move to 460, a move to 455 still has 55 of travel but counts as up.
    switch (getVerticalDirection(event.stageY())) {
    case Direction::Up:
        scrollup(Step::Drag);
        break;
    case Direction::Down:
        scrolldown(Step::Drag);
        break;
    case Direction::None:
        break;
    }
}

void InfiniteScroll::onDown(PointerEvent& event) {
    m_previousFingerPosition = Point{event.stageX(), event.stageY()};
}

void InfiniteScroll::onUp(PointerEvent& /*event*/) {
    m_previousFingerPosition = Point{0, 0};
}

void InfiniteScroll::scrollSelected(Event& event) {
    DisplayObject* tapped = event.target();
    // Only a target with "glitter" somewhere in its name is taken for an item; a tap on anything
    // else leaves the strip where it is.
    if (!tapped || !m_clipToScroll || tapped->name().find("glitter") == std::string::npos)
        return;
    m_selectorHitColor = tapped->shared_from_this();
    scrollSelected(kTapSnapSeconds);
}

InfiniteScroll::Direction InfiniteScroll::getVerticalDirection(double y) {
    m_previousY = m_currentY;
    m_currentY = y;
    if (m_previousY > m_currentY)
        m_yDir = Direction::Up;
    else if (m_previousY < m_currentY)
        m_yDir = Direction::Down;
    else
        m_yDir = Direction::None;
    return m_yDir;
}

void InfiniteScroll::scrollup(Step step) {
    if (!m_clipToScroll)
        return;
    const bool swipe = step == Step::Swipe;
    const double distance = (swipe ? kSwipeStepUnits : kDragStepUnits) * itemUnit();
    tweenStrip(m_clipToScroll->y() - distance, swipe ? kSwipeStepSeconds : kDragStepSeconds, Direction::Up,
               [this] {
                   // Armed before the choice, because changeColor() may find no item at the marker
                   // and then starts no snap that would arm dragging later. When it does find one,
                   // the snap suspends dragging again.
                   armDragging();
                   changeColor();
               });
}

void InfiniteScroll::scrolldown(Step step) {
    if (!m_clipToScroll)
        return;
    const bool swipe = step == Step::Swipe;
    const double distance = (swipe ? kSwipeStepUnits : kDragStepUnits) * itemUnit();
    tweenStrip(m_clipToScroll->y() + distance, swipe ? kSwipeStepSeconds : kDragStepSeconds, Direction::Down,
               [this] {
                   armDragging();
                   changeColor();
               });
}

void InfiniteScroll::changeColor() {
    if (!m_clipToScroll || !m_selectorClip)
        return;
    const Rect marker = m_selectorClip->bounds(nullptr);
    const double markerY = stageY(*m_selectorClip);

    // Only the first two overlapping items (in list order) are compared.
    struct Hit {
        std::shared_ptr<DisplayObject> item;
        double distance;
    };
    std::vector<Hit> hits;
    for (const auto& item : *m_colorArray) {
        if (!item->bounds(nullptr).intersects(marker))
            continue;
        hits.push_back({item, std::abs(stageY(*item) - markerY)});
        if (hits.size() == 2)
            break;
    }
    if (hits.empty()) {
        // With nothing at the marker the earlier choice is dropped, no snap starts and the game is
        // not called.
        m_selectorHitColor = nullptr;
        return;
    }
    // The comparison is strict, so a tie goes to the item earlier in the list: distances 40 and 10
    // choose the second, 20 and 20 the first.
    const bool secondNearer = hits.size() == 2 && hits[1].distance < hits[0].distance;
    m_selectorHitColor = hits[secondNearer ? 1 : 0].item;
    scrollSelected(kSettleSnapSeconds);
}

void InfiniteScroll::scrollSelected(double seconds) {
    if (!m_clipToScroll || !m_selectorClip || !m_selectorHitColor)
        return;
    // A drag step during the snap would replace its tween, and with it the completion that calls
    // the game.
    suspendDragging();
    const double difference = stageY(*m_selectorHitColor) - stageY(*m_selectorClip);
    // An item below the marker moves the strip up; anything else (level included) moves it down.
    const Direction wrap = difference > 0 ? Direction::Up : Direction::Down;
    // With the item at 500 and the marker at 420 the difference is 80, so a strip at y = 100 is
    // sent to 20.
    tweenStrip(m_clipToScroll->y() - difference, seconds, wrap, [this] {
        armDragging();
        callGame();
    });
}

void InfiniteScroll::tweenStrip(double targetY, double seconds, Direction wrap,
                                std::function<void()> onComplete) {
    TweenOptions options;
    // Runs on each update and not just at the end, so gaps are filled while the strip moves.
    // Moving up pushes items off at the top, moving down at the bottom, so one end is enough to
    // check.
    options.onUpdate = [this, wrap] {
        if (wrap == Direction::Up)
            wrapUp();
        else
            wrapDown();
    };
    options.onComplete = std::move(onComplete);
    // Holding x in the same tween makes every new strip tween replace the running one whole.
    m_tweens.to(m_clipToScroll, seconds,
                {{TweenProperty::Y, targetY}, {TweenProperty::X, m_clipToScroll->x()}}, std::move(options));
}

void InfiniteScroll::wrapUp() {
    ItemList& items = *m_colorArray;
    while (!items.empty()) {
        DisplayObject& first = *items.front();
        DisplayObject& last = *items.back();
        // The loop repeats because one update can carry several items past the limit. A last item
        // without height would put the first one at the same y again and the loop would not end,
        // hence the second test.
        if (stageY(first) >= -m_upperLimit || last.height() <= 0)
            return;
        // With the last item at y = 1300 and 60 high, the first one goes to 1300 + 57.6 = 1357.6.
        first.setY(last.y() + kWrapPitch * last.height());
        // Keeps the list in strip order after the move. The caller shares this list and sees the
        // new order.
        std::rotate(items.begin(), items.begin() + 1, items.end());
    }
}

void InfiniteScroll::wrapDown() {
    ItemList& items = *m_colorArray;
    while (!items.empty()) {
        DisplayObject& first = *items.front();
        DisplayObject& last = *items.back();
        if (stageY(last) <= m_lowerLimit || first.height() <= 0)
            return;
        // The mirror of wrapUp(): with the first item at y = -100 and 60 high, the last one goes
        // to -157.6, and the reverse rotation makes it the new front.
        last.setY(first.y() - kWrapPitch * first.height());
        std::rotate(items.rbegin(), items.rbegin() + 1, items.rend());
    }
}

void InfiniteScroll::armDragging() {
    if (!m_clipToScroll)
        return;
    m_clipToScroll->addListener(EventType::PointerMove, m_moveListener);
    m_dragArmed = true;
}

void InfiniteScroll::suspendDragging() {
    if (!m_clipToScroll)
        return;
    m_clipToScroll->removeListener(EventType::PointerMove, m_moveListener);
    m_dragArmed = false;
}

// A palette name other than these three leaves the call empty: the strip still snaps, but the game
// is told nothing.
void InfiniteScroll::callGame() {
    std::optional<GameCall> call;
    if (m_previousPallete == "glitter")
        call = GameCall::SelectGlitter;
    else if (m_previousPallete == "pattern")
        call = GameCall::SelectPattern;
    else if (m_previousPallete == "shape")
        call = GameCall::SelectShape;
    if (call && m_gameCallback)
        m_gameCallback(*call);
}

double InfiniteScroll::itemUnit() const {
    // An empty list gives 0, so steps and margins become 0 and no missing front item is read.
    if (!m_colorArray || m_colorArray->empty())
        return 0;
    return m_colorArray->front()->width();
}
