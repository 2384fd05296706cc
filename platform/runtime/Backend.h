#pragma once

#include "platform/display/Geometry.h"
#include "platform/display/PixelBuffer.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <vector>

namespace orvane {

// One thing that happened outside the app since the last frame, in stage coordinates.
struct BackendEvent {
    enum class Kind : std::uint8_t {
        PointerDown, // a finger or the mouse button went down
        PointerMove, // a pointer moved, pressed or not
        PointerUp,   // a finger or the mouse button went up
        PointerLost, // a touch was cancelled or the pointer left the window
        KeyDown,     // a key was pressed
        KeyUp,       // a key was released
        Activate,    // the app came to the front
        Deactivate,  // the app went to the background
        Quit,        // the user closed the app (the window's close button)
    };
    Kind kind;
    double x = 0;
    double y = 0;
    int pointer = 0; // 0 is the primary touch (the mouse, or the first finger down)
    Key key = Key::Other;
};

// What the frame loop needs from a platform. Both the SDL window and the headless backend implement all
// of it; a new platform implements these functions and nothing else.
class Backend {
public:
    virtual ~Backend() = default;

    // Size of the stage in pixels, fixed for the run.
    virtual int stageWidth() const = 0;
    virtual int stageHeight() const = 0;

    // Milliseconds since the backend started: real time in a window, virtual time in headless runs.
    virtual std::int64_t now() = 0;

    // Appends everything that happened since the last call, in order.
    virtual void pollEvents(std::vector<BackendEvent>& out) = 0;

    // Whether the frame loop should render the stage each frame it changed (headless renders on demand).
    virtual bool presentsFrames() const = 0;
    // Shows the changed rectangles of a rendered stage (the rest of it is as last shown).
    virtual void present(const PixelBuffer& frame, const std::vector<PixelRect>& changed) = 0;

    // Ends a frame: waits for the next 60 Hz tick in real time, or steps the virtual clock by one tick.
    virtual void endFrame() = 0;

    // Whether results must not depend on thread timing: the frame loop then waits for background work
    // started in earlier frames before it delivers completions.
    virtual bool deterministic() const = 0;
};

// The fixed frame rate of every backend.
inline constexpr int kFramesPerSecond = 60;

} // namespace orvane
