#pragma once

#include "tools/artwork/pages/PageArt.h"

#include <array>
#include <string_view>

namespace orvane::artwork::pages {

struct PageIcon {
    std::string_view icon; // OpenMoji icon name in the iconify set
    Extra extra = Extra::None;
    // Lines closing outlines that the icon leaves open where a child reads them as closed (the lion's
    // face apart from its mane): path data in the icon's coordinates, drawn as its own black lines.
    std::string_view closing = "";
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
    {"cow-face", Extra::None, "M17.518 20.154L20.8 20.87M54.774 19.959L51.23 20.74"},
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
    {"snail", Extra::None, "M41 43L44.5 46M37 49L32.8 47.6"},
}};

} // namespace orvane::artwork::pages
