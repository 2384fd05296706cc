#pragma once

#include "platform/core/Result.h"
#include "platform/store/Store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The promotion server's two formats: the version file (one decimal number) and the list file (XML with
// `download/list`, `functions/Img` and `section/set/subset` elements). Pure functions, so that the
// parsers can be fuzzed and tested without the app.
struct PromotionList {
    // One promotion entry per `list` element, with the fields "downloadLink", "name", "type", "scale",
    // "autoplay" and "clickLink"; an attribute that is missing gives an empty text.
    orvane::StoreRecords entries;
    // One list of texts per `set`: its `subset` text split at every ",".
    orvane::StoreTextLists sets;

    // Parses a list file. Not well-formed XML, no `list` element or fewer `Img` than `list` elements is an
    // Error.
    static orvane::Result<PromotionList> parse(std::string_view xml);

    // A number written as text (the version file, an icon's scale): the whole text, white space around it
    // ignored, as a finite decimal number. Empty for an empty text or anything else.
    static std::optional<double> parseNumber(std::string_view text);
};
