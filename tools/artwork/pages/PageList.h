#pragma once

#include <array>
#include <string_view>

namespace orvane::artwork::pages {

struct PageIcon {
    std::string_view icon; // OpenMoji icon name in the iconify set
};

// The fifty pages in page order: Vantrel_1 is the first entry.
inline constexpr std::array<PageIcon, 50> kPageIcons{{
    {"dog-face"}, {"red-apple"}, {"rocket"}, {"lion"}, {"rainbow"},
    {"bus"}, {"fox"}, {"strawberry"}, {"teddy-bear"}, {"butterfly"},
    {"sun"}, {"fire-engine"}, {"pig-face"}, {"cupcake"}, {"sailboat"},
    {"unicorn"}, {"rose"}, {"kite"}, {"penguin"}, {"ice-cream"},
    {"locomotive"}, {"turtle"}, {"sunflower"}, {"rabbit-face"}, {"pizza"},
    {"helicopter"}, {"lady-beetle"}, {"balloon"}, {"monkey-face"}, {"cherries"},
    {"automobile"}, {"tropical-fish"}, {"mushroom"}, {"cow-face"}, {"doughnut"},
    {"tractor"}, {"octopus"}, {"umbrella"}, {"panda"}, {"pineapple"},
    {"airplane"}, {"hatching-chick"}, {"sun-behind-cloud"}, {"crab"}, {"birthday-cake"},
    {"wrapped-gift"}, {"duck"}, {"carrot"}, {"spouting-whale"}, {"honeybee"},
}};

} // namespace orvane::artwork::pages
