/*
 * Answers a review request on the desktop with a log line and nothing else.
 */
#include "platform/services/review/ReviewPrompt.h"

#include "platform/core/Log.h"

namespace orvane::services {

void DesktopReviewPrompt::requestReview() {
    log::line("Review prompt not supported on this platform");
}

} // namespace orvane::services
