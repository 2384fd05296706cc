#pragma once

#include <cstdint>

namespace orvane {

// Milliseconds since the runtime started. The frame loop sets it once at the start of each frame, so
// everything that runs in one frame sees the same time; headless runs step it virtually.
class Clock {
public:
    // The time of the current frame in ms since start.
    std::int64_t now() const { return m_now; }

    // Moves the clock to `ms`; time never goes backwards, so an earlier value is ignored.
    void advanceTo(std::int64_t ms) {
        if (ms > m_now)
            m_now = ms;
    }

private:
    std::int64_t m_now = 0;
};

} // namespace orvane
