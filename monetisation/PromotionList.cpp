/*
 * Turns the text of a list file into a PromotionList and the text of a number into a double. parse
 * has pugixml build the tree, gathers the wanted elements into flat lists and checks their counts
 * before it builds an entry, so a caller gets a whole list or an error. The texts are copied out
 * of the tree, which is gone once parse returns.
 */
#include "monetisation/PromotionList.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Neighbouring commas and a comma at the end give empty parts: "a,,b," becomes "a", "", "b" and
// "". An empty text gives one empty part, so the result always has at least one.
std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    for (;;) {
        const auto comma = text.find(',');
        parts.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

// The named children of every child of `root` called `holder`, in document order.
std::vector<pugi::xml_node> grandchildren(const pugi::xml_node& root, const char* holder, const char* name) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node& parent : root.children(holder))
        for (const pugi::xml_node& child : parent.children(name))
            found.push_back(child);
    return found;
}

} // namespace

orvane::Result<PromotionList> PromotionList::parse(std::string_view xml) {
    pugi::xml_document document;
    // The default parse reads no external entities and runs nothing.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return orvane::makeError(std::string("promotion list is not well-formed XML: ") +
                                 parsed.description());
    const pugi::xml_node root = document.document_element();

    const auto links = grandchildren(root, "download", "list");
    const auto images = grandchildren(root, "functions", "Img");
    if (links.empty())
        return orvane::makeError("promotion list has no list element");
    // Links and pictures are paired by position alone, counted across all their parents: the third
    // list goes with the third Img. Surplus Img elements are ignored.
    if (images.size() < links.size())
        return orvane::makeError("promotion list has fewer Img than list elements");

    PromotionList list;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const pugi::xml_node& image = images[i];
        list.entries.push_back({
            {"downloadLink", std::string(trimmed(links[i].text().get()))},
            {"name", image.attribute("Image").value()},
            {"type", image.attribute("type").value()},
            {"scale", image.attribute("scale").value()},
            {"autoplay", image.attribute("autoplay").value()},
            {"clickLink", image.attribute("ImageClicklink").value()},
        });
    }
    // A set without a subset still adds a list, holding one empty text, so sets keeps the
    // positions of the set elements.
    for (const pugi::xml_node& set : grandchildren(root, "section", "set"))
        list.sets.push_back(splitAtCommas(set.child("subset").text().get()));
    return list;
}

std::optional<double> PromotionList::parseNumber(std::string_view text) {
    const std::string_view number = trimmed(text);
    double value = 0;
    // from_chars stops at the first character it cannot use, so "1.5x" ends before the "x" and
    // fails the end test. It does accept "inf" and "nan", which the finite test turns away.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}
