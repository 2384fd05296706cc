#pragma once

#include "platform/services/common/Notice.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane::services {

// The ad network's consent-form service (its user-messaging platform). Each update request and each
// form load is answered by exactly one of its two notices; each shown form ends with a dismissal.

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// Where the service pretends the test devices are.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    // Hashed identifiers of the devices the debug settings apply to.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct ConsentError {
    int id = 0;
    std::string message;
};

// The user's consent information, one object for the whole run.
class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;

    // Asks the service for the current information; one update notice answers.
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool isConsentFormAvailable() const = 0;

    Notice<> updateSucceeded;
    Notice<const ConsentError&> updateFailed;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;

    // The consent-information object; the same one on every call.
    virtual std::shared_ptr<ConsentInformation> consentInformation() = 0;
    // Loads the consent form; one form-load notice answers.
    virtual void loadConsentForm() = 0;
    // Shows the loaded form; the dismissed notice comes when the user is done with it.
    virtual void showConsentForm() = 0;

    Notice<> formLoaded;
    Notice<const ConsentError&> formLoadFailed;
    Notice<> formDismissed;
};

} // namespace orvane::services
