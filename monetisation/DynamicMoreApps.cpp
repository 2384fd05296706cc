/*
 * Lays out the strip of promoted apps and turns taps on its icons into store links or a promotion
 * page. The constructor takes the loaded records and builds from back to front, each step
 * measuring itself against the ones before. A tap on a store icon goes to the opener or the
 * parental gate; a tap on a page icon enlarges the hidden web view, whose navigations are then
 * caught, cancelled and read for a store target. The records and their icons outlive the panel, so
 * destroy must take its handlers off them.
 */
#include "monetisation/DynamicMoreApps.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Localized.h"
#include "app/SoundManager.h"
#include "app/Toast.h"
#include "app/Utilities.h"
#include "monetisation/PromotionList.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Services.h"
#include "platform/services/urlopener/UrlOpener.h"
#include "platform/services/webview/WebView.h"
#include "platform/settings/Settings.h"
#include "screens/ParentalLock.h"

#include <algorithm>

using orvane::EventType;

namespace {

// Hiding the web view means giving it this empty viewport; the view itself is kept, so showing it
// again takes only a new viewport.
constexpr orvane::Rect kHidden{0, 0, 0, 0};

// A missing field yields a reference to a static string, so the result stays valid after the call.
const std::string& field(const orvane::StoreRecord& entry, const char* name) {
    static const std::string none;
    const auto found = entry.find(name);
    return found == entry.end() ? none : found->second;
}

} // namespace

// The order matters: the header takes its width and x from the background, and the icons need the
// background, the header's height and the web view.
DynamicMoreApps::DynamicMoreApps() {
    m_appsData = MoreApps::getLoadedImages();
    initWebView();
    addBG();
    addAds();
    addApps();
}

DynamicMoreApps::~DynamicMoreApps() {
    // The shared icons must not keep handlers that point at a panel that is gone.
    destroy();
}

void DynamicMoreApps::initWebView() {
    auto* factory = orvane::Services::current().webViews;
    // Without a web view factory m_webView stays null, and showHtml then does nothing.
    if (!factory)
        return;
    m_webView = factory->create();
    m_webView->attach(*Global::_stage);
    m_webView->setViewport(kHidden);
}

void DynamicMoreApps::addBG() {
    m_bg = EmbeddedAssets::make("MoreAppsPanelBG");
    if (!m_bg)
        return;
    Utilities::scalingHeight(*m_bg, 1.0);
    // The background is placed by its centre: at 200 wide on a stage of 1000 it goes to x 900, and
    // its right edge meets the stage's.
    Utilities::placing(*m_bg, Global::_width - m_bg->width() / 2, Global::stageCenterY);
    addChild(m_bg);
}

void DynamicMoreApps::addAds() {
    m_ads = std::dynamic_pointer_cast<orvane::Container>(EmbeddedAssets::make("Ads"));
    if (!m_ads || !m_bg)
        return;
    Toast::setClipText(*m_ads, Localized::getInstance().setTextData("more_apps"));
    Utilities::scalingwidth(*m_ads, m_bg->width() / Global::_width);
    Utilities::placing(*m_ads, m_bg->x(), 0);
    addChild(m_ads);
}

void DynamicMoreApps::addApps() {
    const double stageHeight = Global::_height;
    const double header = m_ads ? m_ads->height() : 0;
    const double x = m_bg ? m_bg->x() : Global::_width;
    // A double, so that the divisions below keep their fractions.
    const double count = static_cast<double>(m_appsData.size());
    m_showHtmlListener = orvane::Listener([this](orvane::Event&) { showHtml(); });

    // Each icon keeps to its own place in the strip, whatever the server's scale says: no wider than the
    // strip and no higher than the distance between two icons' centres, so it never covers a neighbour, the
    // header or the home screen beside the strip.
    const double maxWidth = m_bg ? m_bg->width() : 0;
    const double maxHeight = (stageHeight - header) / count;

    for (std::size_t k = 0; k < m_appsData.size(); ++k) {
        PromotionRecord& record = *m_appsData[k];
        orvane::Clip& icon = *record.icon;
        // An icon whose scale is not a positive number has no size: it is left out.
        const auto scale = PromotionList::parseNumber(field(record.data, "scale"));
        if (!scale || *scale <= 0)
            continue;
        Utilities::scalingHeight(icon, 1.0);
        const double aspect = icon.width() / icon.height();
        // With a stage height of 800, a header of 80, four records and a strip 150 wide, a square
        // icon of scale 0.25 asks for 200, may have 180 by height and 150 by width, and gets 150.
        const double height = std::min({*scale * stageHeight, maxHeight, maxWidth / aspect});
        Utilities::scalingHeight(icon, height / stageHeight);
        // This is the icon's centre; with the same numbers the four centres lie at 180, 360, 540
        // and 720.
        const double y =
            header + stageHeight / (2 * count) + static_cast<double>(k) * (stageHeight - header) / count;
        // Half the size is taken off because an icon, unlike the background, is placed by its
        // top-left corner.
        Utilities::placing(icon, x - icon.width() / 2, y - icon.height() / 2);

        const std::string& type = field(record.data, "type");
        const std::string& link = field(record.data, "clickLink");
        if (type == "appstore") {
            // Kept in the record so that destroy can remove this very listener; the lambda holds
            // its own copy of the link.
            record.clickFunction = orvane::Listener([this, link](orvane::Event&) { appStoreTapped(link); });
            icon.addListener(EventType::Tap, record.clickFunction);
        } else if (type == "html") {
            // The page is loaded now, while the view is hidden, so a tap only has to enlarge it.
            if (m_webView)
                m_webView->loadURL(link);
            icon.addListener(EventType::Tap, m_showHtmlListener);
        }
        addChild(record.icon);
    }
}

