#pragma once

#include "tools/artwork/pages/SvgIcon.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvane::artwork::pages {

// The page box every page is drawn in, centred on the origin.
inline constexpr double kPageSize = 600;
// The width of the icons' own black lines, in their coordinates.
inline constexpr double kIconLineWidth = 2;

// One colourable region of a page: its outline as closed polygons (outer contours and holes).
struct PagePart {
    uint32_t color = 0; // the icon's own colour, used for the tile
    std::vector<std::vector<Point>> contours;
    double area = 0;
};

// One path of the black line art drawn above the parts.
struct LinePath {
    std::string data;
    bool filled = false;
    bool stroked = false;
    bool evenOdd = false;
    double width = 0;
    std::string cap, join;
    double miterLimit = 4;
};

struct PageArt {
    std::string iconName;
    std::vector<PagePart> parts;
    std::vector<LinePath> lines;
    std::vector<IconElement> elements; // the icon in page coordinates, for the tile
};

// Lines drawn into a page's largest part, for a subject that would otherwise be one big part.
enum class Extra { None, Shine };

struct RegionOptions {
    int maxParts = 25;
    double shadeDistance = 30; // touching colours closer than this (CIELAB) are one area, an icon's shading
    Extra extra = Extra::None; // a highlight (round fruit, balloon) in the largest part
    // Lines in the icon's coordinates along which the lines the page adds (between colours, across gaps,
    // over regions too narrow to colour) are left out, as wide as the icon's own lines, so the areas either
    // side are one part (a penguin's narrow wing, the bits of a fox's muzzle).
    Path opening;
};

// Turns an icon into page art: black becomes line art, and where two colour areas meet without a
// black line a thinner line is added, so every area is closed by lines. The parts are the regions the
// lines close, the paper round the drawing excepted; regions too narrow to colour are filled in and black
// masses wider than about two lines opened up. A page with more than maxParts fails.
PageArt makePageArt(const Icon& icon, const RegionOptions& options = {});

// The page symbol, its region symbols and the tile symbol, added to the two documents.
void writePage(const PageArt& art, int number, nlohmann::json& pageSymbols, nlohmann::json& tileSymbols);

} // namespace orvane::artwork::pages
