// Feeds arbitrary bytes to the desktop page view's HTML reader (promotion pages come from the network):
// whatever it makes of them, only its links carry a target.
#include "platform/services/webview/HtmlPage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto page = orvane::services::parseHtmlPage(html, "https://promo.example/pages/offer.html");
    for (const auto& item : page.items)
        if (item.kind != orvane::services::PageItem::Kind::Link && !item.href.empty())
            std::abort();
    return 0;
}
