#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::services {

// What the desktop page view shows of an HTML page: its text and links in reading order. Nothing of
// the page is executed; scripts, styles and other non-text content are left out.
struct PageItem {
    enum class Kind { Text, Heading, Link };
    Kind kind = Kind::Text;
    std::string text;
    // For links: the target, resolved against the page's address (or its <base href>).
    std::string href;

    bool operator==(const PageItem&) const = default;
};

struct HtmlPage {
    std::string title;
    std::vector<PageItem> items;
};

// Parses a page with libxml2's HTML parser (no network access, errors tolerated). url is the page's
// own address, for resolving relative links.
HtmlPage parseHtmlPage(std::string_view html, const std::string& url);

} // namespace orvane::services
