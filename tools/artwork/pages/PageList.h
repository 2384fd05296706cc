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
    // Lines along which the lines the page adds are left out, so the areas either side are one part (the
    // penguin's narrow wing, the bits of the fox's muzzle): path data in the icon's coordinates.
    std::string_view opening = "";
};

// The fifty pages in page order: Vantrel_1 is the first entry.
inline constexpr std::array<PageIcon, 50> kPageIcons{{
    {"dog-face"},
    {"red-apple", Extra::Shine},
    {"rocket", Extra::None, "", "M25.2 42.5L23 44.8"},
    {"lion", Extra::None, "M26.778 17.4L24.028 23.149V27.732M45.222 16.49L47.972 22.24V26.824",
     "M25.6 40.5L27.5 37M45.9 40.5L44.2 37M60.3 38.8L60 42.5"},
    {"rainbow"},
    {"oncoming-bus"},
    {"fox", Extra::None, "", "M25.5 59.3L23.8 56.3M45.6 59.3L47.6 56.3M30.4 62.6L33 64.2M42 62.5L39.5 64.2"},
    {"strawberry"},
    {"teddy-bear"},
    {"butterfly"},
    {"sun"},
    {"oncoming-fire-engine"},
    {"pig-face"},
    {"cupcake"},
    {"sailboat"},
    {"unicorn"},
    {"hibiscus"},
    {"kite"},
    {"penguin", Extra::None, "", "M30.3 27.2L24.6 36.2L17.6 45.2M45.2 25.5L47.8 31"},
    {"ice-cream"},
    {"high-speed-train"},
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
    {"goldfish"},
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
    {"crab", Extra::None, "", "M16.9 18.9L18.3 17.9M55.1 18.9L53.7 17.9"},
    {"birthday-cake"},
    {"wrapped-gift"},
    {"duck", Extra::None, "", "M27.4 62.6L34.6 61.6L38.9 60.5"},
    {"watermelon"},
    {"spouting-whale", Extra::None, "", "M24.2 47.2L26.8 50.2M46.5 43.5L50.3 40L50.8 37.5M16.5 29L19.5 28.8"},
    {"snail", Extra::None, "M41 43L44.5 46M37 49L32.8 47.6"},
}};

} // namespace orvane::artwork::pages
