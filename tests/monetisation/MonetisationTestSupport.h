#pragma once

// Shared set-up of the monetisation tests: the app on the harness with its real consent flow and advertising
// controller over the scripted bridge and consent service, started without the splash screen.
#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Main.h"
#include "platform/display/Stage.h"
#include "platform/events/Listener.h"
#include "screens/SelectionScreen.h"
#include "tests/harness/AppHarness.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace monetisationtest {

using namespace orvane;
using services::ConsentError;
using services::ConsentStatus;

struct Monetised {
    std::unique_ptr<AppHarness> app;
    // One entry per "AfterConsentFormShow": the form loads the consent service had been asked for by then.
    std::vector<int> afterConsent;
    Listener countAfterConsent{[this](Event&) { afterConsent.push_back(app->consent.formLoads); }};

    // `beforeBoot` scripts the doubles, settings and hooks before the start-up runs.
    explicit Monetised(const std::function<void(AppHarness&)>& beforeBoot = {}, HarnessOptions options = {}) {
        options.boot = false;
        app = std::make_unique<AppHarness>(std::move(options));
        AppHooks::get().showSplashScreen = nullptr;
        if (beforeBoot)
            beforeBoot(*app);
        app->boot();
        app->frames(1);
        app->stage().addListener("AfterConsentFormShow", countAfterConsent);
    }

    services::ScriptedAdBridge& ads() { return app->ads; }
    services::ScriptedConsentService& consent() { return app->consent; }
    bool overlayUp() const { return Main::getInstance().loadingScreen != nullptr; }

    // The consent flow runs with the given status until the consent service has loaded its form.
    void flowWithLoadedForm(ConsentStatus status) {
        consent().information().status = status;
        consent().information().formAvailable = true;
        Global::ShowUMPconsent();
        consent().fireUpdateSucceeded();
        consent().fireFormLoaded();
    }

    // The ad network reports its initialisation, and a consent step ends.
    void adsReady() {
        ads().fireInitialised();
        endConsentStep();
    }
    void endConsentStep() {
        Event event(std::string("AfterConsentFormShow"));
        Global::_stage->dispatchEvent(event);
    }

    // Builds the page grid and runs until it stands.
    void showGrid() {
        SelectionScreen::show();
        ASSERT_TRUE(app->runUntil([] { return SelectionScreen::isBuilt(); }));
    }
};

} // namespace monetisationtest
