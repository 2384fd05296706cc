#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane::log {

// Writes one diagnostic line (standard error by default). The app's log texts are part of its
// behaviour, so tests capture them through a sink instead of reading standard error.
void line(std::string_view text);

// Replaces where lines go; an empty function restores standard error. Returns the previous sink.
using Sink = std::function<void(std::string_view)>;
Sink setSink(Sink sink);

} // namespace orvane::log
