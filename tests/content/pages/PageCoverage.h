// The packaged colouring pages as the page tests draw them: decoded, and a layer of a page (or the icon
// of its tile) drawn to the pixels it covers.
#pragma once

#include "platform/assets/Document.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelBuffer.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::pagetest {

inline const std::filesystem::path kData = std::filesystem::path(ORVANE_SOURCE_DIR) / "data";

// The page box is 600 units, centred on the origin.
inline constexpr double kPageUnits = 600;

inline Result<assets::Document> decodeDocument(const std::filesystem::path& file) {
    std::ifstream in(kData / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return assets::decode(text.str(), kData);
}

inline Result<assets::Document> decodePages() {
    return decodeDocument("artwork/game/pages.json");
}

// Pixels where `object` is drawn at least half opaque, the page box shown on a square of `side` pixels.
inline std::vector<bool> coverage(const DisplayObject& object, int side) {
    const double scale = side / kPageUnits;
    PixelBuffer buffer(side, side);
    drawToBuffer(object, buffer, Matrix{scale, 0, 0, scale, side / 2.0, side / 2.0});
    std::vector<bool> out(static_cast<size_t>(side) * side);
    const std::uint32_t* pixels = buffer.data();
    for (size_t p = 0; p < out.size(); ++p)
        out[p] = (pixels[p] >> 24) >= 128;
    return out;
}

// The page's icon in its own colours, as its tile shows it, in the page's coordinates.
inline std::shared_ptr<DisplayObject> tileIcon(const assets::Document& tiles, const std::string& page) {
    auto tile = std::dynamic_pointer_cast<Container>(tiles.make(page));
    if (!tile || tile->children().size() < 2)
        return nullptr;
    // The tile shows a card and the icon above it, scaled down.
    std::shared_ptr<DisplayObject> icon = tile->children()[1];
    icon->setScale(1);
    return icon;
}

} // namespace orvane::pagetest
