// The pages and tiles as the app's own decoder reads them: every document decodes within the
// format's limits and every page makes a display tree with its paper, parts and hit areas.

#include "platform/assets/Document.h"
#include "platform/display/DisplayObject.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

orvane::Result<orvane::assets::Document> decodeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return orvane::assets::decode(text.str(), kData);
}

TEST(DecodedPagesTest, EveryPageAndTileDecodesAndMakesItsTree) {
    auto pages = decodeFile(kData / "artwork/game/pages.json");
    ASSERT_TRUE(pages) << pages.error().message;
    auto tiles = decodeFile(kData / "artwork/interface/tiles.json");
    ASSERT_TRUE(tiles) << tiles.error().message;
    for (int n = 1; n <= 50; ++n) {
        std::string name = "Vantrel_" + std::to_string(n);
        SCOPED_TRACE(name);
        auto page = pages.value().make(name);
        ASSERT_NE(page, nullptr);
        EXPECT_NE(orvane::assets::findChild(*page, "saveState"), nullptr);
        EXPECT_NE(orvane::assets::findChild(*page, "part_1.area"), nullptr);
        // Strokes added to a part stay inside it only while the part carries its mask.
        auto* part = orvane::assets::findChild(*page, "part_1");
        ASSERT_NE(part, nullptr);
        EXPECT_NE(part->mask(), nullptr);
        EXPECT_NE(orvane::assets::findChild(*page, "lines"), nullptr);
        EXPECT_NE(tiles.value().make(name), nullptr);
    }
}

} // namespace
