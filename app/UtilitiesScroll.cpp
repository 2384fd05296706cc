/*
 * Builds scroll regions and keeps them in a map from name to controller and touch area. addScroll
 * puts the touch area and the content into the display tree, attaches a controller to them and
 * records both. removeScroll takes the same parts down again, and resetScrolls repeats it until
 * the map is empty.
 */
#include "app/Global.h"
#include "app/Utilities.h"
#include "app/scroll/RectangleSprite.h"
#include "app/scroll/ScrollController.h"

std::map<std::string, Utilities::ScrollData> Utilities::m_scrollDataObject;

std::shared_ptr<ScrollController> Utilities::addScroll(std::shared_ptr<orvane::DisplayObject> content,
                                                       orvane::Container& parent, Horizontal horizontal,
                                                       Vertical vertical, const std::string& scrollName,
                                                       std::shared_ptr<orvane::Container> touchArea,
                                                       std::optional<orvane::Rect> viewport,
                                                       std::optional<orvane::Point> scrollPoint) {
    double width = Global::_width, height = Global::_height;
    if (!touchArea)
        touchArea = std::make_shared<RectangleSprite>(0x000000, 0, 0, width, height, 0);
    orvane::Rect window = viewport.value_or(orvane::Rect{0, 0, width, height});
    orvane::Point start = scrollPoint.value_or(orvane::Point{0, 0});

    // Both go into the tree before the controller is attached, because attachment measures the
    // content in stage coordinates.
    parent.addChild(touchArea);
    touchArea->addChild(content);

    auto controller = std::make_shared<ScrollController>();
    // Set before attachment, which draws the bars for the first time and reads these flags.
    controller->horizontalScrollingEnabled = horizontal == Horizontal::Scrolls;
    controller->verticalScrollingEnabled = vertical == Vertical::Scrolls;
    controller->addScrollControll(content, touchArea, window, 1);
    controller->scrollTo(start);
    // Off only now: attachment and scrollTo have drawn the bars with the flags on, so a long list shows
    // its bar until the first movement step after the first press.
    controller->displayHorizontalScrollbar = false;
    controller->displayVerticalScrollbar = false;

    m_scrollDataObject[scrollName] = ScrollData{controller, touchArea};
    return controller;
}

void Utilities::resetScrolls() {
    // Asks for the first record anew each time, since removeScroll erases the one it was given.
    while (!m_scrollDataObject.empty())
        removeScroll(m_scrollDataObject.begin()->first);
}

void Utilities::removeScroll(const std::string& scrollName) {
    auto it = m_scrollDataObject.find(scrollName);
    if (it == m_scrollDataObject.end())
        return;
    // A copy, so the area and the controller stay alive until this method returns.
    ScrollData record = it->second;
    // Bottom first: the area's own fill, the content, then the bars.
    while (record.scrollContainer && record.scrollContainer->numChildren() > 0)
        record.scrollContainer->removeChildAt(0);
    // The area is already empty here, so the controller finds its bars without that parent and has
    // none left to take off.
    if (record.scrollControl)
        record.scrollControl->removeScrollControll();
    m_scrollDataObject.erase(scrollName);
}
