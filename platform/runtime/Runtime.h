#pragma once

#include "platform/async/WorkerPool.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Stage.h"
#include "platform/input/GestureInput.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Backend.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameTicks.h"
#include "platform/time/Timers.h"
#include "platform/time/Tweener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

// The frame loop and everything it drives: the stage, the clock, timers, tweens, frame ticks, background
// work and the application object, on one backend. One frame does its work in one fixed order, written
// in runFrame(). At most one Runtime exists at a time; app code reaches it through Services. The stage's
// DisplayContext (its clips, tick listeners and change stamps) is the runtime's: it closes when the
// runtime ends.
class Runtime {
public:
    explicit Runtime(Backend& backend, unsigned workerThreads = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return *m_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return m_stage; }
    // Milliseconds since the runtime started, the same for the whole frame.
    const Clock& clock() const { return m_clock; }
    Timers& timers() { return m_timers; }
    Tweener& tweener() { return m_tweener; }
    FrameTicks& frameTicks() { return m_frameTicks; }
    WorkerPool& workers() { return m_workers; }
    Application& application() { return m_application; }
    // The gesture input mode (swipes) is switched here.
    GestureInput& gestures() { return m_gestures; }

    // Registers a poll called once per frame after background completions (the network's, for one).
    [[nodiscard]] Subscription addPoll(std::function<void()> poll);

    // Runs one frame.
    void runFrame();
    // Runs frames at 60 Hz until the app quits or `maxFrames` have run. Returns the number of frames run.
    std::uint64_t run(std::optional<std::uint64_t> maxFrames = std::nullopt);
    // Frames run so far; the current frame's number while one runs.
    std::uint64_t frameCount() const { return m_frame; }

    // Paints the stage now (only what changed since the last paint) and returns the picture.
    const PixelBuffer& renderStage();
    // The stage's renderer (its work counters, for benchmarks).
    const Renderer& renderer() const { return m_renderer; }

private:
    void handleInput();
    void handle(const BackendEvent& event);
    bool stopped() const { return m_application.quitRequested(); }

    Backend& m_backend;
    Clock m_clock;
    Timers m_timers{m_clock};
    Tweener m_tweener{m_clock};
    FrameTicks m_frameTicks;
    FrameTicks m_polls;
    Application m_application;
    std::shared_ptr<Stage> m_stage;
    PointerInput m_pointerInput;
    GestureInput m_gestures;
    Renderer m_renderer;
    PixelBuffer m_frameBuffer;
    std::vector<PixelRect> m_unshown; // painted since the backend last presented
    std::vector<BackendEvent> m_events;
    std::uint64_t m_frame = 0;
    // Declared last so that it is destroyed first: no worker outlives what its jobs refer to.
    WorkerPool m_workers;
};

} // namespace orvane
