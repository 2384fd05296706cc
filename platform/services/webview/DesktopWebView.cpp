#include "platform/services/webview/DesktopWebView.h"

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <cctype>

namespace orvane::services {

namespace {

constexpr double kPadding = 16;
constexpr double kGap = 10;
constexpr double kTextSize = 18;
constexpr double kHeadingSize = 28;
constexpr std::uint32_t kTextColor = 0x222222;
constexpr std::uint32_t kLinkColor = 0x1a5fd0;
constexpr std::uint32_t kBackground = 0xffffff;

// The page view only fetches web pages; other schemes have no meaning to it.
bool isWebUrl(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return scheme == "http" || scheme == "https";
}

} // namespace

DesktopWebView::DesktopWebView(FetchText fetch, WorkerPool& workers)
    : m_fetch(std::move(fetch)), m_workers(workers), m_view(std::make_shared<Sprite>()) {
    m_view->setName("webView");
    m_view->setVisible(false);
    // The content is swapped on each page; the previous one is kept until the next, since a tap on one
    // of its links may be what replaces it.
    m_view->add<Container>().setName("content");
}

DesktopWebView::~DesktopWebView() {
    dispose();
}

void DesktopWebView::attach(Container& parent) {
    if (m_disposed)
        return;
    parent.addChild(m_view);
}

void DesktopWebView::detach() {
    m_view->removeFromParent();
}

void DesktopWebView::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    detach();
    m_alive = std::make_shared<bool>(true); // late fetch answers find their token expired
    m_parse.cancel();
    m_linkListeners.clear();
    locationChanging.clear();
    loaded.clear();
    error.clear();
}

void DesktopWebView::setViewport(const Rect& viewport) {
    if (m_disposed)
        return;
    const bool resized = viewport.width != m_viewport.width || viewport.height != m_viewport.height;
    m_viewport = viewport;
    m_view->setPosition(viewport.x, viewport.y);
    m_view->setVisible(!viewport.empty());
    // A web view floats over the app, so a shown one comes to the top of its parent.
    if (!viewport.empty()) {
        if (Container* parent = m_view->parent())
            parent->setChildIndex(*m_view, parent->numChildren() - 1);
    }
    if (resized)
        layout();
}

void DesktopWebView::loadURL(const std::string& url) {
    if (!m_disposed)
        load(url);
}

void DesktopWebView::load(const std::string& url) {
    m_location = url;
    const unsigned number = ++m_loadNumber;
    if (!isWebUrl(url)) {
        error.emit(WebError{url, "not a web address"});
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto current = [this, alive, number] { return alive.lock() && number == m_loadNumber; };
    m_fetch(
        url,
        [this, current, url](std::string html) {
            if (!current())
                return;
            m_parse = m_workers.run([html = std::move(html), url] { return parseHtmlPage(html, url); },
                                    [this, current, url](HtmlPage page) {
                                        if (!current())
                                            return;
                                        showPage(std::move(page));
                                        loaded.emit(url);
                                    });
        },
        [this, current, url](std::string message) {
            if (current())
                error.emit(WebError{url, std::move(message)});
        });
}

void DesktopWebView::showPage(HtmlPage page) {
    m_page = std::move(page);
    layout();
}

void DesktopWebView::layout() {
    const double width = m_viewport.width;
    const double height = m_viewport.height;
    m_view->graphics().clear();
    m_view->graphics().beginFill(kBackground);
    m_view->graphics().drawRect(0, 0, width, height);
    m_view->graphics().endFill();
    m_view->setScrollRect(Rect{0, 0, width, height});

    // The old content stays alive until the next page, as a tap on it may still be being delivered.
    auto old = m_view->getChildPtrByName("content");
    m_view->removeChildren();
    m_linkListeners.clear();
    auto& content = m_view->add<Container>();
    content.setName("content");
    m_previousContent = std::move(old);
    if (width <= 2 * kPadding)
        return;

    double y = kPadding;
    std::weak_ptr<bool> alive = m_alive;
    for (const PageItem& item : m_page.items) {
        // The view does not scroll: what starts below its bottom edge is never seen, so it is not made.
        if (y >= height)
            break;
        auto& field = content.add<TextField>();
        field.setWordWrap(true);
        field.setSize(item.kind == PageItem::Kind::Heading ? kHeadingSize : kTextSize);
        field.setBold(item.kind == PageItem::Kind::Heading);
        field.setColor(item.kind == PageItem::Kind::Link ? kLinkColor : kTextColor);
        field.setBox(Rect{kPadding, y, width - 2 * kPadding, height});
        field.setText(item.text);
        field.setBox(Rect{kPadding, y, width - 2 * kPadding, field.textHeight()});
        if (item.kind == PageItem::Kind::Link) {
            // Only the link's own text takes the tap, not the rest of its line.
            field.setBox(
                Rect{kPadding, y, std::min(width - 2 * kPadding, field.textWidth() + 2), field.textHeight()});
            const std::string href = item.href;
            field.setName("link");
            m_linkListeners.push_back(field.on(EventType::Tap, [this, alive, href](Event&) {
                if (alive.lock())
                    onLinkTapped(href);
            }));
        }
        y += field.textHeight() + kGap;
    }
}

void DesktopWebView::onLinkTapped(const std::string& href) {
    NavigationRequest request(href);
    std::weak_ptr<bool> alive = m_alive;
    locationChanging.emit(request);
    // A listener may have disposed of the view.
    if (alive.lock() && !m_disposed && !request.cancelled())
        load(href);
}

} // namespace orvane::services
