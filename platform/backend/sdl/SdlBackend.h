#pragma once

#include "platform/core/Result.h"
#include "platform/runtime/Backend.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The stage's size in pixels.
struct StageSize {
    int width = 0;
    int height = 0;
    bool operator==(const StageSize&) const = default;
};

// The stage of a window that was given no size: the largest 16:9 size up to 1280x720 that fits the area a
// window may take (the display without its panels and the window's borders), at least 16x9.
StageSize fitStageToArea(StageSize area);

// What window to open.
struct WindowRequest {
    std::string title;
    // The stage size asked for; none: fitted to the display (fitStageToArea).
    std::optional<StageSize> size;
    // The whole display, the stage at the display's own size, as a phone's screen.
    bool fullscreen = false;
};

// The stage in an SDL2 window: the client area is the stage, the mouse is the primary touch, touch
// events work too; Escape and the AC Back key are the Back key; losing focus or minimising deactivates
// the app and getting it back activates it; closing the window quits. F11 switches between the window and
// the whole display, where the stage, whose size is fixed for the run, is shown scaled to fit and centred.
// Frames tick at 60 Hz in real time.
class SdlBackend final : public Backend {
public:
    static Result<std::unique_ptr<SdlBackend>> open(const WindowRequest& request);
    ~SdlBackend() override;

    // The window's icon (premultiplied pixels, as the renderer makes them).
    void setIcon(const PixelBuffer& icon);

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
    SdlBackend() = default;
    void translate(const SDL_Event& event, std::vector<BackendEvent>& out);
    int pointerForFinger(SDL_FingerID finger, bool pressing);
    void toggleFullscreen();
    // Fits the stage into the window's size anew and shows it whole.
    void fitView();
    // Window pixels to stage pixels.
    double stageX(double windowX) const { return (windowX - m_view.x) / m_scale; }
    double stageY(double windowY) const { return (windowY - m_view.y) / m_scale; }

    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    int m_width = 0;
    int m_height = 0;
    bool m_videoStarted = false;
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    // The stage as last presented; the window shows it 1:1 or, on a display of another size, scaled.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_stage;
    SDL_Rect m_view{};             // where the stage lies in the window
    double m_scale = 1;            // window pixels per stage pixel
    std::vector<SDL_Rect> m_rects; // the rectangles of one present
    std::uint64_t m_startCounter = 0;
    double m_nextTick = 0; // performance-counter seconds of the next frame
    bool m_active = true;
    std::map<SDL_FingerID, int> m_fingers; // finger -> pointer id while down
};

} // namespace orvane
