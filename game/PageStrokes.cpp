/*
 * Turns a press on a page part's `area` into a stroke: the press makes a particle trail and a
 * Shape inside the touched part, moves extend its line, and the release ends both the trail and
 * the drawing. The press handler comes off the page while a stroke runs, so a second press cannot
 * begin another. Moves are heard on the page but the release on the stage. Finished strokes stay
 * in the history for undo and removeAll.
 */
#include "game/PageStrokes.h"

#include "app/Global.h"
#include "app/Utilities.h"
#include "game/ParticleMainClass.h"
#include "platform/display/Stage.h"

using namespace orvane;

namespace {

constexpr double kStrokeThickness = 35;
constexpr double kTextureScale = 0.5;

} // namespace

PageStrokes::PageStrokes(BrushSource brush)
    : m_brush(std::move(brush)),
      m_characterDownListener(Listener::of<PointerEvent>([this](PointerEvent& e) { characterDown(e); })),
      m_characterMoveListener(Listener::of<PointerEvent>([this](PointerEvent& e) { characterMove(e); })),
      m_characterUpListener(Listener::of<PointerEvent>([this](PointerEvent& e) { characterUp(e); })) {}

// `page` must not be null. Handlers on a page attached earlier are not taken off here, so reset
// comes first when pages change.
void PageStrokes::attach(std::shared_ptr<Clip> page) {
    m_character = std::move(page);
    m_colorAreaArray.clear();
    for (const auto& child : m_character->children()) {
        auto part = std::dynamic_pointer_cast<Clip>(child);
        // The name need only contain "part": "part3" and "leftpart" both qualify.
        if (!part || part->name().find("part") == std::string::npos)
            continue;
        // The list does not own the areas. A pointer is good only while its part keeps the child,
        // which is why reset clears the list as it lets go of the page.
        if (auto* area = part->getChildByName("area"))
            m_colorAreaArray.push_back(area);
    }
    // Transparent areas still take touches.
    for (auto* area : m_colorAreaArray)
        area->setAlpha(0);
}

void PageStrokes::arm() {
    if (!m_character)
        return;
    m_character->addListener(EventType::PointerDown, m_characterDownListener);
    m_armed = true;
}

void PageStrokes::disarm() {
    if (m_character)
        m_character->removeListener(EventType::PointerDown, m_characterDownListener);
    m_armed = false;
}

void PageStrokes::characterDown(PointerEvent& event) {
    DisplayObject* touched = event.target();
    if (!touched || touched->name() != "area")
        return;
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem =
        std::make_shared<ParticleMainClass>(Utilities::randomRange(0, 1) == 0 ? "fire" : "water");
    if (!touched->parent())
        return;
    // The shared pointer keeps the part alive until characterUp or reset drops it.
    m_characterSwipeArea = std::dynamic_pointer_cast<Container>(touched->parent()->shared_from_this());
    if (!m_characterSwipeArea)
        return;
    // The line becomes a child of the part, so its points are in the part's coordinates, not the
    // stage's.
    initializeSwipeLines(m_characterSwipeArea->globalToLocal({event.stageX(), event.stageY()}));
    disarm();
    m_character->addListener(EventType::PointerMove, m_characterMoveListener);
    Global::_stage->addListener(EventType::PointerUp, m_characterUpListener);
}

void PageStrokes::initializeSwipeLines(Point inPart) {
    // The brush is read once per stroke, so a colour chosen during a stroke applies from the next
    // one.
    const Brush brush = m_brush();
    m_line = std::make_shared<Shape>();
    auto& g = m_line->graphics();
    if (brush.eraser) {
        g.lineStyle(kStrokeThickness, 0xffffff, 1, LineCap::Round, LineJoin::Round);
    } else {
        // At scale 0.5 a texture 200 pixels wide repeats every 100 units along the part.
        g.lineBitmapStyle(kStrokeThickness, brush.texture, Matrix::scaling(kTextureScale, kTextureScale),
                          Tiling::Repeat, Sampling::Nearest, LineCap::Round, LineJoin::Round);
    }
    g.moveTo(inPart.x, inPart.y);
    m_characterSwipeArea->addChild(m_line);
    m_coloringHistory.push_back(m_line);
}

void PageStrokes::characterMove(PointerEvent& event) {
    if (!m_line || !m_characterSwipeArea)
        return;
    const Point p = m_characterSwipeArea->globalToLocal({event.stageX(), event.stageY()});
    m_line->graphics().lineTo(p.x, p.y);
}

// Dropping m_line does not remove the stroke: the part and the history still hold the Shape.
// Arming again here lets the next press start a new one.
void PageStrokes::characterUp(PointerEvent&) {
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem.reset();
    m_line.reset();
    m_characterSwipeArea.reset();
    arm();
    if (m_character)
        m_character->removeListener(EventType::PointerMove, m_characterMoveListener);
    Global::_stage->removeListener(EventType::PointerUp, m_characterUpListener);
}

// The pointer is moved out before the pop, so the Shape is still held when it leaves its parent.
void PageStrokes::undo() {
    if (m_coloringHistory.empty())
        return;
    auto stroke = std::move(m_coloringHistory.back());
    m_coloringHistory.pop_back();
    stroke->removeFromParent();
}

void PageStrokes::removeAll() {
    for (auto& stroke : m_coloringHistory)
        stroke->removeFromParent();
    m_coloringHistory.clear();
}

// Unlike removeAll, this forgets the strokes without taking them off their parts. The page's
// handlers must come off before m_character is dropped, since disarm needs it.
void PageStrokes::reset() {
    if (m_particleSystem)
        m_particleSystem->removeAllStuff();
    m_particleSystem.reset();
    if (m_character) {
        disarm();
        m_character->removeListener(EventType::PointerMove, m_characterMoveListener);
    }
    // A finger still down ends its stroke with the screen.
    Global::_stage->removeListener(EventType::PointerUp, m_characterUpListener);
    m_character.reset();
    m_colorAreaArray.clear();
    m_line.reset();
    m_characterSwipeArea.reset();
    m_coloringHistory.clear();
    m_armed = false;
}
