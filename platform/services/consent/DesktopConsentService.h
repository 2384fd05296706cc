#pragma once

#include "platform/services/common/RecordFile.h"
#include "platform/services/common/Scheduler.h"
#include "platform/services/consent/ConsentFormPresenter.h"
#include "platform/services/consent/ConsentService.h"

#include <filesystem>

namespace orvane::services {

// The consent service on the desktop: a simulated consent form drawn over the app. The user's answer
// is kept in a small record in private storage, so the form is asked for once, not at every start.
//
// The desktop cannot tell where it is, so with no debug geography it counts as a place where consent
// is required; the debug geography of the request always applies (this machine is the test device).
// A form is available unless consent is not required.
class DesktopConsentService final : public ConsentService {
public:
    // recordPath: the record in private storage (e.g. <storage>/"consent.json").
    DesktopConsentService(Scheduler scheduler, ConsentFormPresenter& presenter,
                          std::filesystem::path recordPath);

    std::shared_ptr<ConsentInformation> consentInformation() override;
    void loadConsentForm() override;
    void showConsentForm() override;

private:
    class Information;

    void onChoice(ConsentChoice choice);

    Scheduler m_scheduler;
    ConsentFormPresenter& m_presenter;
    RecordFile m_record;
    std::shared_ptr<Information> m_information;
    bool m_formLoaded = false;
    std::unique_ptr<Overlay> m_form;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvane::services
