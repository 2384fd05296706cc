#pragma once

#include <functional>

namespace orvane::services {

// Runs a function once, later, on the app thread: after delayMs milliseconds of the runtime's clock.
// The runtime's one-shot timers provide it; tests pass a ManualScheduler. A service never runs a
// completion inside the call that started it, so even a delay of 0 must run later.
using Scheduler = std::function<void(int delayMs, std::function<void()> task)>;

} // namespace orvane::services
