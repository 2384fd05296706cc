/*
 * Drives the app with random input drawn from one seeded generator, so that a run can be repeated
 * from its seed. run() loops over step(), which picks one event by weight; the event writes itself
 * into the record through note() and then acts on the harness, after which the invariants are
 * checked. An event that has nothing to do in the present state hands over to a plainer one, which
 * is recorded under its own kind. Service answers are worked out from the harness's call records,
 * so tidy() must carry their totals over before clearing them.
 */
#include "tests/monkey/Monkey.h"

#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "screens/ParentalLock.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace monkey {
namespace {

constexpr std::size_t kRecentEvents = 40;

// Every object on the stage that could be seen.
void collectVisible(const orvane::DisplayObject& object, std::vector<const orvane::DisplayObject*>& out) {
    // An invisible container takes its whole subtree out, whatever its children's own flags say.
    // Parents come before their children, in child order, so an index drawn by pick() means the
    // same object on a repeated run.
    if (!object.visible())
        return;
    out.push_back(&object);
    if (const auto* container = dynamic_cast<const orvane::Container*>(&object))
        for (const auto& child : container->children())
            collectVisible(*child, out);
}

// Rounds for the record, halves away from zero: 12.5 is written as 13. The harness still gets the
// unrounded value, so a recorded line gives an event's position only roughly. The value must be
// finite, as lround has no defined result for NaN or infinity.
std::string number(double value) {
    std::ostringstream out;
    out << std::lround(value);
    return out.str();
}

int countOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace

// The poll uses m_invariants, which is declared before m_check and so is already built when the
// poll is registered. The app's generator gets only the low 32 bits of the seed: 1 and 4294967297
// seed it alike, while m_random tells them apart.
Monkey::Monkey(orvane::AppHarness& app, std::uint64_t seed)
    : m_app(app), m_random(seed), m_invariants(appScreens()),
      m_check(app.runtime.addPoll([this] { m_invariants.check(); })) {
    // The app's own random choices (the gate's sums, the confetti) follow the same seed.
    Utilities::seedRandom(static_cast<std::uint32_t>(seed));
}

double Monkey::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(m_random);
}

bool Monkey::chance(double probability) {
    return uniform(0, 1) < probability;
}

// Returns an index from 0 to count - 1. The count must be at least 1, since 0 - 1 wraps round to
// the largest size_t.
std::size_t Monkey::pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
}

