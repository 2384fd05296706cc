#pragma once

#include "tools/artwork/pages/CubicPath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::artwork::pages {

// One drawn SVG element, reduced to a path in the icon's coordinates with its resolved paint.
struct IconElement {
    Path path;
    std::optional<uint32_t> fill; // 0xRRGGBB, none when not filled
    bool evenOdd = false;
    std::optional<uint32_t> stroke;
    double strokeWidth = 1; // already scaled by the element's transform
    std::string cap = "butt";
    std::string join = "miter";
    double miterLimit = 4;
    double opacity = 1; // element opacity times fill/stroke opacity
};

struct Icon {
    std::string name;
    double width = 0;
    double height = 0;
    std::vector<IconElement> elements; // painter's order, bottom first
};

// Parses an icon body (SVG elements without the outer <svg>). Throws std::runtime_error for
// elements or attributes the page converter cannot express (use, defs, clip paths, dashes).
Icon parseIcon(std::string name, std::string_view body, double width, double height);

std::string colorText(uint32_t rgb);

} // namespace orvane::artwork::pages
