/*
 * Plays the consent service's answers one at a time into the real consent flow and checks how
 * often the form shows, when the overlay goes and how many AfterConsentFormShow events are sent.
 * The path runs from the information update to the form's load, on to its display if the status is
 * Required or Unknown, and after a dismissal to another load. The event ends a step and makes the
 * adverts load, so it must come on failures and silence as well. An answer has an effect only
 * while the flow waits for it, which is why the steps are fired in the service's own order.
 */
#include "monetisation/UMPConsent.h"

#include "screens/HomeScreen.h"
#include "tests/monetisation/MonetisationTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace monetisationtest;

namespace {

// What the consent service answers next, or what the user does.
enum class Step {
    UpdateSucceeds,
    UpdateFails,
    FormLoads,
    FormLoadFails,
    Dismiss,         // the status stays as it was
    DismissObtained, // the user answered
    ConsentButton,   // the page grid's consent button; the counts start again here
};

// Each step is one call on the scripted service or the app, and it takes effect before the next
// one runs.
void run(Monetised& m, Step step) {
    switch (step) {
    case Step::UpdateSucceeds:
        m.consent().fireUpdateSucceeded();
        break;
    case Step::UpdateFails:
        m.consent().fireUpdateFailed(ConsentError{2, "network"});
        break;
    case Step::FormLoads:
        m.consent().fireFormLoaded();
        break;
    case Step::FormLoadFails:
        m.consent().fireFormLoadFailed(ConsentError{3, "no form"});
        break;
    case Step::Dismiss:
        m.consent().fireFormDismissed();
        break;
    case Step::DismissObtained:
        m.consent().fireFormDismissed(ConsentStatus::Obtained);
        break;
    case Step::ConsentButton:
        // Goes through the hook instead of a tap, so the table's rows need no grid.
        AppHooks::get().showConsentFormAgain();
        break;
    }
}

struct Flow {
    const char* name;
    ConsentStatus status;
    bool formAvailable;
    std::vector<Step> steps;
    // Counted from the start, or from the last consent-button tap.
    std::size_t events;
    int shows;
    // The form-loaded flag at the end: a dismissal clears it, and only a successful reload sets it
    // again.
    bool formLoadedAfterwards;
};

// GoogleTest prints a failing row through this operator, so the report carries the row's name.
std::ostream& operator<<(std::ostream& out, const Flow& flow) {
    return out << flow.name;
}

using S = Step;

} // namespace

class ConsentFlows : public ::testing::TestWithParam<Flow> {};

TEST_P(ConsentFlows, EndEveryStepWithAfterConsentFormShow) {
    const Flow& flow = GetParam();
    Monetised m;
    // Status and availability are set before the flow starts, because it reads them as the answers
    // come in.
    m.consent().information().status = flow.status;
    m.consent().information().formAvailable = flow.formAvailable;
    Global::ShowUMPconsent();
    ASSERT_TRUE(m.overlayUp());

    std::size_t eventsBefore = 0;
    int showsBefore = 0;
    for (Step step : flow.steps) {
        // The baselines are taken before the button acts, so its own effects are counted. In
        // ButtonShowsTheFormWhateverTheStatus one event precedes the button and the total is
        // three, which leaves two.
        if (step == Step::ConsentButton) {
            eventsBefore = m.afterConsent.size();
            showsBefore = m.consent().formShows;
        }
        run(m, step);
    }
    EXPECT_EQ(m.afterConsent.size() - eventsBefore, flow.events);
    EXPECT_EQ(m.consent().formShows - showsBefore, flow.shows);
    EXPECT_EQ(UMPConsent::m_isFormLoaded, flow.formLoadedAfterwards);
    // Only the first event of the start was needed to take the overlay away.
    EXPECT_FALSE(m.overlayUp());
    // Neither a reload nor the consent button asks for the information again.
    EXPECT_EQ(m.consent().information().updateRequests, 1);
}

