/*
 * Carries out no real loading or drawing: each call from the app is stored as state and appended
 * to a list of strings in call order, which a test can compare.
 */
#include "platform/services/webview/ScriptedWebView.h"

namespace orvane::services {

namespace {

// std::to_string writes six decimals, so 12.5 comes as "12.500000" and is cut to "12.5". For 100
// the zeros are cut only as far as the point, which then goes too, leaving "100".
std::string format(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

void ScriptedWebView::attach(Container& container) {
    parent = &container;
    calls.push_back("attach");
}

void ScriptedWebView::detach() {
    parent = nullptr;
    calls.push_back("detach");
}

void ScriptedWebView::dispose() {
    disposed = true;
    calls.push_back("dispose");
}

void ScriptedWebView::setViewport(const Rect& viewport) {
    m_viewport = viewport;
    calls.push_back("setViewport " + format(viewport.x) + "," + format(viewport.y) + "," +
                    format(viewport.width) + "," + format(viewport.height));
}

void ScriptedWebView::loadURL(const std::string& url) {
    m_location = url;
    loads.push_back(url);
    calls.push_back("loadURL " + url);
}

// Listeners get the request by reference, so a cancellation made during emit is seen here. Nothing
// is added to calls or loads.
bool ScriptedWebView::fireLocationChanging(const std::string& location) {
    NavigationRequest request(location);
    locationChanging.emit(request);
    if (!request.cancelled())
        m_location = location;
    return request.cancelled();
}

std::shared_ptr<WebView> ScriptedWebViewFactory::create() {
    auto view = std::make_shared<ScriptedWebView>();
    views.push_back(view);
    return view;
}

} // namespace orvane::services
