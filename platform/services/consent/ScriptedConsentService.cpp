/*
 * A consent service whose requests only count and log themselves; no notice goes out until a fire
 * method sends it.
 */
#include "platform/services/consent/ScriptedConsentService.h"

namespace orvane::services {

void ScriptedConsentInformation::requestConsentInfoUpdate(const ConsentRequestParameters& parameters) {
    ++updateRequests;
    lastParameters = parameters;
    m_log->push_back("requestConsentInfoUpdate");
}

ScriptedConsentInformation& ScriptedConsentService::information() {
    // The information object logs through a pointer into this service's list, which keeps both
    // objects' calls in one order.
    if (!m_information)
        m_information = std::make_shared<ScriptedConsentInformation>(calls);
    return *m_information;
}

std::shared_ptr<ConsentInformation> ScriptedConsentService::consentInformation() {
    calls.push_back("consentInformation");
    // information() itself logs nothing, so the fire methods leave no entry in the list.
    information();
    return m_information;
}

void ScriptedConsentService::loadConsentForm() {
    ++formLoads;
    calls.push_back("loadConsentForm");
}

void ScriptedConsentService::showConsentForm() {
    ++formShows;
    calls.push_back("showConsentForm");
}

void ScriptedConsentService::fireFormDismissed(std::optional<ConsentStatus> newStatus) {
    // Set before the notice, so a listener reads the new status; with no value the old one stays.
    if (newStatus)
        information().status = *newStatus;
    formDismissed.emit();
}

} // namespace orvane::services
