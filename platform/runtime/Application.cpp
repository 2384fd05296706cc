/*
 * Keeps lists of handlers and runs them when a notice or key press is delivered. Each entry shares
 * a flag with the Subscription handed out for it, and entries whose flag is false are dropped at
 * the next delivery from their list. Back presses differ: only the newest live taker is called.
 */
#include "platform/runtime/Application.h"

#include <algorithm>

namespace orvane {

template <typename F> Subscription Application::add(std::vector<Entry<F>>& list, F handler) {
    auto alive = std::make_shared<bool>(true);
    // Held by shared pointer, so a snapshot copies no handler and a running one survives changes
    // to the list.
    list.push_back({alive, std::make_shared<F>(std::move(handler))});
    return Subscription(std::move(alive));
}

template <typename F, typename... Args> void Application::call(std::vector<Entry<F>>& list, Args&... args) {
    std::erase_if(list, [](const auto& entry) { return !*entry.alive; });
    // Handlers may register and cancel handlers; the copy keeps this delivery to those registered before.
    const auto snapshot = list;
    for (const auto& entry : snapshot) {
        // Checked again here, since an earlier handler in this delivery may have cancelled this
        // one.
        if (*entry.alive)
            (*entry.handler)(args...);
    }
}

Subscription Application::onDeactivate(Notice handler) {
    return add(m_deactivate, std::move(handler));
}
Subscription Application::onActivate(Notice handler) {
    return add(m_activate, std::move(handler));
}
Subscription Application::onKeyDown(KeyHandler handler) {
    return add(m_keyDown, std::move(handler));
}

void Application::reportInstallFault(std::string reason) {
    if (!m_installFault)
        m_installFault = std::move(reason);
}

void Application::deliverActivate() {
    // Set first, so handlers that ask active() get the new state.
    m_active = true;
    call(m_activate);
}

void Application::deliverDeactivate() {
    m_active = false;
    call(m_deactivate);
}

Subscription Application::takeBackKey(Notice handler) {
    return add(m_backTakers, std::move(handler));
}

bool Application::deliverBackToFront() {
    // Cancelled takers go first, so that back() is a live one.
    std::erase_if(m_backTakers, [](const auto& entry) { return !*entry.alive; });
    if (m_backTakers.empty())
        return false;
    // A copy: the handler may drop its own subscription (an advert that closes).
    const auto front = m_backTakers.back().handler;
    (*front)();
    return true;
}

bool Application::deliverKeyDown(KeyEvent& event) {
    call(m_keyDown, event);
    return !event.defaultPrevented();
}

} // namespace orvane