// In StillRequiredAfterADismissalShowsAgain the first dismissal sends event 1 and the status stays
// Required, so the reloaded form shows a second time. The answer then sends event 2, and the last
// load, now Obtained, sends event 3 without a show: three events, two shows. In
// ButtonWhileTheReloadIsPending the dismissal has cleared the loaded flag, so the button finds no
// form and nothing is counted after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentFlows,
    ::testing::Values(
        Flow{"UpdateFailure", ConsentStatus::Unknown, true, {S::UpdateFails}, 1, 0, false},
        Flow{"NoFormAvailable", ConsentStatus::Required, false, {S::UpdateSucceeds}, 1, 0, false},
        Flow{"FormLoadFailure",
             ConsentStatus::Required,
             true,
             {S::UpdateSucceeds, S::FormLoadFails},
             1,
             0,
             false},
        Flow{"FormLoadedWhileObtained",
             ConsentStatus::Obtained,
             true,
             {S::UpdateSucceeds, S::FormLoads},
             1,
             0,
             true},
        Flow{"FormLoadedWhileNotRequired",
             ConsentStatus::NotRequired,
             true,
             {S::UpdateSucceeds, S::FormLoads},
             1,
             0,
             true},
        Flow{"RequiredDismissedOnceReloadObtained",
             ConsentStatus::Required,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::DismissObtained, S::FormLoads},
             2,
             1,
             true},
        Flow{"UnknownDismissedOnceReloadFails",
             ConsentStatus::Unknown,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::DismissObtained, S::FormLoadFails},
             2,
             1,
             false},
        Flow{"StillRequiredAfterADismissalShowsAgain",
             ConsentStatus::Required,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::Dismiss, S::FormLoads, S::DismissObtained, S::FormLoads},
             3,
             2,
             true},
        Flow{"ButtonWithoutAForm",
             ConsentStatus::Required,
             false,
             {S::UpdateSucceeds, S::ConsentButton},
             0,
             0,
             false},
        Flow{"ButtonShowsTheFormWhateverTheStatus",
             ConsentStatus::NotRequired,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::ConsentButton, S::Dismiss, S::FormLoads},
             2,
             1,
             true},
        Flow{"ButtonFormDismissedReloadFails",
             ConsentStatus::Obtained,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::ConsentButton, S::Dismiss, S::FormLoadFails},
             2,
             1,
             false},
        Flow{"ButtonWhileTheReloadIsPending",
             ConsentStatus::Required,
             true,
             {S::UpdateSucceeds, S::FormLoads, S::DismissObtained, S::ConsentButton},
             0,
             0,
             false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ConsentFlow, AsksForTheTestDeviceInTheEeaAndLoadsNoFormAfterAFailedUpdate) {
    Monetised m;
    Global::ShowUMPconsent();
    const auto& parameters = m.consent().information().lastParameters;
    ASSERT_TRUE(parameters.has_value());
    EXPECT_FALSE(parameters->tagForUnderAgeOfConsent);
    EXPECT_EQ(parameters->debugSettings.geography, services::DebugGeography::EEA);
    EXPECT_EQ(parameters->debugSettings.testDeviceHashedIds,
              std::vector<std::string>{m.app->settings.consentTestDeviceId});

    m.consent().fireUpdateFailed(ConsentError{7, "offline"});
    // The logged line joins the error's code and its message, here 7 and offline.
    EXPECT_TRUE(m.app->logged("UMPConsent :: consent information update failed: 7 offline"));
    // Never tried again in the run.
    m.app->wait(60000);
    EXPECT_EQ(m.consent().information().updateRequests, 1);
    EXPECT_EQ(m.consent().formLoads, 0);
    // The failure still ends the step, once, so the app goes on without a form.
    EXPECT_EQ(m.afterConsent.size(), 1u);
}

