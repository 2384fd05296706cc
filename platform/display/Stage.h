#pragma once

#include "platform/display/Container.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

// The root of what is shown: a container of a fixed size in pixels. Frame order, each frame:
// input events, advanceFrame() (clips step, frame scripts run), dispatchFrameTick(), then render
// when needsRedraw(). Its clips and tick listeners are those of its DisplayContext, which the runtime
// closes as it ends (without a runtime, the last stage of the context closes it).
class Stage : public Container {
public:
    Stage(int width, int height);
    ~Stage() override;

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    // Background colour 0xRRGGBB (white by default).
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);

    // Steps every playing clip on the stage once (clips added during the step wait for the next).
    void advanceFrame();
    // Sends FrameTick to every object of the stage's context that listens for it, on the stage or not.
    void dispatchFrameTick();
    // Sends a Named event to the stage's listeners (e.g. "LocalizedDataLoaded").
    void dispatchNamed(const std::string& name);

    // The innermost object under a stage point that takes pointer input (the stage when nothing does).
    std::shared_ptr<DisplayObject> hitTarget(Point stagePoint);

    // A shared reference to this stage (without ownership when no shared_ptr holds the stage).
    std::shared_ptr<DisplayObject> self();

    // Whether anything changed since the last markPainted().
    bool needsRedraw() const { return treeStamp() > m_paintedStamp || m_paintedStamp == 0; }
    // Called by the renderer once the stage is painted up to `stamp` (currentStamp()).
    void markPainted(std::uint64_t stamp) { m_paintedStamp = stamp; }

private:
    int m_width;
    int m_height;
    std::uint32_t m_color = 0xffffff;
    std::uint64_t m_paintedStamp = 0;
};

} // namespace orvane
