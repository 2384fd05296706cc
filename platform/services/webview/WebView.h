#pragma once

#include "platform/display/Geometry.h"
#include "platform/services/common/Notice.h"

#include <memory>
#include <string>

namespace orvane {
class Container;
}

namespace orvane::services {

// A navigation that the shown page is about to make (a tap on a link). A listener that cancels it
// keeps the page where it is.
class NavigationRequest {
public:
    explicit NavigationRequest(std::string location) : m_location(std::move(location)) {}

    const std::string& location() const { return m_location; }
    void preventDefault() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    std::string m_location;
    bool m_cancelled = false;
};

struct WebError {
    std::string url;
    std::string message;
};

// A web view over the app, placed by a viewport rectangle in stage pixels; an empty viewport keeps it
// invisible. Pages never run scripts.
class WebView {
public:
    virtual ~WebView() = default;

    // Puts the view into a container (the stage), on top of what is there.
    virtual void attach(Container& parent) = 0;
    // Takes the view off the screen; it keeps its page.
    virtual void detach() = 0;
    // Releases the view; it sends no further notices.
    virtual void dispose() = 0;

    virtual void setViewport(const Rect& viewport) = 0;
    virtual Rect viewport() const = 0;

    // Loads a page. No navigation notice comes for it: that notice is only for navigations the page
    // itself starts.
    virtual void loadURL(const std::string& url) = 0;
    // The address of the page shown or being loaded.
    virtual std::string location() const = 0;

    // Before each navigation the shown page starts; preventDefault() cancels it.
    Notice<NavigationRequest&> locationChanging;
    // A page has loaded (its address).
    Notice<const std::string&> loaded;
    Notice<const WebError&> error;
};

// Makes web views; a panel makes one of its own.
class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::shared_ptr<WebView> create() = 0;
};

} // namespace orvane::services
