// Feeds arbitrary bytes to the version-file reader (the text comes from the network): a number it
// accepts is finite, and white space around the text never changes the answer.
#include "monetisation/PromotionList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto number = PromotionList::parseNumber(text);
    if (number && !std::isfinite(*number))
        std::abort();
    const auto padded = PromotionList::parseNumber(" \n" + text + "\r\n");
    if (number.has_value() != padded.has_value() || (number && *number != *padded))
        std::abort();
    return 0;
}
