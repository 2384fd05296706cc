/*
 * Runs the consent flow as a chain of callbacks: getConsentData requests the update, its success
 * requests a form load if a form is available, and the load's success raises
 * "CheckingConsentFormLoaded", after which showForm has a form to show. A failure, a silence or
 * the lack of a form leads to "AfterConsentFormShow" instead, as does the dismissal of a shown
 * form. Each request adds its listeners and starts the shared timer, and each answer removes both
 * before the flow moves on. The state is static, so one flow runs at a time.
 */
#include "monetisation/UMPConsent.h"

#include "app/Global.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/services/consent/ConsentService.h"

#include <string>

using orvane::services::ConsentError;
using orvane::services::ConsentInformation;
using orvane::services::ConsentRequestParameters;
using orvane::services::ConsentService;
using orvane::services::ConsentStatus;

std::shared_ptr<ConsentInformation> UMPConsent::m_consentInformation;
bool UMPConsent::m_isFormLoaded = false;
// An id is held only while its listener is registered. For s_formDismissed this also tells
// showForm whether the handler has still to be added.
std::optional<UMPConsent::Id> UMPConsent::s_updateSucceeded;
std::optional<UMPConsent::Id> UMPConsent::s_updateFailed;
std::optional<UMPConsent::Id> UMPConsent::s_formLoaded;
std::optional<UMPConsent::Id> UMPConsent::s_formLoadFailed;
std::optional<UMPConsent::Id> UMPConsent::s_formDismissed;
// One timer serves both waits, because the update's wait is cancelled before a form load starts
// its own.
orvane::Timer UMPConsent::s_answerTimeout;

namespace {

constexpr const char* kAfterConsentFormShow = "AfterConsentFormShow";
constexpr const char* kCheckingConsentFormLoaded = "CheckingConsentFormLoaded";

// Null when the platform offers no consent service. It is looked up anew at each use, so callers
// test the result or rely on a caller that has.
ConsentService* service() {
    return orvane::Services::current().consent;
}

const char* nameOf(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Required:
        return "required";
    case ConsentStatus::NotRequired:
        return "not required";
    case ConsentStatus::Obtained:
        return "obtained";
    case ConsentStatus::Unknown:
        break;
    }
    return "unknown";
}

// Unknown counts as wanting a form, whereas getConsentInfo answers false for it; the two tests are
// not interchangeable.
bool formWanted(ConsentStatus status) {
    return status == ConsentStatus::Required || status == ConsentStatus::Unknown;
}

std::string describe(const ConsentError& error) {
    return std::to_string(error.id) + " " + error.message;
}

// Starts the wait for an answer; `silence` runs in place of the failure notice when none has come in time.
orvane::Timer startAnswerTimeout(void (*silence)(const ConsentError&)) {
    // Silence takes the same path as a reported failure, with id 0: the log then reads "0 no
    // answer within 10000 ms".
    return orvane::Services::current().runtime->timers().start(UMPConsent::kAnswerTimeoutMs, [silence] {
        silence(ConsentError{0, "no answer within " + std::to_string(UMPConsent::kAnswerTimeoutMs) + " ms"});
    });
}

} // namespace

void UMPConsent::getConsentData() {
    ConsentService* consent = service();
    if (!consent) {
        // Without the service there is no form to wait for; the flow ends as an update failure does.
        orvane::log::line("UMPConsent :: no consent service");
        dispatch(kAfterConsentFormShow);
        return;
    }
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.geography = orvane::services::DebugGeography::EEA;
    parameters.debugSettings.testDeviceHashedIds = {
        orvane::Services::current().settings->consentTestDeviceId};

    m_consentInformation = consent->consentInformation();
    // Listeners and timer come before the request, so an answer given during the call itself is
    // heard and finds a timer to cancel. The information object has to be set first, as
    // listenForConsentInfo dereferences it.
    listenForConsentInfo();
    s_answerTimeout = startAnswerTimeout(&consentFailureFn);
    orvane::log::line("UMPConsent :: requesting the consent information");
    m_consentInformation->requestConsentInfoUpdate(parameters);
}

// With a loaded form and the status Obtained, Compulsory::Yes shows the form, while Compulsory::No
// goes straight to the closing event.
void UMPConsent::showForm(Compulsory isCompulsory) {
    const bool statusWantsForm = m_consentInformation && formWanted(m_consentInformation->consentStatus());
    ConsentService* consent = service();
    if (m_isFormLoaded && consent && (isCompulsory == Compulsory::Yes || statusWantsForm)) {
        // Added once per shown form: a second call before the dismissal keeps the existing
        // handler, so the dismissal is handled once.
        if (!s_formDismissed)
            s_formDismissed = consent->formDismissed.add([] { formDismissedHandler(); });
        orvane::log::line("UMPConsent :: showing the consent form");
        consent->showConsentForm();
        // No event here: formDismissedHandler sends it when the user closes the form.
        return;
    }
    if (isCompulsory == Compulsory::No)
        dispatch(kAfterConsentFormShow);
}

