#pragma once

#include "tests/harness/AppHarness.h"
#include "tests/monkey/Invariants.h"

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>

namespace monkey {

// A seeded stream of random input over the whole app on the harness: taps (on objects and anywhere),
// drags, swipes, Back presses, deactivations and activations, waits, the parental gate's answer now and
// then, and the scripted services answering their pending requests at random moments. The invariants are
// checked after every frame. The same seed gives the same stream.
class Monkey {
public:
    Monkey(orvane::AppHarness& app, std::uint64_t seed);

    // Runs up to `events` events; stops at the first broken invariant. Returns the events run.
    std::uint64_t run(std::uint64_t events);
    // Presses Back until the app quits (the home screen's Back ends the program, so the stream holds it
    // back until the end); whether it quit within a few presses.
    bool backOut();

    const Invariants& invariants() const { return m_invariants; }
    // The last events, oldest first, for the report of a broken invariant.
    const std::deque<std::string>& recentEvents() const { return m_recent; }
    // How many events of each kind ran.
    const std::map<std::string, std::uint64_t>& eventCounts() const { return m_counts; }
    // A digest of every event and the scene it met: equal for two runs that went the same way.
    std::uint64_t fingerprint() const { return m_fingerprint; }

private:
    double uniform(double low, double high);
    bool chance(double probability);
    std::size_t pick(std::size_t count);
    void note(const std::string& kind, const std::string& event);

    void step();
    void tapObject();
    void tapAnywhere();
    void drag();
    void swipe();
    void back();
    void toggleActive();
    void wait();
    void answerGate();
    void answerServices();
    void tidy();

    orvane::AppHarness& m_app;
    std::mt19937_64 m_random;
    Invariants m_invariants;
    orvane::Subscription m_check;
    bool m_active = true;
    std::uint64_t m_events = 0;
    std::deque<std::string> m_recent;
    std::uint64_t m_fingerprint = 0xcbf29ce484222325u; // FNV-1a
    std::map<std::string, std::uint64_t> m_counts;
    // Requests of the scripted services already answered, by request kind or advert object.
    std::map<const void*, int> m_answeredLoads;
    std::map<const void*, int> m_answeredShows;
    std::map<std::string, int> m_answeredConsent;
    bool m_adsInitialiseAnswered = false;
    bool m_adsInitialiseAsked = false; // seen in records since forgotten
};

} // namespace monkey
