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

StageSize fitStageToArea(StageSize area) {
    constexpr StageSize kLargest{1280, 720};
    if (area.width >= kLargest.width && area.height >= kLargest.height)
        return kLargest;
    // Whole 16:9 steps, so both sides are whole pixels.
    const int steps = std::max(1, std::min(area.width / 16, area.height / 9));
    return {16 * steps, 9 * steps};
}

Result<std::unique_ptr<SdlBackend>> SdlBackend::open(const WindowRequest& request) {
    // Touches are handled as touches; letting SDL also turn them into mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that focuses the window is a press in the app too, as a tap on a phone would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window surface is the display's own shared image, not a texture drawn again by a GL
    // renderer each frame: with a software GL that redraw alone costs a core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return makeError(sdlError("cannot start SDL video"));
    backend->m_videoStarted = true;
    // Without a display SDL falls back to a driver that draws nowhere; the run would go on with no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return makeError("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none that "
                         "works); use --headless to run without one");

    SDL_DisplayMode display{};
    const bool measured = SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0;
    StageSize stage = request.size.value_or(StageSize{1280, 720});
    if (request.fullscreen && measured)
        stage = {display.w, display.h};
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (request.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->m_window.reset(SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, stage.width, stage.height, flags));
    if (!backend->m_window)
        return makeError(sdlError("cannot open a window"));
    SDL_Window* window = backend->m_window.get();
    SDL_Rect usable{};
    if (!request.size && !request.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The window with its borders stays on the screen.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        stage = fitStageToArea({usable.w - left - right, usable.h - top - bottom});
        SDL_SetWindowSize(window, stage.width, stage.height);
        SDL_SetWindowPosition(window, usable.x + left + (usable.w - left - right - stage.width) / 2,
                              usable.y + top + (usable.h - top - bottom - stage.height) / 2);
    }
    backend->m_width = stage.width;
    backend->m_height = stage.height;
    SDL_ShowWindow(window);
    backend->m_stage.reset(
        SDL_CreateRGBSurfaceWithFormat(0, stage.width, stage.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!backend->m_stage)
        return makeError(sdlError("cannot make the stage's surface"));
    SDL_SetSurfaceBlendMode(backend->m_stage.get(), SDL_BLENDMODE_NONE);
    // The window's own surface: changed rectangles are copied into it and only those are sent to the
    // display, so a still stage costs nothing and a small change costs little.
    if (!SDL_GetWindowSurface(window))
        return makeError(sdlError("cannot get the window surface"));
    backend->fitView();
    backend->m_startCounter = SDL_GetPerformanceCounter();
    backend->m_nextTick = counterSeconds();
    return backend;
}

void SdlBackend::setIcon(const PixelBuffer& icon) {
    // SDL takes straight alpha.
    PixelBuffer straight(icon.width(), icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            straight.row(y)[x] = PixelBuffer::unpremultiply(icon.row(y)[x]);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.row(0), straight.width(), straight.height(), 32,
                                           straight.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(m_window.get(), surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fitView();
}

void SdlBackend::fitView() {
    SDL_Surface* window = SDL_GetWindowSurface(m_window.get());
    if (!window)
        return;
    m_scale = std::min(static_cast<double>(window->w) / m_width, static_cast<double>(window->h) / m_height);
    const int w = static_cast<int>(std::lround(m_width * m_scale));
    const int h = static_cast<int>(std::lround(m_height * m_scale));
    m_view = {(window->w - w) / 2, (window->h - h) / 2, w, h};
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_BlitScaled(m_stage.get(), nullptr, window, &m_view);
    SDL_UpdateWindowSurface(m_window.get());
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitView();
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
                       stageX(event.button.x), stageY(event.button.y), 0});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        out.push_back({Kind::PointerMove, stageX(event.motion.x), stageY(event.motion.y), 0});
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
        int windowWidth = m_width, windowHeight = m_height;
        SDL_GetWindowSize(m_window.get(), &windowWidth, &windowHeight);
        out.push_back({kind, stageX(static_cast<double>(event.tfinger.x) * windowWidth),
                       stageY(static_cast<double>(event.tfinger.y) * windowHeight), id});
        if (event.type == SDL_FINGERUP)
            m_fingers.erase(event.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode code = event.key.keysym.sym;
        // F11 is the window's own: it never reaches the app.
        if (code == SDLK_F11) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat)
                toggleFullscreen();
            break;
        }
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
    const bool oneToOne = m_scale == 1 && m_view.x == 0 && m_view.y == 0;
    m_rects.clear();
    for (const PixelRect& r : changed) {
        SDL_Rect from{r.x, r.y, r.width, r.height};
        SDL_Rect to = from;
        SDL_BlitSurface(source, &from, m_stage.get(), &to);
        if (oneToOne) {
            to = from;
            SDL_BlitSurface(source, &from, window, &to);
            m_rects.push_back(from);
        }
    }
    SDL_FreeSurface(source);
    if (!oneToOne && !changed.empty()) {
        // Scaled, the whole stage is drawn again: changed rectangles would not meet at whole pixels.
        SDL_Rect view = m_view;
        SDL_BlitScaled(m_stage.get(), nullptr, window, &view);
        m_rects.push_back(m_view);
    }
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
