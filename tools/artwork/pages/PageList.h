#pragma once

#include "tools/artwork/pages/PageArt.h"

#include <array>
#include <string_view>

namespace orvane::artwork::pages {

struct PageIcon {
    std::string_view icon; // OpenMoji icon name in the iconify set
    Extra extra = Extra::None;
};

// The fifty pages in page order: Vantrel_1 is the first entry.
inline constexpr std::array<PageIcon, 50> kPageIcons{{
    {"dog-face"},
    {"red-apple", Extra::Shine},
    {"rocket"},
    {"lion"},
    {"rainbow"},
    {"oncoming-bus"},
    {"fox"},
    {"strawberry"},
    {"teddy-bear"},
    {"butterfly"},
    {"sun"},
    {"oncoming-fire-engine"},
    {"pig-face"},
    {"cupcake"},
    {"sailboat"},
    {"unicorn"},
    {"rose"},
    {"kite"},
    {"penguin"},
    {"ice-cream"},
    {"train"},
    {"turtle"},
    {"sunflower"},
    {"rabbit"},
    {"pizza"},
    {"helicopter"},
    {"lady-beetle"},
    {"balloon", Extra::Shine},
    {"monkey-face"},
    {"cherries", Extra::Shine},
    {"oncoming-automobile"},
    {"tropical-fish"},
    {"mushroom"},
    {"cow-face"},
    {"doughnut"},
    {"tractor"},
    {"octopus"},
    {"umbrella"},
    {"panda"},
    {"grapes"},
    {"airplane"},
    {"hatching-chick"},
    {"sun-behind-cloud"},
    {"crab"},
    {"birthday-cake"},
    {"wrapped-gift"},
    {"duck"},
    {"watermelon"},
    {"spouting-whale"},
    {"snail"},
}};

} // namespace orvane::artwork::pages
