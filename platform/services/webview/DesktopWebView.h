#pragma once

#include "platform/async/WorkerPool.h"
#include "platform/events/Listener.h"
#include "platform/services/webview/HtmlPage.h"
#include "platform/services/webview/WebView.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {
class DisplayObject;
class Sprite;
} // namespace orvane

namespace orvane::services {

// Fetches a page as text: exactly one of onText or onError runs, later, on the app thread.
using FetchText = std::function<void(const std::string& url, std::function<void(std::string)> onText,
                                     std::function<void(std::string)> onError)>;

// The web view on the desktop: a minimal page view. It fetches the page, parses it with libxml2 on a
// worker (a page from outside may be large) and draws its text and links inside the viewport, as many as
// fit; nothing of the page runs. A tap on a link raises the navigation notice and, unless a listener
// cancels it, loads the link. The workers must outlive the view.
class DesktopWebView final : public WebView {
public:
    DesktopWebView(FetchText fetch, WorkerPool& workers);
    ~DesktopWebView() override;

    void attach(Container& parent) override;
    void detach() override;
    void dispose() override;

    void setViewport(const Rect& viewport) override;
    Rect viewport() const override { return m_viewport; }

    void loadURL(const std::string& url) override;
    std::string location() const override { return m_location; }

    // The page as parsed, for tests and diagnostics.
    const HtmlPage& page() const { return m_page; }
    // The drawn view (a sprite placed at the viewport's corner).
    const std::shared_ptr<Sprite>& view() const { return m_view; }

private:
    void load(const std::string& url);
    void showPage(HtmlPage page);
    void layout();
    void onLinkTapped(const std::string& href);

    FetchText m_fetch;
    WorkerPool& m_workers;
    Job m_parse;
    std::shared_ptr<Sprite> m_view;
    std::shared_ptr<DisplayObject> m_previousContent;
    Rect m_viewport;
    std::string m_location;
    HtmlPage m_page;
    std::vector<Listener> m_linkListeners;
    unsigned m_loadNumber = 0;
    bool m_disposed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Makes desktop web views that share one fetch function.
class DesktopWebViewFactory final : public WebViewFactory {
public:
    DesktopWebViewFactory(FetchText fetch, WorkerPool& workers)
        : m_fetch(std::move(fetch)), m_workers(workers) {}
    std::shared_ptr<WebView> create() override {
        return std::make_shared<DesktopWebView>(m_fetch, m_workers);
    }

private:
    FetchText m_fetch;
    WorkerPool& m_workers;
};

} // namespace orvane::services
