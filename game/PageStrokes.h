#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/events/Listener.h"

#include <functional>
#include <memory>
#include <vector>

class ParticleMainClass;

// The strokes of one visit on the page: where a touch may start one, the stroke in progress with its
// particle trail, and the undo stack. A stroke starts only on a part's `area` while the page is armed.
class PageStrokes {
public:
    // What a new stroke paints with: opaque white for the eraser, else the texture.
    struct Brush {
        bool eraser = false;
        std::shared_ptr<const orvane::PixelBuffer> texture;
    };
    using BrushSource = std::function<Brush()>;

    // `brush` is asked at every touch-down.
    explicit PageStrokes(BrushSource brush);
    PageStrokes(const PageStrokes&) = delete;
    PageStrokes& operator=(const PageStrokes&) = delete;

    // Takes the parts' hit areas of `page` and makes them transparent (they still take touches).
    void attach(std::shared_ptr<orvane::Clip> page);
    // Lets the next touch-down on the page start a stroke, or not.
    void arm();
    void disarm();

    // Removes the last stroke, if any.
    void undo();
    // Removes every stroke of this visit.
    void removeAll();

    // Teardown: ends the particle trail and a stroke still in progress, and lets go of the page.
    void reset();

    bool armed() const { return m_armed; }
    // Oldest first.
    const std::vector<std::shared_ptr<orvane::Shape>>& history() const { return m_coloringHistory; }
    const std::vector<orvane::DisplayObject*>& colorAreas() const { return m_colorAreaArray; }
    ParticleMainClass* particleSystem() const { return m_particleSystem.get(); }

private:
    void characterDown(orvane::PointerEvent& event);
    void characterMove(orvane::PointerEvent& event);
    void characterUp(orvane::PointerEvent& event);
    void initializeSwipeLines(orvane::Point inPart);

    BrushSource m_brush;
    std::shared_ptr<orvane::Clip> m_character;
    std::vector<orvane::DisplayObject*> m_colorAreaArray;
    // The stroke in progress and the part it is drawn in.
    std::shared_ptr<orvane::Shape> m_line;
    std::shared_ptr<orvane::Container> m_characterSwipeArea;
    std::vector<std::shared_ptr<orvane::Shape>> m_coloringHistory;
    std::shared_ptr<ParticleMainClass> m_particleSystem;
    bool m_armed = false;

    orvane::Listener m_characterDownListener;
    orvane::Listener m_characterMoveListener;
    orvane::Listener m_characterUpListener;
};
