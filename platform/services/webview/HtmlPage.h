#pragma once

#include <cstddef>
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

// What a page may make, however large it is: the bytes read (the rest is cut off), the items kept and
// the bytes of one item's text (cut at a character's boundary). More than a screen ever shows.
inline constexpr std::size_t kMaxPageBytes = 2u << 20;
inline constexpr std::size_t kMaxPageItems = 500;
inline constexpr std::size_t kMaxItemTextBytes = 2000;

// Parses a page with libxml2's HTML parser (no network access, errors tolerated), within the bounds
// above. url is the page's own address, for resolving relative links.
HtmlPage parseHtmlPage(std::string_view html, const std::string& url);

} // namespace orvane::services
