#pragma once

#include <string>

namespace orvane::services {

// The platform's in-app review prompt.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;

    virtual bool isSupported() const = 0;
    // Asks the platform to offer the review; it decides whether anything shows.
    virtual void requestReview() = 0;
};

// The desktop has no store to review in.
class DesktopReviewPrompt final : public ReviewPrompt {
public:
    bool isSupported() const override { return false; }
    void requestReview() override;
};

// The review prompt for tests: scripted support, counted requests.
class ScriptedReviewPrompt final : public ReviewPrompt {
public:
    bool isSupported() const override { return supported; }
    void requestReview() override { ++requests; }

    bool supported = true;
    int requests = 0;
};

} // namespace orvane::services
