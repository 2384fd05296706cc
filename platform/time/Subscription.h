#pragma once

#include <memory>

namespace orvane {

// An owning handle to something that calls back until it is cancelled: a frame-tick subscription,
// a poll hook. Destroying the handle cancels it, so an object that keeps its handle as a member is never
// called after it is gone; detach() lets it run for the rest of the run instead.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_alive = std::move(other.m_alive);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // Stops the callbacks; harmless when already cancelled.
    void cancel() {
        if (m_alive)
            *m_alive = false;
        m_alive.reset();
    }
    // True while callbacks still come.
    bool active() const { return m_alive && *m_alive; }
    // Gives up the handle without cancelling.
    void detach() { m_alive.reset(); }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace orvane
