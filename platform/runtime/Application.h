#pragma once

#include "platform/events/Event.h"
#include "platform/time/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The application object: the notices that the app went to the background (deactivation) or came back
// (activation), every key press with its cancellable default action, and the request to quit.
class Application {
public:
    using Notice = std::function<void()>;
    using KeyHandler = std::function<void(KeyEvent&)>;

    // Called when the app goes to the background / comes back to the front.
    [[nodiscard]] Subscription onDeactivate(Notice handler);
    [[nodiscard]] Subscription onActivate(Notice handler);
    // Called for every key press. For the Back key the default action is quitting; preventDefault()
    // on the event keeps the app running.
    [[nodiscard]] Subscription onKeyDown(KeyHandler handler);
    // For a view of the system in front of the app (a full-screen advert, a form): while the subscription
    // lives, the Back key goes to the newest such handler alone; the app hears nothing of it and the key's
    // default action does not run.
    [[nodiscard]] Subscription takeBackKey(Notice handler);

    // Ends the app at once: the frame loop stops before the next step of the current frame.
    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // Ends the app because a file it was installed with is missing or broken (`reason` names the file and
    // what is wrong): the frame loop stops once the frame that found it has been shown, and the program
    // reports the first reason and fails.
    void reportInstallFault(std::string reason);
    const std::optional<std::string>& installFault() const { return m_installFault; }
    // Whether the app is in the front.
    bool active() const { return m_active; }

    // --- For the frame loop ---

    // Delivers a (de)activation; a repeated one (activated while active) is delivered as well, the app
    // decides what a repeat means.
    void deliverActivate();
    void deliverDeactivate();
    // Delivers a key press to the handlers; returns whether its default action may run.
    bool deliverKeyDown(KeyEvent& event);
    // Gives a Back press to the view in front, if one took the key; returns whether one did.
    bool deliverBackToFront();

private:
    template <typename F> struct Entry {
        std::shared_ptr<bool> alive;
        std::shared_ptr<F> handler;
    };
    template <typename F> static Subscription add(std::vector<Entry<F>>& list, F handler);
    template <typename F, typename... Args> static void call(std::vector<Entry<F>>& list, Args&... args);

    std::vector<Entry<Notice>> m_activate;
    std::vector<Entry<Notice>> m_deactivate;
    std::vector<Entry<KeyHandler>> m_keyDown;
    std::vector<Entry<Notice>> m_backTakers; // in the order taken; the last live one is in front
    bool m_active = true;
    bool m_quitRequested = false;
    std::optional<std::string> m_installFault;
};

} // namespace orvane
