#pragma once

namespace orvane::services {

// The result of the play-services availability check.
enum class PlayServicesResult {
    Success,
    ServiceMissing,
    ServiceUpdating,
    ServiceVersionUpdateRequired,
    ServiceDisabled,
    ServiceInvalid,
};

// The check that the device's play services are there and up to date.
class PlayServices {
public:
    virtual ~PlayServices() = default;

    virtual PlayServicesResult availability() = 0;
    // Whether the user can put this result right (install, update, enable).
    virtual bool isUserRecoverableError(PlayServicesResult result) const = 0;
    // Shows the system's recovery dialog for a recoverable result.
    virtual void showErrorDialog(PlayServicesResult result) = 0;
};

// Which results the user can resolve; shared by the desktop layer and the test double.
bool isRecoverablePlayServicesResult(PlayServicesResult result);

// The desktop has nothing to check: always success.
class DesktopPlayServices final : public PlayServices {
public:
    PlayServicesResult availability() override { return PlayServicesResult::Success; }
    bool isUserRecoverableError(PlayServicesResult result) const override {
        return isRecoverablePlayServicesResult(result);
    }
    void showErrorDialog(PlayServicesResult result) override;
};

} // namespace orvane::services
