#include "app/ServiceSet.h"

#include "app/AndroidHandler.h"
#include "app/AnimController.h"
#include "app/AppHooks.h"
#include "app/Global.h"
#include "app/Localized.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/Utilities.h"
#include "platform/files/Files.h"

ServiceSet::ServiceSet(const orvane::Services& services) : m_services(services) {
    orvane::Runtime& runtime = *m_services.runtime;
    if (orvane::AudioBackend* audio = m_services.audio)
        m_audioPoll = runtime.addPoll([audio] { audio->poll(); });
    if (orvane::Http* http = m_services.http)
        m_httpPoll = runtime.addPoll([http] { http->poll(); });
    orvane::Services::setCurrent(&m_services);
}

ServiceSet::~ServiceSet() {
    shutDown();
}

void ServiceSet::shutDown() {
    if (!m_published)
        return;
    m_published = false;
    // Whichever way the run ends, a child's open page is stored before anything else goes.
    AppHooks::call(AppHooks::get().endGame);
    if (m_services.stores)
        m_services.stores->flushAll();
    // The app's static state goes back to where it was before the start-up, upper layers first, while the
    // runtime its display objects belong to and the services its listeners are on still exist: a later run
    // in this process (a test case) starts as the first did.
    AppHooks::call(AppHooks::get().resetStateAboveApp);
    SoundManager::resetState();
    AnimController::resetState();
    Localized::resetState();
    Utilities::resetScrolls();
    AndroidHandler::resetState();
    Main::resetState();
    Global::resetState();
    orvane::Services::setCurrent(nullptr);
    m_audioPoll.cancel();
    m_httpPoll.cancel();
    orvane::files::waitForBackgroundRemovals();
}
