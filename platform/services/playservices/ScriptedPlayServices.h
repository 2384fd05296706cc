#pragma once

#include "platform/services/playservices/PlayServices.h"

#include <optional>
#include <vector>

namespace orvane::services {

// The play-services check for tests: answers the scripted result and records the recovery dialogs.
class ScriptedPlayServices final : public PlayServices {
public:
    PlayServicesResult availability() override {
        ++checks;
        return result;
    }
    // The real rule unless the test overrides it.
    bool isUserRecoverableError(PlayServicesResult value) const override {
        return recoverableOverride.value_or(isRecoverablePlayServicesResult(value));
    }
    void showErrorDialog(PlayServicesResult value) override { dialogs.push_back(value); }

    // Script.
    PlayServicesResult result = PlayServicesResult::Success;
    std::optional<bool> recoverableOverride;

    // Record.
    int checks = 0;
    std::vector<PlayServicesResult> dialogs;
};

} // namespace orvane::services
