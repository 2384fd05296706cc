// Feeds arbitrary bytes to the promotion list parser (the list file comes from the network) and checks
// what it accepts: at least one entry, each with its six fields, and every scale read as a number or not.
#include "monetisation/PromotionList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto list = PromotionList::parse(text);
    if (!list)
        return 0;
    if (list.value().entries.empty())
        std::abort();
    for (const auto& entry : list.value().entries) {
        if (entry.size() != 6)
            std::abort();
        if (const auto scale = PromotionList::parseNumber(entry.at("scale")); scale && !std::isfinite(*scale))
            std::abort();
    }
    for (const auto& set : list.value().sets)
        if (set.empty())
            std::abort();
    return 0;
}
