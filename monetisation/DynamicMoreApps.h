#pragma once

#include "monetisation/MoreApps.h"
#include "platform/display/Clip.h"
#include "platform/events/Listener.h"

#include <memory>
#include <string>

namespace orvane::services {
class NavigationRequest;
class WebView;
} // namespace orvane::services

// The strip of promoted apps along the right edge of the home screen: a full-height background, the
// localised header, and one icon per loaded promotion record below it. An "appstore" icon opens its store
// link (behind the parental gate on iOS); an "html" icon shows the promotion page over the whole stage,
// whose links are caught and turned into store links. The icons are the run's shared objects: each new
// panel takes them over from the one before. Placed with its origin at the stage's top-left corner.
class DynamicMoreApps : public orvane::Clip {
public:
    // Builds the whole panel: web view, background, header, icons.
    DynamicMoreApps();
    ~DynamicMoreApps() override;

    // Removes the panel's content, disposes of its web view and detaches its handlers from the shared icons.
    void destroy();
    // Opens a link through the system (store app or browser).
    void openApp(const std::string& link);
    // Shows the web view over the whole stage and starts catching the navigations its page starts.
    void showHtml();

    std::shared_ptr<orvane::DisplayObject> m_bg;
    std::shared_ptr<orvane::Container> m_ads;
    PromotionRecords m_appsData;
    std::shared_ptr<orvane::services::WebView> m_webView;

private:
    void initWebView();
    void addBG();
    void addAds();
    void addApps();
    void appStoreTapped(const std::string& link);
    void onLocationChanging(orvane::services::NavigationRequest& request);
    void handleLocationChange(const std::string& target);
    void hideHtml();

    orvane::Listener m_showHtmlListener;
    bool m_catchingNavigations = false;
    bool m_destroyed = false;
};
