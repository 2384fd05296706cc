#pragma once

#include "platform/services/common/Notice.h"
#include "platform/time/Timers.h"

#include <memory>
#include <optional>

namespace orvane::services {
class ConsentInformation;
struct ConsentError;
} // namespace orvane::services

// The privacy-consent flow over the ad network's consent-form service. Once per run it asks for the user's
// consent information, loads the consent form when the service has one and shows it while consent is
// required or unknown. Every step ends with the stage event "AfterConsentFormShow", on which the loading
// overlay goes and the adverts load. Static members only; its state lasts for the run.
class UMPConsent {
public:
    UMPConsent() = delete;

    // Starts the flow: builds the request parameters and asks the service for the consent information.
    static void getConsentData();
    // Shows the loaded form when `isCompulsory` or while consent is required or unknown. Without a form to
    // show, a step that is not compulsory still ends with "AfterConsentFormShow"; a compulsory one does
    // nothing.
    enum class Compulsory { No, Yes };
    static void showForm(Compulsory isCompulsory);
    // Whether the consent status is required or obtained; false before the flow has started.
    static bool getConsentInfo();
    // Back to the state before the first start-up: stops listening to the service (when there is one) and
    // forgets the information and the form.
    static void resetState();

    // How long the flow waits for the service to answer an update request or a form load before it takes
    // the silence as that step's failure: at start nothing but the flow's end removes the loading overlay.
    static constexpr int kAnswerTimeoutMs = 10000;

    // The user's consent information; null until getConsentData, then the same object for the run.
    static std::shared_ptr<orvane::services::ConsentInformation> m_consentInformation;
    // A consent form has loaded and has not been dismissed since.
    static bool m_isFormLoaded;

private:
    static void consentSuccessFn();
    static void consentFailureFn(const orvane::services::ConsentError& error);
    static void loadFormSuccess();
    static void loadFormFailure(const orvane::services::ConsentError& error);
    static void formDismissedHandler();
    // The pair of update listeners on the information object.
    static void listenForConsentInfo();
    static void stopListeningForConsentInfo();
    // The pair of form-load listeners on the consent service.
    static void listenForFormLoad();
    static void stopListeningForFormLoad();
    static void requestFormLoad();
    static void dispatch(const char* eventName);

    using Id = orvane::services::Notice<>::Id;
    static std::optional<Id> s_updateSucceeded;
    static std::optional<Id> s_updateFailed;
    static std::optional<Id> s_formLoaded;
    static std::optional<Id> s_formLoadFailed;
    static std::optional<Id> s_formDismissed;
    // The wait for the answer of the update request or form load in flight.
    static orvane::Timer s_answerTimeout;
};