TEST(ConsentFlow, TheFirstHomeDisplayWaitsBehindTheOverlayUntilTheFlowEnds) {
    HarnessOptions options;
    options.boot = false;
    // Uses the plain harness because Monetised removes the splash hook, which is needed here to
    // bring up the home screen. The boot is held back until the hook and the status are in place.
    AppHarness app(options);
    AppHooks::get().showSplashScreen = &HomeScreen::show;
    app.consent.information().status = ConsentStatus::Required;
    app.consent.information().formAvailable = true;
    app.boot();
    // The screen object can exist before it is attached, so its parent is checked too.
    ASSERT_TRUE(
        app.runUntil([] { return HomeScreen::m_homeScreenMC && HomeScreen::m_homeScreenMC->parent(); }));
    EXPECT_EQ(app.consent.information().updateRequests, 1);
    EXPECT_NE(Main::getInstance().loadingScreen, nullptr);

    app.consent.fireUpdateSucceeded();
    app.consent.fireFormLoaded();
    EXPECT_EQ(app.consent.formShows, 1);
    // While the form is up no timeout may remove the overlay; only the dismissal below does.
    app.wait(5000);
    EXPECT_NE(Main::getInstance().loadingScreen, nullptr) << "the overlay went while the form was up";
    app.consent.fireFormDismissed(ConsentStatus::Obtained);
    EXPECT_EQ(Main::getInstance().loadingScreen, nullptr);
    // The last call is the reload, which keeps a form ready for the consent button.
    EXPECT_EQ(app.consent.calls.back(), "loadConsentForm");
}

TEST(ConsentFlow, TheDismissalEndsTheStepAndLoadsTheAdvertsBeforeTheFormIsAskedForAgain) {
    Monetised m;
    m.ads().fireInitialised();
    m.flowWithLoadedForm(ConsentStatus::Required);
    EXPECT_TRUE(m.afterConsent.empty());
    // The network is ready, yet nothing loads while the user still has the form in front of them.
    EXPECT_TRUE(m.ads().rewardedVideos.empty());

    m.consent().fireFormDismissed(ConsentStatus::Obtained);
    // The listener noted the number of form loads at the moment of the event. A reload asked for
    // before the event would make this 2.
    ASSERT_EQ(m.afterConsent, std::vector<int>{1}); // only the first load asked for at the event
    EXPECT_EQ(m.ads().rewardedVideos.size(), 1u);
    EXPECT_EQ(m.consent().formLoads, 2);

    // The reloaded form arrives with the answer given: not shown, and the adverts are replaced.
    m.consent().fireFormLoaded();
    EXPECT_EQ(m.afterConsent.size(), 2u);
    EXPECT_EQ(m.consent().formShows, 1);
    // Every end of a step replaces the adverts, so the second event leaves two videos in the list,
    // the first of them destroyed.
    ASSERT_EQ(m.ads().rewardedVideos.size(), 2u);
    EXPECT_TRUE(m.ads().rewardedVideos[0]->destroyed);
}

TEST(ConsentFlow, TheGridsConsentButtonShowsTheLoadedFormAgain) {
    Monetised m;
    // With Obtained the form is loaded but not shown, so the one show counted at the end can come
    // only from the tap.
    m.flowWithLoadedForm(ConsentStatus::Obtained);
    ASSERT_EQ(m.consent().formShows, 0);
    m.showGrid();
    ASSERT_TRUE(SelectionScreen::m_ConsentButton->visible());
    m.app->tap(*SelectionScreen::m_ConsentButton);
    EXPECT_EQ(m.consent().formShows, 1);
}

// The silence of the consent service at each step it is waited for.
class Silence : public ::testing::TestWithParam<bool> {};

