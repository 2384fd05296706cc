#pragma once

#include "platform/core/Result.h"
#include "platform/runtime/Backend.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

// The stage in an SDL2 window: the client area is the stage, the mouse is the primary touch, touch
// events work too; Escape and the AC Back key are the Back key; losing focus or minimising deactivates
// the app and getting it back activates it; closing the window quits. Frames tick at 60 Hz in real time.
class SdlBackend final : public Backend {
public:
    // Opens a window of width x height with the given title.
    static Result<std::unique_ptr<SdlBackend>> open(int width, int height, const std::string& title);
    ~SdlBackend() override;

    int stageWidth() const override { return m_width; }
    int stageHeight() const override { return m_height; }
    std::int64_t now() override;
    void pollEvents(std::vector<BackendEvent>& out) override;
    bool presentsFrames() const override { return true; }
    void present(const PixelBuffer& frame, const std::vector<PixelRect>& changed) override;
    void endFrame() override;
    bool deterministic() const override { return false; }

    // The window, for tests that read back what it shows.
    SDL_Window* window() const { return m_window.get(); }

private:
    SdlBackend(int width, int height) : m_width(width), m_height(height) {}
    void translate(const SDL_Event& event, std::vector<BackendEvent>& out);
    int pointerForFinger(SDL_FingerID finger, bool pressing);

    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };

    int m_width;
    int m_height;
    bool m_videoStarted = false;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    std::vector<SDL_Rect> m_rects; // the rectangles of one present
    std::uint64_t m_startCounter = 0;
    double m_nextTick = 0; // performance-counter seconds of the next frame
    bool m_active = true;
    std::map<SDL_FingerID, int> m_fingers; // finger -> pointer id while down
};

} // namespace orvane
