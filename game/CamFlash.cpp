/*
 * Draws one opaque rectangle and listens to its own frame ticks, each of which lowers the alpha
 * until destroy() takes away the tick listener and the parent's hold on it.
 */
#include "game/CamFlash.h"

#include "platform/display/Container.h"
#include "platform/events/Event.h"

#include <cmath>
#include <cstdint>
#include <memory>

using namespace orvane;

namespace {

constexpr std::uint32_t kFlashColor = 0xFFFFFF;
constexpr double kFadePerTick = 0.05;

} // namespace

CamFlash::CamFlash(double width, double height) : m_tickListener([this](Event&) { onFrame(); }) {
    graphics().beginFill(kFlashColor);
    graphics().drawRect(0, 0, std::trunc(width), std::trunc(height));
    graphics().endFill();
    setAlpha(1);
    addListener(EventType::FrameTick, m_tickListener);
}

CamFlash::~CamFlash() = default;

void CamFlash::destroy() {
    if (m_destroyed)
        return;
    // Set before the removal, so a call that comes back here while the flash leaves its parent
    // returns at once.
    m_destroyed = true;
    removeListener(EventType::FrameTick, m_tickListener);
    if (parent())
        removeFromParent();
}

void CamFlash::onFrame() {
    // The stage may hold the last reference: keep the flash alive until its own tick has returned.
    const std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    setAlpha(alpha() - kFadePerTick);
    if (alpha() <= 0)
        destroy();
}
