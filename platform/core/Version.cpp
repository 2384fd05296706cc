#include "platform/core/Version.h"

namespace orvane {

std::string_view appVersion() {
    // Defined for this file alone, so a new version rebuilds one file.
    return ORVANE_VERSION;
}

} // namespace orvane
