/*
 * Decides which availability results the user can resolve, and stands in for the recovery dialog
 * on the desktop with a log line.
 */
#include "platform/services/playservices/PlayServices.h"

#include "platform/core/Log.h"

namespace orvane::services {

bool isRecoverablePlayServicesResult(PlayServicesResult result) {
    switch (result) {
    case PlayServicesResult::ServiceMissing:
    case PlayServicesResult::ServiceUpdating:
    case PlayServicesResult::ServiceVersionUpdateRequired:
    case PlayServicesResult::ServiceDisabled:
        return true;
    case PlayServicesResult::Success:
    case PlayServicesResult::ServiceInvalid:
        return false;
    }
    // Reached just for a value outside the enumerators, which counts as not recoverable.
    return false;
}

void DesktopPlayServices::showErrorDialog(PlayServicesResult result) {
    // The result is logged as its enumerator's number, so ServiceMissing appears as 1.
    log::line("Play services recovery dialog for result " + std::to_string(static_cast<int>(result)));
}

} // namespace orvane::services
