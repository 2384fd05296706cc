// The packaged colouring pages and their grid tiles, read as the game and the grid expect them.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

json readDocument(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return json::parse(in);
}

std::string pageName(int n) {
    return "Vantrel_" + std::to_string(n);
}

// The symbol a placement shows, inline or by name.
const json& placed(const json& symbols, const json& placement) {
    return placement.contains("element") ? placement["element"]
                                         : symbols.at(placement.at("symbol").get<std::string>());
}

const json* childNamed(const json& clip, const std::string& name) {
    for (const auto& child : clip.at("children"))
        if (child.value("name", "") == name)
            return &child;
    return nullptr;
}

class PagesTest : public ::testing::Test {
protected:
    json pages = readDocument(kData / "artwork/game/pages.json");
    json tiles = readDocument(kData / "artwork/interface/tiles.json");
};

TEST_F(PagesTest, EveryPageHasPaperBelowPartsBelowLineArt) {
    const json& symbols = pages.at("symbols");
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(pageName(n));
        ASSERT_TRUE(symbols.contains(pageName(n)));
        const json& page = symbols[pageName(n)];
        ASSERT_EQ(page.at("type"), "clip");
        const json& children = page.at("children");
        ASSERT_GE(children.size(), 3u);

        // The paper: a white, opaque clip at the bottom covering the whole page box.
        EXPECT_EQ(children.front().value("name", ""), "saveState");
        const json& paper = placed(symbols, children.front());
        EXPECT_EQ(paper.at("type"), "clip");
        const json& paperShape = placed(symbols, paper.at("children").at(0));
        EXPECT_EQ(paperShape.at("paths").at(0).at("fill"), "#ffffff");
        EXPECT_EQ(paperShape.at("paths").at(0).at("d"), "M-300 -300H300V300H-300Z");

        // Everything between is a part, numbered from 1; the line art is on top.
        EXPECT_EQ(children.back().value("name", ""), "lines");
        int parts = 0;
        for (size_t i = 1; i + 1 < children.size(); ++i) {
            const json& placement = children[i];
            std::string name = placement.value("name", "");
            ASSERT_EQ(name, "part_" + std::to_string(++parts));
            const json& part = placed(symbols, placement);
            ASSERT_EQ(part.at("type"), "clip") << name;

            // The hit area is a clip; the mask is the part's own child and shows the same outline,
            // so strokes added to the part stay inside what the child touched.
            const json* area = childNamed(part, "area");
            ASSERT_NE(area, nullptr) << name;
            EXPECT_EQ(placed(symbols, *area).at("type"), "clip") << name;
            ASSERT_TRUE(part.contains("mask")) << name;
            const json* mask = childNamed(part, part["mask"].get<std::string>());
            ASSERT_NE(mask, nullptr) << name;
            EXPECT_NE(mask, area) << name;
            EXPECT_EQ(placed(symbols, *mask), placed(symbols, *area)) << name;
        }
        EXPECT_GE(parts, 1);
        EXPECT_LE(parts, 25);
    }
}

TEST_F(PagesTest, DocumentsAreLibrariesWhoseReferencesResolve) {
    for (const json* doc : {&pages, &tiles}) {
        EXPECT_EQ(doc->at("format"), "orvane-clip");
        EXPECT_EQ(doc->at("version"), 1);
        EXPECT_FALSE(doc->contains("root"));
        const json& symbols = doc->at("symbols");
        // Walk every placement, inline symbols included.
        std::vector<const json*> pending;
        for (const auto& [name, symbol] : symbols.items())
            pending.push_back(&symbol);
        while (!pending.empty()) {
            const json& symbol = *pending.back();
            pending.pop_back();
            if (!symbol.contains("children"))
                continue;
            for (const auto& child : symbol["children"]) {
                if (child.contains("element")) {
                    pending.push_back(&child["element"]);
                } else {
                    ASSERT_TRUE(child.contains("symbol"));
                    EXPECT_TRUE(symbols.contains(child["symbol"].get<std::string>())) << child["symbol"];
                }
            }
        }
    }
}

TEST_F(PagesTest, EveryPageHasItsTileAndNoLibraryNameIsDefinedTwice) {
    for (int n = 1; n <= 50; ++n) {
        ASSERT_TRUE(tiles.at("symbols").contains(pageName(n))) << n;
        EXPECT_EQ(tiles["symbols"][pageName(n)].at("type"), "clip");
    }
    // A library is the union of its folder's documents: the pages' helper symbols must not
    // collide with the other artwork in the same folder.
    for (const char* library : {"artwork/game", "artwork/interface"}) {
        std::map<std::string, fs::path> seen;
        for (const auto& entry : fs::directory_iterator(kData / library)) {
            if (entry.path().extension() != ".json")
                continue;
            json doc = readDocument(entry.path());
            for (const auto& [name, symbol] : doc.at("symbols").items()) {
                auto [it, inserted] = seen.emplace(name, entry.path());
                EXPECT_TRUE(inserted) << name << " in " << entry.path() << " and " << it->second;
            }
        }
    }
}

} // namespace