// Called before the event acts, so the line holds the scene the event met and not the one it led
// to. A line reads like "12 [HomeScreen] wait 90".
void Monkey::note(const std::string& kind, const std::string& event) {
    ++m_counts[kind];
    m_recent.push_back(std::to_string(m_events) + " [" + Global::_currentScene + "] " + event);
    // The digest takes in the full line, number and scene included, and keeps the effect of lines
    // that m_recent has since dropped. The cast to unsigned char stops a negative char from
    // flipping the upper bits through sign extension.
    for (const char c : m_recent.back())
        m_fingerprint = (m_fingerprint ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    if (m_recent.size() > kRecentEvents)
        m_recent.pop_front();
}

// May be called again to go on with the same stream: m_events counts over all calls, and tidy()
// runs at each thousandth event of that total. A result below `events` means that an invariant
// broke or the app quit.
std::uint64_t Monkey::run(std::uint64_t events) {
    const std::uint64_t start = m_events;
    while (m_events - start < events && !m_invariants.violation() && !m_app.quit()) {
        step();
        m_invariants.check();
        // Counted after the check, so an event that breaks a rule still carries its own number in
        // the record and is included in the result.
        ++m_events;
        if (m_events % 1000 == 0)
            tidy();
    }
    return m_events - start;
}

bool Monkey::backOut() {
    // The stream may have ended with the app deactivated, so it is activated first. This is not
    // noted and leaves no trace in the record or the digest.
    if (!m_active) {
        m_app.activate();
        m_active = true;
    }
    // At most 20 presses, or 30 virtual seconds of waiting. m_events stands still here, so these
    // lines share one number in the record.
    for (int press = 0; press < 20 && !m_app.quit() && !m_invariants.violation(); ++press) {
        note("back out", "back");
        m_app.back();
        // Leaving a page or the grid takes a moment before the next Back counts.
        m_app.wait(1500);
        m_invariants.check();
    }
    return m_app.quit();
}

// Draws a number below the sum of the weights, 111, and walks the table, taking off each weight it
// passes. A roll of 45 becomes 15 after tapObject and 3 after tapAnywhere, which is below 14, so
// drag runs. Changing a weight or the order of the table changes what a given seed does. The call
// after the loop covers a roll that rounding leaves just past the last entry.
void Monkey::step() {
    struct Choice {
        double weight;
        void (Monkey::*event)();
    };
    static constexpr Choice kChoices[] = {
        {30, &Monkey::tapObject}, {12, &Monkey::tapAnywhere}, {14, &Monkey::drag},
        {8, &Monkey::swipe},      {6, &Monkey::back},         {3, &Monkey::toggleActive},
        {14, &Monkey::wait},      {15, &Monkey::answerGate},  {9, &Monkey::answerServices},
    };
    double total = 0;
    for (const Choice& choice : kChoices)
        total += choice.weight;
    double roll = uniform(0, total);
    for (const Choice& choice : kChoices) {
        if (roll < choice.weight)
            return (this->*choice.event)();
        roll -= choice.weight;
    }
    (this->*kChoices[0].event)();
}

void Monkey::tapObject() {
    std::vector<const orvane::DisplayObject*> objects;
    collectVisible(m_app.stage(), objects);
    // The stage itself is in the list, so there is something to pick as long as the stage is
    // visible. The pointers are used up before the tap, which may make the app delete objects.
    const orvane::DisplayObject& object = *objects[pick(objects.size())];
    const orvane::Point at = orvane::AppHarness::centreOf(object);
    // A centre that is not finite can be neither tapped nor rounded by number().
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
        return tapAnywhere();
    note("tap object", "tap " + number(at.x) + " " + number(at.y) + " (" + object.name() + ")");
    m_app.tap(at);
}

void Monkey::tapAnywhere() {
    const double x = uniform(0, Global::_width > 0 ? Global::_width : 1280);
    const double y = uniform(0, Global::_height > 0 ? Global::_height : 720);
    note("tap", "tap " + number(x) + " " + number(y));
    m_app.tap(x, y);
}

void Monkey::drag() {
    const double w = Global::_width > 0 ? Global::_width : 1280;
    const double h = Global::_height > 0 ? Global::_height : 720;
    // Each draw has its own declarator, which fixes their order. Drawn inside the argument list of
    // a call, they could be evaluated in any order, and one seed could give different drags on
    // different compilers.
    const double x1 = uniform(0, w), y1 = uniform(0, h), x2 = uniform(0, w), y2 = uniform(0, h);
    const double ms = uniform(20, 900);
    note("drag",
         "drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) + " " + number(ms));
    m_app.drag(x1, y1, x2, y2, ms);
}

void Monkey::swipe() {
    const double w = Global::_width > 0 ? Global::_width : 1280;
    const double h = Global::_height > 0 ? Global::_height : 720;
    // The movement reaches up to half the stage either way, so -640 to 640 at a width of 1280, and
    // may end outside the stage.
    const double x = uniform(0, w), y = uniform(0, h), dx = uniform(-w / 2, w / 2),
                 dy = uniform(-h / 2, h / 2);
    note("swipe", "swipe " + number(x) + " " + number(y) + " " + number(dx) + " " + number(dy));
    m_app.swipe(x, y, dx, dy);
}

void Monkey::back() {
    // Back on the splash and home screens ends the program; backOut() tries that at the end.
    const std::string& scene = Global::_currentScene;
    if (scene == "SplashScreen" || scene == "HomeScreen" || scene.empty())
        return wait();
    note("back", "key back");
    m_app.back();
}

// While the app is inactive the other events go on as usual, until this one is drawn again or
// backOut() runs.
void Monkey::toggleActive() {
    m_active = !m_active;
    note(m_active ? "activate" : "deactivate", m_active ? "activate" : "deactivate");
    if (m_active)
        m_app.activate();
    else
        m_app.deactivate();
}

void Monkey::wait() {
    // Mostly a few frames; now and then long enough for loads, exits and animations to finish.
    const double ms = chance(0.2) ? uniform(400, 3000) : uniform(16, 200);
    note("wait", "wait " + number(ms));
    m_app.wait(ms);
}

// The gate asks for a sum of two numbers from 5 to 9; a random tap seldom gives it.
void Monkey::answerGate() {
    if (Global::_currentScene != "ParentalLock" || !ParentalLock::m_parentalLock)
        return tapObject();
    static constexpr const char* kDigits[] = {"zero", "one", "two",   "three", "four",
                                              "five", "six", "seven", "eight", "nine"};
    // With 7 and 8 the sum is 15, tapped as "one" and then "five". One answer in five is too high
    // by one, here 16, so that refusal is exercised too.
    const int sum = static_cast<int>(ParentalLock::m_number1 + ParentalLock::m_number2);
    const int answer = chance(0.8) ? sum : sum + 1;
    note("gate answer", "answer the gate " + std::to_string(answer));
    for (const char digit : std::to_string(answer)) {
        // A tap may have closed the gate.
        if (!ParentalLock::m_parentalLock || Global::_currentScene != "ParentalLock")
            return;
        // Looked up anew for each digit, as the previous tap may have changed the gate's children.
        const orvane::DisplayObject* key = nullptr;
        for (const auto& child : ParentalLock::m_parentalLock->children())
            if (child->name() == kDigits[digit - '0'])
                key = child.get();
        if (!key)
            return;
        m_app.tap(*key);
    }
}

// Collects one possible answer for each kind of request still open, then gives just one of them,
// chosen at random. Requests are open when the harness has recorded more of them than the monkey
// has answered.
void Monkey::answerServices() {
    std::vector<std::pair<std::string, std::function<void()>>> answers;
    auto& ads = m_app.ads;
    if (!m_adsInitialiseAnswered && (m_adsInitialiseAsked || countOf(ads.calls, "initialise") > 0))
        answers.emplace_back("ads initialised", [this, &ads] {
            m_adsInitialiseAnswered = true;
            ads.fireInitialised();
        });
    const orvane::services::AdError noFill{3, "No fill."};
    // A load is answered by a loaded or an error notice, a show by the advert's closing notices.
    auto answerAdvert = [&](auto& advert, auto onShow) {
        const void* key = advert.get();
        // With 3 loads recorded and 2 answered, one is open. The lookup creates a missing count as
        // 0, so a new advert needs no setup. The lambda holds its own copy of the advert pointer.
        if (advert->loads > m_answeredLoads[key])
            answers.emplace_back(advert->name() + " load answered", [this, key, advert, noFill] {
                ++m_answeredLoads[key];
                if (chance(0.7))
                    advert->fireLoaded();
                else
                    advert->fireError(noFill);
            });
        if (advert->shows > m_answeredShows[key])
            answers.emplace_back(advert->name() + " show answered", [this, key, advert, onShow] {
                ++m_answeredShows[key];
                onShow(*advert);
            });
    };
    for (auto& banner : ads.banners)
        answerAdvert(banner, [](orvane::services::ScriptedBannerView&) {});
    for (auto& interstitial : ads.interstitials)
        answerAdvert(interstitial, [](orvane::services::ScriptedInterstitialAd& ad) { ad.fireDismissed(); });
    for (auto& video : ads.rewardedVideos)
        answerAdvert(video, [this](orvane::services::ScriptedRewardedVideoAd& ad) {
            if (chance(0.6))
                ad.fireReward({"coins", 1});
            ad.fireDismissed();
        });

    auto& consent = m_app.consent;
    const orvane::services::ConsentError failed{1, "Network error."};
    // The answered count may be below zero after tidy(), which is how a request outlives the
    // record it was read from.
    auto pending = [&](const std::string& call) {
        return countOf(consent.calls, call) > m_answeredConsent[call];
    };
    if (pending("requestConsentInfoUpdate"))
        answers.emplace_back("consent update answered", [this, &consent, failed] {
            ++m_answeredConsent["requestConsentInfoUpdate"];
            if (chance(0.8))
                consent.fireUpdateSucceeded();
            else
                consent.fireUpdateFailed(failed);
        });
    if (pending("loadConsentForm"))
        answers.emplace_back("consent form load answered", [this, &consent, failed] {
            ++m_answeredConsent["loadConsentForm"];
            if (chance(0.8))
                consent.fireFormLoaded();
            else
                consent.fireFormLoadFailed(failed);
        });
    if (pending("showConsentForm"))
        answers.emplace_back("consent form dismissed", [this, &consent] {
            ++m_answeredConsent["showConsentForm"];
            using Status = orvane::services::ConsentStatus;
            consent.fireFormDismissed(chance(0.5) ? Status::Obtained : Status::Required);
        });

    if (answers.empty())
        return wait();
    // Noted before the answer is given, so the line shows the scene in which the notice arrived.
    auto& [name, answer] = answers[pick(answers.size())];
    note("service answer", name);
    answer();
    m_app.frames(1);
}

// Keeps a long run's records from growing without end.
void Monkey::tidy() {
    // What the records told is kept in the monkey's own counts: the consent requests still unanswered stay
    // pending, and the adverts that are about to be forgotten leave no count behind for a new advert that
    // may come to live at the same address.
    auto& ads = m_app.ads;
    m_adsInitialiseAsked = m_adsInitialiseAsked || countOf(ads.calls, "initialise") > 0;
    // With 3 calls recorded and 2 answered the count becomes -1; once the records are empty, 0 >
    // -1 still reports one request open. This must come before forgetRecords(), which removes the
    // calls being counted.
    for (auto& [call, answered] : m_answeredConsent)
        answered -= countOf(m_app.consent.calls, call);
    // A use count of 1 means that the harness's list is the last owner. An advert the app still
    // holds keeps its counts, or its old loads and shows would look unanswered again.
    auto forgetCounts = [this](const auto& adverts) {
        for (const auto& advert : adverts)
            if (advert.use_count() == 1) {
                m_answeredLoads.erase(advert.get());
                m_answeredShows.erase(advert.get());
            }
    };
    forgetCounts(ads.banners);
    forgetCounts(ads.interstitials);
    forgetCounts(ads.rewardedVideos);
    // The test double plays a sound until it is told that it ended; a device's short effects have long
    // ended by now, and the app lets go of each one that has.
    for (const orvane::PlaybackId playback : m_app.audio.activePlaybacks())
        m_app.audio.finishPlayback(playback);
    m_app.forgetRecords();
}

} // namespace monkey
