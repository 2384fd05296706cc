#include "platform/runtime/Runtime.h"

#include "platform/input/KeyInput.h"

#include <cassert>

namespace orvane {
namespace {
// Two runtimes at once would share the display context that is open; one ends before the next begins.
bool g_running = false;
} // namespace

Runtime::Runtime(Backend& backend, unsigned workerThreads)
    : m_backend(backend), m_stage(std::make_shared<Stage>(backend.stageWidth(), backend.stageHeight())),
      m_pointerInput(*m_stage), m_gestures(*m_stage), m_workers(workerThreads) {
    assert(!g_running && "only one Runtime may exist at a time");
    g_running = true;
    m_clock.advanceTo(m_backend.now());
}

Runtime::~Runtime() {
    // Objects that outlive the runtime (the stage kept by someone, single instances) hear no tick of a
    // later runtime, and that runtime's objects start a context of their own.
    m_stage->context()->close();
    g_running = false;
}

Subscription Runtime::addPoll(std::function<void()> poll) {
    return m_polls.subscribe(std::move(poll));
}

// The one order of work in a frame. Each step sees what the steps before it did in this frame; quitting
// ends the frame at once, before the next step.
void Runtime::runFrame() {
    ++m_frame;
    m_clock.advanceTo(m_backend.now());
    m_workers.beginFrame(m_frame);

    handleInput(); // 1. input: pointer events, swipes, keys, (de)activation
    if (stopped())
        return;
    m_timers.fireDue(); // 2. timers that are due
    if (stopped())
        return;
    m_tweener.advance(); // 3. tweens: properties, updates, completions
    if (stopped())
        return;
    m_stage->advanceFrame(); // 4. playing clips step one frame, frame scripts run
    if (stopped())
        return;
    m_stage->dispatchFrameTick(); // 5. frame-tick listeners: display objects, then subscriptions
    m_frameTicks.dispatch();
    if (stopped())
        return;
    if (m_backend.deterministic()) // 6. completions of background work started in earlier frames
        m_workers.waitForEarlierJobs();
    m_workers.deliver();
    if (stopped())
        return;
    m_polls.dispatch(); // 7. polls (network)
    if (stopped())
        return;
    if (m_backend.presentsFrames()) { // 8. render and show what changed
        if (m_stage->needsRedraw())
            renderStage();
        if (!m_unshown.empty()) {
            m_backend.present(m_frameBuffer, m_unshown);
            m_unshown.clear();
        }
    }
    if (m_application.installFault()) // 9. a broken install ends the app once the frame is shown
        m_application.quit();
}

std::uint64_t Runtime::run(std::optional<std::uint64_t> maxFrames) {
    std::uint64_t frames = 0;
    while (!stopped() && (!maxFrames || frames < *maxFrames)) {
        runFrame();
        ++frames;
        m_backend.endFrame();
    }
    return frames;
}

const PixelBuffer& Runtime::renderStage() {
    const Damage& painted = m_renderer.render(*m_stage, m_frameBuffer);
    // Painted between frames (a screenshot), it still has to reach the window with the next frame.
    if (m_backend.presentsFrames())
        m_unshown.insert(m_unshown.end(), painted.rects.begin(), painted.rects.end());
    return m_frameBuffer;
}

void Runtime::handleInput() {
    m_events.clear();
    m_backend.pollEvents(m_events);
    for (const auto& event : m_events) {
        handle(event);
        if (stopped())
            return;
    }
}

void Runtime::handle(const BackendEvent& event) {
    using Kind = BackendEvent::Kind;
    switch (event.kind) {
    case Kind::PointerDown:
        m_pointerInput.press(event.x, event.y, event.pointer);
        m_gestures.press(event.x, event.y, event.pointer, m_clock.now());
        break;
    case Kind::PointerMove:
        m_pointerInput.move(event.x, event.y, event.pointer);
        break;
    case Kind::PointerUp:
        m_pointerInput.release(event.x, event.y, event.pointer);
        m_gestures.release(event.x, event.y, event.pointer, m_clock.now());
        break;
    case Kind::PointerLost:
        m_pointerInput.cancel(event.pointer);
        m_gestures.cancel(event.pointer);
        break;
    case Kind::KeyDown: {
        if (event.key == Key::Back && m_application.deliverBackToFront())
            break;
        KeyEvent keyEvent(EventType::KeyDown, event.key);
        bool allowDefault = m_application.deliverKeyDown(keyEvent);
        // The stage's key listeners hear the key too; either side can cancel its default action.
        allowDefault = dispatchKeyDown(*m_stage, event.key) && allowDefault;
        if (event.key == Key::Back && allowDefault)
            m_application.quit();
        break;
    }
    case Kind::KeyUp:
        dispatchKeyUp(*m_stage, event.key);
        break;
    case Kind::Activate:
        m_application.deliverActivate();
        break;
    case Kind::Deactivate:
        m_application.deliverDeactivate();
        break;
    case Kind::Quit:
        m_application.quit();
        break;
    }
}

} // namespace orvane
