#include "platform/display/Stage.h"

#include "platform/display/Clip.h"
#include "platform/display/HitTest.h"

#include <vector>

namespace orvane {

Stage::Stage(int width, int height) : m_width(width), m_height(height) {
    context()->addStage();
}

Stage::~Stage() {
    context()->removeStage();
}

void Stage::setColor(std::uint32_t rgb) {
    if (m_color == rgb)
        return;
    m_color = rgb;
    markChanged();
}

void Stage::advanceFrame() {
    // The list is made first, so a clip made by a frame script waits for the next frame.
    std::vector<std::shared_ptr<DisplayObject>> clips;
    for (Clip* clip : context()->clips()) {
        if (clip->isPlaying() && clip->stage() == this)
            clips.push_back(clip->shared_from_this());
    }
    for (const auto& object : clips) {
        auto* clip = static_cast<Clip*>(object.get());
        if (clip->stage() == this)
            clip->step();
    }
}

void Stage::dispatchFrameTick() {
    std::shared_ptr<DisplayContext> shared = context();
    const std::vector<DisplayObject*> listeners = shared->tickListeners();
    for (DisplayObject* object : listeners) {
        if (!shared->isTickListener(object))
            continue; // removed (or destroyed) by an earlier handler in this tick
        Event tick(EventType::FrameTick);
        auto keep = object->weak_from_this().lock();
        object->dispatchEvent(tick);
    }
}

void Stage::dispatchNamed(const std::string& name) {
    Event event(name);
    dispatchEvent(event);
}

std::shared_ptr<DisplayObject> Stage::self() {
    if (auto strong = weak_from_this().lock())
        return strong;
    return std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), this);
}

std::shared_ptr<DisplayObject> Stage::hitTarget(Point stagePoint) {
    DisplayObject* target = findTarget(*this, contentMatrix().inverted().map(stagePoint));
    if (!target)
        return self();
    if (auto strong = target->weak_from_this().lock())
        return strong;
    // A stage not held by a shared_ptr (a test's local) is handed out without ownership.
    return std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), target);
}

} // namespace orvane
