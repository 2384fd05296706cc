#pragma once

#include "platform/services/consent/ConsentService.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane::services {

class ScriptedConsentInformation final : public ConsentInformation {
public:
    explicit ScriptedConsentInformation(std::vector<std::string>& log) : m_log(&log) {}

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters) override;
    ConsentStatus consentStatus() const override { return status; }
    bool isConsentFormAvailable() const override { return formAvailable; }

    // Script.
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;

    // Record.
    int updateRequests = 0;
    std::optional<ConsentRequestParameters> lastParameters;

private:
    std::vector<std::string>* m_log;
};

// The consent service for tests: status and form availability as scripted, every call recorded in
// one call log, and each notice sent when the test says so.
class ScriptedConsentService final : public ConsentService {
public:
    std::shared_ptr<ConsentInformation> consentInformation() override;
    void loadConsentForm() override;
    void showConsentForm() override;

    // The information object; made on first use like the real one.
    ScriptedConsentInformation& information();

    void fireUpdateSucceeded() { information().updateSucceeded.emit(); }
    void fireUpdateFailed(const ConsentError& error) { information().updateFailed.emit(error); }
    void fireFormLoaded() { formLoaded.emit(); }
    void fireFormLoadFailed(const ConsentError& error) { formLoadFailed.emit(error); }
    // The user closes the form; the status the service reports from then on may change with it.
    void fireFormDismissed(std::optional<ConsentStatus> newStatus = std::nullopt);

    // Record: "consentInformation", "requestConsentInfoUpdate", "loadConsentForm", "showConsentForm".
    std::vector<std::string> calls;
    int formLoads = 0;
    int formShows = 0;

private:
    std::shared_ptr<ScriptedConsentInformation> m_information;
};

} // namespace orvane::services