bool UMPConsent::getConsentInfo() {
    if (!m_consentInformation)
        return false;
    const ConsentStatus status = m_consentInformation->consentStatus();
    return status == ConsentStatus::Required || status == ConsentStatus::Obtained;
}

void UMPConsent::consentSuccessFn() {
    // Must come before requestFormLoad, which stores a new wait in the same timer; stopping
    // afterwards would cancel that one.
    stopListeningForConsentInfo();
    const bool available = m_consentInformation->isConsentFormAvailable();
    orvane::log::line(std::string("UMPConsent :: consent status ") +
                      nameOf(m_consentInformation->consentStatus()) +
                      ", form available: " + (available ? "yes" : "no"));
    if (available)
        requestFormLoad();
    else
        dispatch(kAfterConsentFormShow);
}

void UMPConsent::consentFailureFn(const ConsentError& error) {
    orvane::log::line("UMPConsent :: consent information update failed: " + describe(error));
    // After a timeout this also keeps a late answer from restarting the flow, since nobody listens
    // for it any more.
    stopListeningForConsentInfo();
    dispatch(kAfterConsentFormShow);
}

void UMPConsent::loadFormSuccess() {
    stopListeningForFormLoad();
    orvane::log::line("UMPConsent :: consent form loaded");
    // Set before the event, so that a handler calling showForm at once finds the form loaded.
    m_isFormLoaded = true;
    dispatch(kCheckingConsentFormLoaded);
}

void UMPConsent::loadFormFailure(const ConsentError& error) {
    stopListeningForFormLoad();
    orvane::log::line("UMPConsent :: consent form load failed: " + describe(error));
    m_isFormLoaded = false;
    dispatch(kAfterConsentFormShow);
}

void UMPConsent::formDismissedHandler() {
    orvane::log::line("UMPConsent :: consent form dismissed");
    // The overlay goes and the adverts load before the form is asked for again.
    dispatch(kAfterConsentFormShow);
    ConsentService* consent = service();
    if (s_formDismissed && consent)
        consent->formDismissed.remove(*s_formDismissed);
    s_formDismissed.reset();
    // The dismissed form counts as used up, so showForm has nothing to show until the new load
    // succeeds. That load makes a form ready for a later compulsory request; if it fails,
    // "AfterConsentFormShow" is sent once more.
    m_isFormLoaded = false;
    requestFormLoad();
}

void UMPConsent::requestFormLoad() {
    ConsentService* consent = service();
    if (!consent) {
        // Called before any listener is added, which works because stopListeningForFormLoad tests
        // for the service itself.
        loadFormFailure(ConsentError{0, "no consent service"});
        return;
    }
    listenForFormLoad();
    s_answerTimeout = startAnswerTimeout(&loadFormFailure);
    consent->loadConsentForm();
}

void UMPConsent::listenForConsentInfo() {
    ConsentInformation& information = *m_consentInformation;
    s_updateSucceeded = information.updateSucceeded.add([] { consentSuccessFn(); });
    s_updateFailed = information.updateFailed.add([](const ConsentError& error) { consentFailureFn(error); });
}

// Needs m_consentInformation to be set; resetState tests it before calling.
void UMPConsent::stopListeningForConsentInfo() {
    ConsentInformation& information = *m_consentInformation;
    s_answerTimeout.cancel();
    information.updateSucceeded.remove(s_updateSucceeded.value_or(0));
    information.updateFailed.remove(s_updateFailed.value_or(0));
    s_updateSucceeded.reset();
    s_updateFailed.reset();
}

// Needs a consent service, which requestFormLoad has checked just before.
void UMPConsent::listenForFormLoad() {
    ConsentService& consent = *service();
    s_formLoaded = consent.formLoaded.add([] { loadFormSuccess(); });
    s_formLoadFailed = consent.formLoadFailed.add([](const ConsentError& error) { loadFormFailure(error); });
}

void UMPConsent::stopListeningForFormLoad() {
    s_answerTimeout.cancel();
    if (ConsentService* consent = service()) {
        consent->formLoaded.remove(s_formLoaded.value_or(0));
        consent->formLoadFailed.remove(s_formLoadFailed.value_or(0));
    }
    s_formLoaded.reset();
    s_formLoadFailed.reset();
}

void UMPConsent::resetState() {
    if (m_consentInformation)
        stopListeningForConsentInfo();
    // service() reads Services::current(), so the service is only approached while services are
    // set. The lines after this block clear the timer and the ids in either case.
    if (orvane::Services::isSet()) {
        stopListeningForFormLoad();
        if (ConsentService* consent = service(); consent && s_formDismissed)
            consent->formDismissed.remove(*s_formDismissed);
    }
    s_answerTimeout.cancel();
    s_formLoaded.reset();
    s_formLoadFailed.reset();
    s_formDismissed.reset();
    m_consentInformation.reset();
    m_isFormLoaded = false;
}

// The stage has to exist before getConsentData is called, as that dispatches at once when there is
// no service.
void UMPConsent::dispatch(const char* eventName) {
    orvane::Event event{std::string(eventName)};
    Global::_stage->dispatchEvent(event);
}
