#pragma once

#include <string_view>

namespace orvane {

// The app's version, "1.0.0": the build's project version, the one that the support mail, the HTTP user
// agent, --version and the start-up log give.
std::string_view appVersion();

} // namespace orvane
