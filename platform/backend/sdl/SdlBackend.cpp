#include "platform/backend/sdl/SdlBackend.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

double counterSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string sdlError(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

} // namespace

Result<std::unique_ptr<SdlBackend>> SdlBackend::open(int width, int height, const std::string& title) {
    // Touches are handled as touches; letting SDL also turn them into mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that focuses the window is a press in the app too, as a tap on a phone would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window surface is the display's own shared image, not a texture drawn again by a GL
    // renderer each frame: with a software GL that redraw alone costs a core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlBackend> backend(new SdlBackend(width, height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return makeError(sdlError("cannot start SDL video"));
    backend->m_videoStarted = true;
    // Without a display SDL falls back to a driver that draws nowhere; the run would go on with no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return makeError("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none that "
                         "works); use --headless to run without one");
    backend->m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             width, height, SDL_WINDOW_SHOWN));
    if (!backend->m_window)
        return makeError(sdlError("cannot open a window"));
    // The window's own surface: changed rectangles are copied into it and only those are sent to the
    // display, so a still stage costs nothing and a small change costs little.
    if (!SDL_GetWindowSurface(backend->m_window.get()))
        return makeError(sdlError("cannot get the window surface"));
    backend->m_startCounter = SDL_GetPerformanceCounter();
    backend->m_nextTick = counterSeconds();
    return backend;
}

SdlBackend::~SdlBackend() {
    m_window.reset();
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL's own globals (its D-Bus connection among them) go only with SDL_Quit; sound may still use SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

std::int64_t SdlBackend::now() {
    const auto elapsed = SDL_GetPerformanceCounter() - m_startCounter;
    return static_cast<std::int64_t>(elapsed * 1000 / SDL_GetPerformanceFrequency());
}

void SdlBackend::pollEvents(std::vector<BackendEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event, out);
}

int SdlBackend::pointerForFinger(SDL_FingerID finger, bool pressing) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end())
        return it->second;
    if (!pressing)
        return -1;
    // The first finger down while no other is down is the primary touch; the mouse shares its id, as the
    // two are never used at once on one device.
    int id = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers.emplace(finger, id);
    return id;
}

void SdlBackend::translate(const SDL_Event& event, std::vector<BackendEvent>& out) {
    using Kind = BackendEvent::Kind;
    switch (event.type) {
    case SDL_QUIT:
        out.push_back({Kind::Quit});
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (m_active) {
                m_active = false;
                out.push_back({Kind::Deactivate});
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!m_active) {
                m_active = true;
                out.push_back({Kind::Activate});
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The display lost what it showed; the window surface still holds the whole stage.
            SDL_UpdateWindowSurface(m_window.get());
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // While the button is held SDL keeps reporting the mouse outside the window, so a drag that
            // leaves it still ends with a release.
            if ((SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0)
                out.push_back({Kind::PointerLost, 0, 0, 0});
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                       static_cast<double>(event.button.x), static_cast<double>(event.button.y), 0});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        out.push_back(
            {Kind::PointerMove, static_cast<double>(event.motion.x), static_cast<double>(event.motion.y), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = pointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                          : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
        // Finger positions are fractions of the window.
        out.push_back({kind, static_cast<double>(event.tfinger.x) * m_width,
                       static_cast<double>(event.tfinger.y) * m_height, id});
        if (event.type == SDL_FINGERUP)
            m_fingers.erase(event.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode code = event.key.keysym.sym;
        const Key key = (code == SDLK_ESCAPE || code == SDLK_AC_BACK) ? Key::Back
                        : code == SDLK_MENU                           ? Key::Menu
                                                                      : Key::Other;
        if (event.type == SDL_KEYDOWN && event.key.repeat)
            break;
        out.push_back({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, 0, 0, key});
        break;
    }
    default:
        break;
    }
}

void SdlBackend::present(const PixelBuffer& frame, const std::vector<PixelRect>& changed) {
    if (frame.width() != m_width || frame.height() != m_height) {
        log::line("SdlBackend :: frame of " + std::to_string(frame.width()) + "x" +
                  std::to_string(frame.height()) + " does not fit the stage");
        return;
    }
    SDL_Surface* window = SDL_GetWindowSurface(m_window.get());
    if (!window)
        return;
    // Cairo's ARGB32 words in native order are SDL's ARGB8888; the stage is opaque, so the copy is
    // a plain one whatever the window's format.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), frame.width(),
                                           frame.height(), 32, frame.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!source)
        return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    m_rects.clear();
    for (const PixelRect& r : changed) {
        SDL_Rect from{r.x, r.y, r.width, r.height};
        SDL_Rect to = from;
        SDL_BlitSurface(source, &from, window, &to);
        m_rects.push_back(from);
    }
    SDL_FreeSurface(source);
    if (!m_rects.empty())
        SDL_UpdateWindowSurfaceRects(m_window.get(), m_rects.data(), static_cast<int>(m_rects.size()));
}

void SdlBackend::endFrame() {
    constexpr double kTick = 1.0 / kFramesPerSecond;
    m_nextTick += kTick;
    const double now = counterSeconds();
    // After a long stall (a slow frame, a suspended process) the loop starts afresh instead of running
    // a burst of frames to catch up.
    if (now - m_nextTick > 0.25) {
        m_nextTick = now;
        return;
    }
    const double wait = m_nextTick - now;
    if (wait > 0)
        SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
}

} // namespace orvane
