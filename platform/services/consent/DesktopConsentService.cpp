/*
 * Runs the consent flow: an information update sets the status from the stored record and the
 * debug geography, a form load tests that status, and a shown form ends in onChoice(), which
 * stores the answer and sends the dismissed notice. The nested information object holds the status
 * and reaches back to the service for its scheduler and record. An update must have run before a
 * load can succeed. Scheduled tasks hold a weak pointer to m_alive and do nothing once the service
 * is gone.
 */
#include "platform/services/consent/DesktopConsentService.h"

#include "platform/core/Log.h"

namespace orvane::services {

namespace {

const char* const kStatusKey = "consentStatus";
const char* const kChoiceKey = "choice";

} // namespace

class DesktopConsentService::Information final : public ConsentInformation {
public:
    explicit Information(DesktopConsentService& service) : m_service(service) {}

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters) override {
        // The service's m_information shares ownership of this object, so while the service lives,
        // `this` is valid as well.
        std::weak_ptr<bool> alive = m_service.m_alive;
        m_service.m_scheduler(0, [this, alive, parameters] {
            if (alive.lock())
                update(parameters);
        });
    }
    ConsentStatus consentStatus() const override { return status; }
    bool isConsentFormAvailable() const override { return updated && status != ConsentStatus::NotRequired; }

    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;

private:
    void update(const ConsentRequestParameters& parameters) {
        const auto record = m_service.m_record.read();
        // A stored answer outranks the debug geography: with "obtained" on record, even NotEEA
        // ends as Obtained.
        if (record && RecordFile::textOf(*record, kStatusKey) == "obtained")
            status = ConsentStatus::Obtained;
        else if (parameters.debugSettings.geography == DebugGeography::NotEEA)
            status = ConsentStatus::NotRequired;
        else
            status = ConsentStatus::Required;
        // Both fields are set before the notice, so a listener that asks at once sees the new
        // state.
        updated = true;
        updateSucceeded.emit();
    }

    DesktopConsentService& m_service;
};

DesktopConsentService::DesktopConsentService(Scheduler scheduler, ConsentFormPresenter& presenter,
                                             std::filesystem::path recordPath)
    : m_scheduler(std::move(scheduler)), m_presenter(presenter), m_record(std::move(recordPath)) {}

std::shared_ptr<ConsentInformation> DesktopConsentService::consentInformation() {
    if (!m_information)
        m_information = std::make_shared<Information>(*this);
    return m_information;
}

void DesktopConsentService::loadConsentForm() {
    std::weak_ptr<bool> alive = m_alive;
    m_scheduler(0, [this, alive] {
        if (!alive.lock())
            return;
        // Tested when the task runs, not at the call, so an update that finishes in between
        // counts.
        if (!m_information || !m_information->isConsentFormAvailable()) {
            formLoadFailed.emit(ConsentError{1, "No consent form available"});
            return;
        }
        m_formLoaded = true;
        formLoaded.emit();
    });
}

void DesktopConsentService::showConsentForm() {
    // A loaded form shows once; the next show needs a new load.
    if (!m_formLoaded || m_form) {
        log::line("Consent form not loaded");
        return;
    }
    m_formLoaded = false;
    std::weak_ptr<bool> alive = m_alive;
    m_form = m_presenter.showForm([this, alive](ConsentChoice choice) {
        // The form goes later, not inside the tap on its own button.
        m_scheduler(0, [this, alive, choice] {
            if (alive.lock())
                onChoice(choice);
        });
    });
}

void DesktopConsentService::onChoice(ConsentChoice choice) {
    // Several taps can queue several choices before the first one runs; that one drops the form
    // and the others stop here.
    if (!m_form)
        return;
    m_form.reset();
    consentInformation();
    // Either answer counts as Obtained; only the record tells them apart. If the write below
    // fails, this status holds until the next update reads the record again.
    m_information->status = ConsentStatus::Obtained;
    const RecordFile::Record record{
        {kStatusKey, "obtained"},
        {kChoiceKey, choice == ConsentChoice::Consent ? "consent" : "do not consent"}};
    if (auto written = m_record.write(record); !written)
        log::line("Consent status not stored: " + written.error().message);
    // Comes last because a listener may destroy the service; no member may be touched after it.
    formDismissed.emit();
}

} // namespace orvane::services
