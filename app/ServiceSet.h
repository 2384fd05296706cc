#pragma once

#include "platform/runtime/Services.h"
#include "platform/time/Subscription.h"

// The one wiring of a run's services, used by the program, the test harness and every fixture, benchmark
// and fuzz target that runs app code: it publishes the services it is given as orvane::Services::current()
// and polls their audio and network (where given) once per frame of their runtime. Its end is the app's
// shutdown. The runtime and every service must outlive the set.
class ServiceSet {
public:
    // Publishes `services` (a copy; services() is the published one) and adds the audio and network polls.
    explicit ServiceSet(const orvane::Services& services);
    // Shuts the app down unless shutDown() already has.
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // The published services; a test may swap one of them while the set is current.
    orvane::Services& services() { return m_services; }

    // The app's end, while the runtime still exists: stores the open page (as leaving it would), writes
    // every open store, resets the app's static state (every class's resetState), unpublishes the
    // services, stops polling them and waits for the files still being removed in the background. Only the
    // first call does anything.
    void shutDown();

private:
    orvane::Services m_services;
    orvane::Subscription m_audioPoll;
    orvane::Subscription m_httpPoll;
    bool m_published = true;
};
