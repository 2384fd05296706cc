/*
 * Checks a recording consent service that logs the app's calls as text and leaves the outcome to
 * the test. The test sets the state through information() and sends notices with the fire methods,
 * whatever was requested before.
 */
#include "platform/services/consent/ScriptedConsentService.h"

#include <gtest/gtest.h>

using namespace orvane::services;

namespace {

TEST(ScriptedConsentService, RecordsCallsAndSendsEveryNoticeWithItsArguments) {
    ScriptedConsentService service;
    auto info = service.consentInformation();
    std::vector<std::string> heard;
    info->updateSucceeded.add([&] { heard.push_back("updated"); });
    // Writes both the id and the message into the text, so the comparison below covers each
    // argument of the error.
    info->updateFailed.add([&](const ConsentError& e) {
        heard.push_back("update failed " + std::to_string(e.id) + " " + e.message);
    });
    service.formLoaded.add([&] { heard.push_back("loaded"); });
    service.formLoadFailed.add([&](const ConsentError& e) { heard.push_back("load failed " + e.message); });
    service.formDismissed.add([&] { heard.push_back("dismissed"); });

    service.information().status = ConsentStatus::Required;
    service.information().formAvailable = true;
    info->requestConsentInfoUpdate({false, {DebugGeography::EEA, {"ABC"}}});
    service.loadConsentForm();
    service.showConsentForm();
    service.fireUpdateSucceeded();
    service.fireUpdateFailed({7, "offline"});
    service.fireFormLoaded();
    service.fireFormLoadFailed({2, "no form"});
    // Carries the status that the user's choice leads to; it replaces the Required set above, as
    // the check on info shows.
    service.fireFormDismissed(ConsentStatus::Obtained);

    // Access through information() leaves no entry, while consentInformation() does, so the log
    // holds the app's calls and not the test's own.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"consentInformation", "requestConsentInfoUpdate",
                                                       "loadConsentForm", "showConsentForm"}));
    // Stops here if no request was recorded, because the next checks dereference the optional.
    ASSERT_TRUE(service.information().lastParameters.has_value());
    EXPECT_EQ(service.information().lastParameters->debugSettings.geography, DebugGeography::EEA);
    EXPECT_EQ(service.information().lastParameters->debugSettings.testDeviceHashedIds,
              std::vector<std::string>{"ABC"});
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "update failed 7 offline", "loaded",
                                               "load failed no form", "dismissed"}));
    EXPECT_EQ(info->consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(info->isConsentFormAvailable());
    EXPECT_EQ(service.consentInformation(), info) << "one information object for the run";
}

} // namespace
