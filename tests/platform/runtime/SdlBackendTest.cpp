/*
 * Drives a real SdlBackend on SDL's dummy video driver. The input tests push hand-built SDL events
 * into the queue and compare the BackendEvents that pollEvents makes of them, while the drawing
 * test compares the window surface with the rendered frame pixel by pixel. The fixture opens a
 * 400x200 backend and empties the queue before a test body starts, so the event lists can be
 * compared exactly. The last test opens no backend and checks the arithmetic of fitStageToArea.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvane {
namespace {

using Kind = BackendEvent::Kind;

// SDL's window-less video driver: the real backend, fed with events pushed into SDL's queue.
struct SdlBackendTest : ::testing::Test {
    std::unique_ptr<SdlBackend> backend;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL picks its video driver when its video part starts, so the environment variable has
        // to be set before this call.
        auto opened = SdlBackend::open({"test", StageSize{400, 200}});
        // A fatal failure in SetUp makes gtest skip the test body, so no body runs with a null
        // backend.
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        backend = std::move(opened).value();
        // Opening a window can queue events of its own, such as a focus change. Left in the queue,
        // they would come first in the exact lists below.
        std::vector<BackendEvent> startup;
        backend->pollEvents(startup);
    }
    // SDL_PushEvent takes a non-const pointer and copies the event into the queue, so the events
    // come by value and may die on return.
    std::vector<BackendEvent> deliver(std::vector<SDL_Event> events) {
        for (auto& event : events)
            SDL_PushEvent(&event);
        std::vector<BackendEvent> out;
        backend->pollEvents(out);
        return out;
    }
    // SDL gives touch positions as fractions of the window, from 0 to 1, so on this 400x200 stage
    // (0.5, 0.25) means pixel (200, 50).
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Mouse positions are whole window pixels, unlike those of fingers. The value
    // SDL_TOUCH_MOUSEID in which marks a mouse event that SDL made from a touch.
    static SDL_Event button(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0,
                            Uint8 pressed = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = pressed;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event key(SDL_Keycode code, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
};

TEST_F(SdlBackendTest, MouseAndFingersBecomePointersInStagePixels) {
    const auto out = deliver({
        button(SDL_MOUSEBUTTONDOWN, 10, 20),
        button(SDL_MOUSEBUTTONUP, 30, 40, 0, SDL_BUTTON_RIGHT), // only the left button presses
        button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),   // SDL's copy of a touch
        finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 88, 0.25f, 0.5f),
        finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f), finger(SDL_FINGERUP, 77, 0.75f, 0.5f),
        finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f),   // the primary is free again
        finger(SDL_FINGERMOTION, 55, 0.1f, 0.1f), // a finger never seen down
    });
    struct Expected {
        Kind kind;
        double x, y;
        int pointer;
    };
    // Nine events give six. Finger 77 takes pointer 0 and 88, arriving while 77 is down, gets 1.
    // The move to (0.75, 0.5) becomes (300, 100). Once 77 is up, 99 gets pointer 0 although 88 is
    // still down.
    const std::vector<Expected> expected = {
        {Kind::PointerDown, 10, 20, 0},   {Kind::PointerDown, 200, 50, 0}, {Kind::PointerDown, 100, 100, 1},
        {Kind::PointerMove, 300, 100, 0}, {Kind::PointerUp, 300, 100, 0},  {Kind::PointerDown, 40, 20, 0},
    };
    // Stops the test on a mismatch, since the loop indexes both lists by the size of one.
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].kind) << i;
        // Finger positions start as floats, and a value such as 0.1f is not exactly a tenth, hence
        // the tolerance.
        EXPECT_NEAR(out[i].x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(out[i].y, expected[i].y, 0.01) << i;
        EXPECT_EQ(out[i].pointer, expected[i].pointer) << i;
    }
}

// Ten events give seven: the key repeat vanishes, losing focus and being minimized make a single
// Deactivate, and restoring and regaining focus make a single Activate. Escape and the Android
// back key both read as Key::Back.
TEST_F(SdlBackendTest, KeysFocusAndClosing) {
    SDL_Event repeat = key(SDLK_a);
    repeat.key.repeat = 1;
    const auto out = deliver({key(SDLK_ESCAPE), key(SDLK_AC_BACK), key(SDLK_a), repeat,
                              key(SDLK_ESCAPE, SDL_KEYUP), window(SDL_WINDOWEVENT_FOCUS_LOST),
                              window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
                              window(SDL_WINDOWEVENT_FOCUS_GAINED), SDL_Event{SDL_QUIT}});
    std::vector<std::pair<Kind, Key>> got;
    for (const auto& event : out)
        got.emplace_back(event.kind, event.key);
    EXPECT_EQ(got, (std::vector<std::pair<Kind, Key>>{{Kind::KeyDown, Key::Back},
                                                      {Kind::KeyDown, Key::Back},
                                                      {Kind::KeyDown, Key::Other},
                                                      {Kind::KeyUp, Key::Back},
                                                      {Kind::Deactivate, Key::Other},
                                                      {Kind::Activate, Key::Other},
                                                      {Kind::Quit, Key::Other}}));
}

// The window gets only the changed rectangles of each frame, and still shows every frame whole.
TEST_F(SdlBackendTest, WindowShowsEachFrameFromItsChangedRectangles) {
    auto stage = std::make_shared<Stage>(400, 200);
    stage->setColor(0x336699);
    std::vector<Shape*> shapes;
    // The circles have radius 12 and centres (30, 40), (180, 90) and (330, 140), so they don't
    // touch. Shifting the colour by 8 bits each time gives red, green and blue.
    for (int i = 0; i < 3; ++i) {
        auto& s = stage->add<Shape>();
        s.graphics().beginFill(0xff0000 >> (8 * i));
        s.graphics().drawCircle(0, 0, 12);
        s.setPosition(30 + 150.0 * i, 40 + 50.0 * i);
        shapes.push_back(&s);
    }
    Renderer renderer;
    PixelBuffer frame;
    // Renders into the same frame on each call and hands the backend just the damaged rectangles.
    // A rectangle that was too small would leave old pixels in the window, and the comparison
    // reports the first one that differs.
    auto shows = [&] {
        const Damage& damage = renderer.render(*stage, frame);
        if (!damage.empty())
            backend->present(frame, damage.rects);
        SDL_Surface* window = SDL_GetWindowSurface(backend->window());
        for (int y = 0; y < 200; ++y) {
            // The pitch counts bytes and may exceed 400 * 4, so the row is found by byte
            // arithmetic before the cast to pixels.
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(window->pixels) + std::ptrdiff_t(y) * window->pitch);
            for (int x = 0; x < 400; ++x) {
                // The mask leaves out the top byte, which holds no colour and may differ between
                // the two buffers.
                if ((row[x] & 0xffffff) != (frame.row(y)[x] & 0xffffff))
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    };
    // The comparison reads the surface as 32-bit pixels, which holds only for this format.
    ASSERT_EQ(SDL_GetWindowSurface(backend->window())->format->BytesPerPixel, 4);
    EXPECT_TRUE(shows());
    for (int step = 1; step <= 6; ++step) {
        shapes[std::size_t(step) % 3]->setX(shapes[std::size_t(step) % 3]->x() + 7);
        shapes[0]->setY(40 + 3.0 * step); // two far-apart changes in one frame
        EXPECT_TRUE(shows()) << step;
    }
    EXPECT_TRUE(shows()); // a frame without change

    std::vector<std::string> lines;
    auto previous = log::setSink([&](std::string_view text) { lines.emplace_back(text); });
    backend->present(PixelBuffer(10, 10), {{0, 0, 10, 10}});
    log::setSink(previous);
    EXPECT_EQ(lines.size(), 1u); // a frame of another size is refused
}

// The stage of a window without --size, by the area a window may take: 1280x720 when that fits, else the
// largest whole 16:9 size that does.
TEST(FitStageToArea, TheLargest16By9UpTo1280x720ThatFits) {
    // Sizes are whole multiples of 16x9. An area of 1280x690 has room for 76 rows of 9, giving
    // 1216x684, and 1279x720 for 79 columns of 16, giving 1264x711. An area too small for even one
    // unit still yields 16x9.
    const struct {
        StageSize area;
        StageSize stage;
    } cases[] = {
        {{1920, 1080}, {1280, 720}}, {{1280, 720}, {1280, 720}}, {{2400, 1080}, {1280, 720}},
        {{1024, 600}, {1024, 576}},  {{1024, 576}, {1024, 576}}, {{1280, 690}, {1216, 684}},
        {{1366, 705}, {1248, 702}},  {{800, 1280}, {800, 450}},  {{1279, 720}, {1264, 711}},
        {{10, 5}, {16, 9}},          {{0, 0}, {16, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitStageToArea(c.area), c.stage) << c.area.width << "x" << c.area.height;
}

} // namespace
} // namespace orvane
