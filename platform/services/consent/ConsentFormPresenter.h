#pragma once

#include "platform/services/common/Overlay.h"

#include <functional>
#include <memory>

namespace orvane::services {

enum class ConsentChoice { Consent, DoNotConsent };

// Draws the simulated consent form over the app.
class ConsentFormPresenter {
public:
    virtual ~ConsentFormPresenter() = default;

    // Shows the form with its two buttons; onChoice runs with the user's answer. The form stays until
    // the handle is dropped.
    virtual std::unique_ptr<Overlay> showForm(std::function<void(ConsentChoice)> onChoice) = 0;
};

} // namespace orvane::services
