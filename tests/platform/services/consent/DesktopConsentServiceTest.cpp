/*
 * Runs the desktop consent service over a real record file in a temporary folder, with a scheduler
 * advanced by hand and a form whose buttons the test taps. The usual path is to request an update,
 * load the form, show it and tap an answer, with runDue letting the delayed results arrive. A
 * second ConsentRun on the same path plays the next start of the app, so an answer it knows must
 * have come from the file. A table of damaged files checks how the service recovers.
 */
#include "platform/services/consent/DesktopConsentService.h"

#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/services/common/ManualScheduler.h"
#include "tests/platform/services/common/ScriptedPresenters.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orvane::services;

namespace {

// Joins the presenter interface to the shared overlay helper: add keeps the callback for tap, and
// the returned handle counts as on screen for as long as the service holds it.
class ScriptedConsentForm : public ConsentFormPresenter, public scripted::ScriptedOverlays<ConsentChoice> {
public:
    std::unique_ptr<Overlay> showForm(std::function<void(ConsentChoice)> onChoice) override {
        return add(std::move(onChoice));
    }
};

// One run of the app: a fresh service over the same private storage, with a log of its notices.
class ConsentRun {
public:
    // The listeners capture this, so a run has to stay where it was built. The service is declared
    // before info because info is obtained from it.
    ConsentRun(ManualScheduler& scheduler, ScriptedConsentForm& form, const fs::path& record)
        : service(scheduler.scheduler(), form, record), info(service.consentInformation()) {
        info->updateSucceeded.add([this] { notices.push_back("updated"); });
        info->updateFailed.add([this](const ConsentError&) { notices.push_back("update failed"); });
        service.formLoaded.add([this] { notices.push_back("loaded"); });
        service.formLoadFailed.add([this](const ConsentError&) { notices.push_back("load failed"); });
        service.formDismissed.add([this] { notices.push_back("dismissed"); });
    }

    DesktopConsentService service;
    std::shared_ptr<ConsentInformation> info;
    std::vector<std::string> notices;
};

class DesktopConsentTest : public ::testing::Test {
protected:
    void SetUp() override {}

    // The debug geography fixes the region, so the outcome doesn't depend on where the test runs.
    ConsentRequestParameters eea() const {
        return {false, {DebugGeography::EEA, {"0123456789ABCDEF0123456789ABCDEF"}}};
    }

    // The fixture doesn't create the storage folder, so the service has to manage without it when
    // it saves the first answer.
    fs::path record() const { return m_dir / "storage" / "consent.json"; }

