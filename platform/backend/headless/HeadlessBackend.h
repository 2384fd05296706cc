#pragma once

#include "platform/core/Result.h"
#include "platform/runtime/Backend.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvane {

// A backend without a window, for tests and benchmarks: a virtual clock that moves one 60 Hz tick per
// frame, input scripted by the caller (delivered at the start of the next frame), and no presenting:
// the stage is painted only when someone asks (Runtime::renderStage()).
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int width, int height) : m_width(width), m_height(height) {}

    // --- Scripted input, all delivered in the next frame in the order given ---

    // The primary touch (or another pointer) presses, moves or releases at stage (x, y).
    void press(double x, double y, int pointer = 0);
    void move(double x, double y, int pointer = 0);
    void release(double x, double y, int pointer = 0);
    // Press and release at one point in the same frame.
    void tap(double x, double y, int pointer = 0);
    // A key pressed and released.
    void key(Key key);
    void activate();
    void deactivate();
    // The user closes the app.
    void close();

    // Whether the frame loop renders each changed frame; off by default (benchmarks switch it on).
    void setRenderEveryFrame(bool render) { m_renderEveryFrame = render; }
    // The last frame presented while rendering every frame, and the rectangles it changed.
    const PixelBuffer* lastPresented() const { return m_presented; }
    const std::vector<PixelRect>& lastChanged() const { return m_changed; }
    // Frames presented so far.
    std::uint64_t presentCount() const { return m_presents; }

    int stageWidth() const override { return m_width; }
    int stageHeight() const override { return m_height; }
    // round(ticks * 1000 / 60): 0, 17, 33, 50, ...
    std::int64_t now() override;
    void pollEvents(std::vector<BackendEvent>& out) override;
    bool presentsFrames() const override { return m_renderEveryFrame; }
    void present(const PixelBuffer& frame, const std::vector<PixelRect>& changed) override {
        m_presented = &frame;
        m_changed = changed;
        ++m_presents;
    }
    void endFrame() override { ++m_ticks; }
    bool deterministic() const override { return true; }

private:
    int m_width;
    int m_height;
    std::uint64_t m_ticks = 0;
    std::vector<BackendEvent> m_script;
    bool m_renderEveryFrame = false;
    const PixelBuffer* m_presented = nullptr;
    std::vector<PixelRect> m_changed;
    std::uint64_t m_presents = 0;
};

// Writes pixels as a PNG file (replacing an existing one atomically) into a folder that exists.
Result<void> writePngFile(const PixelBuffer& pixels, const std::filesystem::path& path);

} // namespace orvane
