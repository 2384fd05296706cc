#include "app/AnimController.h"

#include "app/CallbackData.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed, like the other single instances: it may be reached until the process ends. Made anew
// after a reset, so that it joins the display objects of the runtime in use.
std::shared_ptr<AnimController>& instance() {
    static auto* held = new std::shared_ptr<AnimController>();
    return *held;
}

} // namespace

AnimController& AnimController::getInstance() {
    if (!instance())
        instance() = std::make_shared<AnimController>();
    return *instance();
}

void AnimController::resetState() {
    instance().reset();
}

void AnimController::fastForward(std::shared_ptr<orvane::Clip> mc, Callback callBack, std::any callBackData,
                                 int step, std::uint32_t times, int stopAtFrame) {
    if (!mc)
        return;
    if (!m_anims.contains(mc.get())) {
        // A stop frame past the end could never be reached (a step lands on the last frame at most).
        if (stopAtFrame == 0 || stopAtFrame > mc->totalFrames())
            stopAtFrame = mc->totalFrames();
        Entry entry{
            mc,         step, std::max<std::uint32_t>(times, 1), std::move(callBack), std::move(callBackData),
            stopAtFrame};
        m_anims.emplace(mc.get(), std::move(entry));
        mc->gotoAndStop(1);
    }
    startTick();
}

void AnimController::stopClip(orvane::Clip& mc) {
    mc.stop();
    m_anims.erase(&mc);
}

void AnimController::startTick() {
    if (m_ticking)
        return;
    if (!m_tickListener)
        m_tickListener = orvane::Listener([this](orvane::Event&) { onFrameTick(); });
    addListener(orvane::EventType::FrameTick, m_tickListener);
    m_ticking = true;
}

void AnimController::stopTick() {
    removeListener(orvane::EventType::FrameTick, m_tickListener);
    m_ticking = false;
}

void AnimController::onFrameTick() {
    // Callbacks may register or stop clips: walk a snapshot and look each clip up again before stepping it.
    std::vector<const orvane::Clip*> clips;
    clips.reserve(m_anims.size());
    for (const auto& [clip, entry] : m_anims)
        clips.push_back(clip);

    for (const orvane::Clip* key : clips) {
        auto found = m_anims.find(key);
        if (found == m_anims.end())
            continue;
        // Held here so that a frame script that stops the clip cannot free it under us.
        const std::shared_ptr<orvane::Clip> held = found->second.mc;
        orvane::Clip& mc = *held;
        mc.gotoAndStop(mc.currentFrame() + found->second.step);
        // The frame script may have stopped this clip.
        found = m_anims.find(key);
        if (found == m_anims.end() || mc.currentFrame() < found->second.stopAtFrame)
            continue;
        Entry& ended = found->second;
        if (--ended.times > 0) {
            mc.gotoAndStop(1);
            continue;
        }
        Entry done = std::move(ended);
        m_anims.erase(found);
        mc.stop();
        if (done.callBack)
            done.callBack(callbackDataTestsTrue(done.data) ? done.data : std::any{});
    }

    if (m_anims.empty())
        stopTick();
}