TEST_P(Silence, EndsTheStepAsItsFailureAfterTenSeconds) {
    const bool atFormLoad = GetParam();
    Monetised m;
    m.consent().information().status = ConsentStatus::Required;
    m.consent().information().formAvailable = true;
    Global::ShowUMPconsent();
    if (atFormLoad)
        m.consent().fireUpdateSucceeded();
    // Stops 100 ms before the limit, and the next 200 ms end 100 ms after it: 9900 and 10100 ms
    // for a limit of 10000. In the form-load case the clock starts with the update's success, at
    // which no time has passed.
    m.app->wait(UMPConsent::kAnswerTimeoutMs - 100);
    EXPECT_TRUE(m.overlayUp());
    EXPECT_TRUE(m.afterConsent.empty());

    m.app->wait(200);
    EXPECT_FALSE(m.overlayUp()) << "a child would wait in front of the overlay for ever";
    EXPECT_EQ(m.afterConsent.size(), 1u);
    EXPECT_TRUE(m.app->loggedContaining("no answer within 10000 ms"));

    // A late answer finds nobody listening.
    if (atFormLoad)
        m.consent().fireFormLoaded();
    else
        m.consent().fireUpdateSucceeded();
    // The late answer must not end the step a second time or bring up a form over the running app.
    EXPECT_EQ(m.afterConsent.size(), 1u);
    EXPECT_EQ(m.consent().formShows, 0);
    // The form-load case had asked for its form before the silence. In the update case a late
    // success must not ask for one, so the count stays 0.
    EXPECT_EQ(m.consent().formLoads, atFormLoad ? 1 : 0);
    EXPECT_FALSE(UMPConsent::m_isFormLoaded);
}

INSTANTIATE_TEST_SUITE_P(Step, Silence, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "FormLoad" : "Update"; });

TEST(ConsentFlow, AnAnswerInTimeStopsTheWait) {
    Monetised m;
    m.flowWithLoadedForm(ConsentStatus::Required);
    // The form stays up as long as the user needs.
    m.app->wait(60000);
    // A minute is far beyond the ten seconds allowed for an answer, so a wait still running after
    // the load would have ended the step here.
    EXPECT_TRUE(m.afterConsent.empty());
    EXPECT_TRUE(m.overlayUp());
    EXPECT_TRUE(UMPConsent::m_isFormLoaded);
}

TEST(ConsentFlow, WithoutAConsentServiceTheFlowEndsAtOnce) {
    Monetised m;
    // Removed after the boot and before the flow, so the flow itself has to cope with the null
    // service.
    m.app->services().consent = nullptr;
    Global::ShowUMPconsent();
    EXPECT_FALSE(m.overlayUp());
    EXPECT_EQ(m.afterConsent.size(), 1u);
    EXPECT_FALSE(UMPConsent::getConsentInfo());
    AppHooks::get().showConsentFormAgain();
    // The button has no form to show and sends no further event; the one counted comes from the
    // flow.
    EXPECT_EQ(m.afterConsent.size(), 1u);
}

TEST(ConsentFlow, ConsentInfoIsTrueOnlyForRequiredAndObtained) {
    Monetised m;
    EXPECT_FALSE(UMPConsent::getConsentInfo()) << "before the flow";
    Global::ShowUMPconsent();
    const std::pair<ConsentStatus, bool> cases[] = {{ConsentStatus::Unknown, false},
                                                    {ConsentStatus::Required, true},
                                                    {ConsentStatus::NotRequired, false},
                                                    {ConsentStatus::Obtained, true}};
    // The status is changed without running the flow again, so the answer must follow the
    // service's current value and not one kept from earlier.
    for (const auto& [status, expected] : cases) {
        m.consent().information().status = status;
        EXPECT_EQ(UMPConsent::getConsentInfo(), expected) << static_cast<int>(status);
    }
    // Asking for the information must not end a consent step.
    EXPECT_TRUE(m.afterConsent.empty());
}

TEST(ConsentFlow, ShowFormWithoutALoadedFormEndsTheStepOnlyWhenNotCompulsory) {
    Monetised m;
    // With Yes a missing form leaves the step open and sends nothing; with No the same call ends
    // it, so the count goes from 0 to 1.
    UMPConsent::showForm(UMPConsent::Compulsory::Yes);
    EXPECT_TRUE(m.afterConsent.empty());
    UMPConsent::showForm(UMPConsent::Compulsory::No);
    EXPECT_EQ(m.afterConsent.size(), 1u);
    EXPECT_EQ(m.consent().formShows, 0);
}