    orvane::test::TempFolder m_temp;
    // Initialised from m_temp, which must therefore stay declared above it.
    fs::path m_dir = m_temp.path();
    // The scheduler and the form are shared by successive runs in one test; the service and its
    // notices are new for each.
    ManualScheduler m_scheduler;
    ScriptedConsentForm m_form;
};

TEST_F(DesktopConsentTest, TheAnswerOnTheFormIsKeptForTheNextRun) {
    {
        ConsentRun run(m_scheduler, m_form, record());
        run.info->requestConsentInfoUpdate(eea());
        EXPECT_TRUE(run.notices.empty()) << "answers come later, never inside the request";
        m_scheduler.runDue();
        EXPECT_EQ(run.info->consentStatus(), ConsentStatus::Required);
        EXPECT_TRUE(run.info->isConsentFormAvailable());

        run.service.loadConsentForm();
        m_scheduler.runDue();
        run.service.showConsentForm();
        ASSERT_EQ(m_form.onScreen, 1);
        // Refusing is an answer too: Obtained means that the user has chosen, not that they
        // agreed.
        m_form.tap(ConsentChoice::DoNotConsent);
        m_scheduler.runDue();
        EXPECT_EQ(m_form.onScreen, 0);
        EXPECT_EQ(run.info->consentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(run.notices, (std::vector<std::string>{"updated", "loaded", "dismissed"}));
    }
    ConsentRun next(m_scheduler, m_form, record());
    next.info->requestConsentInfoUpdate(eea());
    m_scheduler.runDue();
    EXPECT_EQ(next.info->consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(next.info->isConsentFormAvailable()) << "the form stays available to change the answer";
}

struct DamagedRecord {
    const char* name;
    const char* content;
    const char* why; // in the log line
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the raw
// content of the struct.
void PrintTo(const DamagedRecord& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the ordinary fixture, so the cases can use its storage path, scheduler and
// form.
class DamagedConsentRecord : public DesktopConsentTest,
                             public ::testing::WithParamInterface<DamagedRecord> {};

// A damaged record means asking again: it reads as absent, goes aside under a name of its own (so that the
// next answer does not destroy it) with a log line, and the next answer is kept as usual.
TEST_P(DamagedConsentRecord, IsKeptAsideAndMeansAskingAgain) {
    fs::create_directories(record().parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the service reads it.
    std::ofstream(record()) << GetParam().content;
    std::vector<std::string> lines;
    // The sink writes into the local lines, so it has to be replaced before that vector goes away.
    orvane::log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        ConsentRun run(m_scheduler, m_form, record());
        run.info->requestConsentInfoUpdate(eea());
        m_scheduler.runDue();
        EXPECT_EQ(run.info->consentStatus(), ConsentStatus::Required);
        fs::path aside = record();
        // Using += extends the file name itself, giving consent.json.unreadable-1 beside the
        // record; /= would name a file inside it.
        aside += ".unreadable-1";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Record " + orvane::files::fileUrl(record()) + " unreadable, taken as absent: " +
                                GetParam().why + "; kept as " + orvane::files::fileUrl(aside));
        // Reads the set-aside file back whole, to show that its content was moved unchanged.
        std::ifstream kept(aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GetParam().content);

        run.service.loadConsentForm();
        m_scheduler.runDue();
        run.service.showConsentForm();
        m_form.tap(ConsentChoice::Consent);
        m_scheduler.runDue();
    }
    orvane::log::setSink({});
    // Finds Obtained only if the new answer was written under the usual name, which the damaged
    // file had to give up first.
    ConsentRun next(m_scheduler, m_form, record());
    next.info->requestConsentInfoUpdate(eea());
    m_scheduler.runDue();
    EXPECT_EQ(next.info->consentStatus(), ConsentStatus::Obtained);
}

// One wrong member spoils the whole record: OtherMember has a proper status but is refused for its
// choice. Null and Array are valid JSON of the wrong shape, while Truncated can't be parsed at
// all. The lambda makes each case's name part of its test name.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedConsentRecord,
    ::testing::Values(
        DamagedRecord{"Number", R"({"consentStatus": 1})", "\"consentStatus\" is not a text"},
        DamagedRecord{"NullStatus", R"({"consentStatus": null})", "\"consentStatus\" is not a text"},
        DamagedRecord{"List", R"({"consentStatus": ["obtained"]})", "\"consentStatus\" is not a text"},
        DamagedRecord{"OtherMember", R"({"consentStatus": "obtained", "choice": false})",
                      "\"choice\" is not a text"},
        DamagedRecord{"Null", "null", "not a JSON object"}, DamagedRecord{"Array", "[]", "not a JSON object"},
        DamagedRecord{"Truncated", R"({"consentStatus": "obt)", "not JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DesktopConsentTest, OutsideTheEeaNoFormIsAvailableAndItsLoadFails) {
    ConsentRun run(m_scheduler, m_form, record());
    run.info->requestConsentInfoUpdate({false, {DebugGeography::NotEEA, {}}});
    m_scheduler.runDue();
    EXPECT_EQ(run.info->consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(run.info->isConsentFormAvailable());
    run.service.loadConsentForm();
    m_scheduler.runDue();
    // With no form loaded, showing does nothing: no overlay appears and no further notice is sent.
    run.service.showConsentForm();
    EXPECT_EQ(m_form.onScreen, 0);
    EXPECT_EQ(run.notices, (std::vector<std::string>{"updated", "load failed"}));
}

TEST_F(DesktopConsentTest, ALoadedFormShowsOnceAndNeedsANewLoadAfterItsDismissal) {
    ConsentRun run(m_scheduler, m_form, record());
    run.info->requestConsentInfoUpdate(eea());
    // The load is asked for before the update has answered; a single runDue carries both through.
    run.service.loadConsentForm();
    m_scheduler.runDue();
    run.service.showConsentForm();
    // The form is already up, so this call must not add a second overlay.
    run.service.showConsentForm();
    EXPECT_EQ(m_form.onScreen, 1);
    m_form.tap(ConsentChoice::Consent);
    m_scheduler.runDue();
    // The dismissal used up the loaded form, so this call shows nothing until another load has
    // finished.
    run.service.showConsentForm();
    EXPECT_EQ(m_form.onScreen, 0);
    run.service.loadConsentForm();
    m_scheduler.runDue();
    run.service.showConsentForm();
    EXPECT_EQ(m_form.onScreen, 1);
}

} // namespace
