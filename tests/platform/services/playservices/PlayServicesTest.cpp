/*
 * Checks when the recovery dialog is shown for a Play Services result, with a scripted double that
 * records the calls, and that the desktop variant reports success.
 */
#include "platform/services/playservices/ScriptedPlayServices.h"

#include <gtest/gtest.h>

using namespace orvane::services;

namespace {

// The check as the app makes it: a recovery dialog only for a failure the user can resolve.
void checkPlayServices(PlayServices& services) {
    PlayServicesResult result = services.availability();
    if (result != PlayServicesResult::Success && services.isUserRecoverableError(result))
        services.showErrorDialog(result);
}

TEST(PlayServices, TheDoubleScriptsEveryResultAndOnlyRecoverableOnesGetTheDialog) {
    struct Case {
        PlayServicesResult result;
        bool dialog;
    };
    // ServiceInvalid is the one failure here that gets no dialog, as the user cannot resolve it.
    const Case cases[] = {
        {PlayServicesResult::Success, false},        {PlayServicesResult::ServiceMissing, true},
        {PlayServicesResult::ServiceUpdating, true}, {PlayServicesResult::ServiceVersionUpdateRequired, true},
        {PlayServicesResult::ServiceDisabled, true}, {PlayServicesResult::ServiceInvalid, false},
    };
    for (const Case& c : cases) {
        // A new double each round, so checks and dialogs count from zero.
        ScriptedPlayServices services;
        services.result = c.result;
        checkPlayServices(services);
        EXPECT_EQ(services.checks, 1);
        // Comparing the whole list checks the number of dialogs and the result passed to them at
        // once.
        EXPECT_EQ(services.dialogs,
                  c.dialog ? std::vector<PlayServicesResult>{c.result} : std::vector<PlayServicesResult>{})
            << static_cast<int>(c.result);
    }
}

TEST(PlayServices, TheDesktopReportsSuccess) {
    DesktopPlayServices services;
    EXPECT_EQ(services.availability(), PlayServicesResult::Success);
}

} // namespace
