#pragma once

#include "platform/services/webview/WebView.h"

#include <vector>

namespace orvane::services {

// The web view for tests: records what the app asks of it; the test sends the page's notices.
class ScriptedWebView final : public WebView {
public:
    void attach(Container& parent) override;
    void detach() override;
    void dispose() override;
    void setViewport(const Rect& viewport) override;
    Rect viewport() const override { return m_viewport; }
    void loadURL(const std::string& url) override;
    std::string location() const override { return m_location; }

    // The shown page starts a navigation; true when a listener cancelled it. Not cancelled, the view
    // goes there (its location changes) as a browser would.
    bool fireLocationChanging(const std::string& location);
    void fireLoaded() { loaded.emit(m_location); }
    void fireError(const std::string& message) { error.emit(WebError{m_location, message}); }

    // Record: "attach", "detach", "dispose", "setViewport x,y,w,h", "loadURL <url>".
    std::vector<std::string> calls;
    std::vector<std::string> loads;
    Container* parent = nullptr;
    bool disposed = false;

private:
    Rect m_viewport;
    std::string m_location;
};

// Hands out scripted web views and keeps them for the test.
class ScriptedWebViewFactory final : public WebViewFactory {
public:
    std::shared_ptr<WebView> create() override;
    // Every view made so far, kept after the app has dropped it.
    std::vector<std::shared_ptr<ScriptedWebView>> views;

    // For long runs: forgets the views that the app has dropped.
    void forgetDroppedViews() {
        std::erase_if(views, [](const auto& view) { return view.use_count() == 1; });
    }
};

} // namespace orvane::services