void DynamicMoreApps::appStoreTapped(const std::string& link) {
    if (Global::platform == "IOS") {
        SoundManager::getInstance().playSound("Sounds/setting button.mp3");
        ParentalLock::show("DynamicMoreApps", link);
        return;
    }
    openApp(link);
}

void DynamicMoreApps::openApp(const std::string& link) {
    // A link the system refuses is ignored.
    if (auto* opener = orvane::Services::current().urlOpener)
        opener->open(link, "_self");
}

void DynamicMoreApps::showHtml() {
    if (!m_webView)
        return;
    m_webView->setViewport({0, 0, Global::_width, Global::_height});
    // The viewport is set on each call, but the handler below is added once: a second one would
    // handle each navigation twice.
    if (m_catchingNavigations)
        return;
    m_catchingNavigations = true;
    m_webView->locationChanging.add(
        [this](orvane::services::NavigationRequest& request) { onLocationChanging(request); });
}

void DynamicMoreApps::hideHtml() {
    m_webView->setViewport(kHidden);
}

void DynamicMoreApps::onLocationChanging(orvane::services::NavigationRequest& request) {
    hideHtml();
    // Each caught navigation is cancelled, so the web view keeps its promotion page and the link
    // is opened elsewhere.
    request.preventDefault();
    const std::string prefix = orvane::Services::current().settings->promoLinkPrefix();
    const std::string& location = request.location();
    const auto first = location.find(prefix);
    // Any other location, "back" among them, is how a promotion page closes itself.
    if (first == std::string::npos)
        return;
    const auto start = first + prefix.size();
    const auto further = location.find(prefix, start);
    // The target runs from the first prefix to the next one or to the end: with the prefix "#",
    // both "a#b/c#d" and "a#b/c" give "b/c".
    const std::string target =
        location.substr(start, further == std::string::npos ? std::string::npos : further - start);
    if (Global::platform == "IOS") {
        ParentalLock::show("DynamicMoreApps", "https://" + target);
        return;
    }
    handleLocationChange(target);
}

void DynamicMoreApps::handleLocationChange(const std::string& target) {
    if (Global::platform == "AMAZON") {
        orvane::log::line("handleLocationChange " + target);
        std::string link = target;
        // The store's own scheme is written in the page without its colon.
        if (link.find(':') == std::string::npos)
            if (const auto amzn = link.find("amzn"); amzn != std::string::npos)
                link.replace(amzn, 4, "amzn:");
        openApp(link);
    } else {
        openApp("https://" + target);
    }
    // onLocationChanging has hidden the page, so it is brought back for the user's return from the
    // store.
    showHtml();
}

void DynamicMoreApps::destroy() {
    if (m_destroyed)
        return;
    // The destructor calls this again after an explicit call; the flag makes the second one do
    // nothing.
    m_destroyed = true;
    Utilities::clean(*this);
    m_bg.reset();
    m_ads.reset();
    if (m_webView) {
        m_webView->detach();
        m_webView->dispose();
        m_webView.reset();
    }
    for (const auto& record : m_appsData) {
        // A set clickFunction marks a store icon; the others can only carry the panel's shared
        // page listener.
        if (record->clickFunction)
            record->icon->removeListener(EventType::Tap, record->clickFunction);
        else
            record->icon->removeListener(EventType::Tap, m_showHtmlListener);
    }
}
