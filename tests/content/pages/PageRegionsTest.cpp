// Every page's parts are the regions its lines close: drawn at the sizes a 720 and a 1080 pixel tall
// stage show them, each region of the paper that the lines enclose lies within one part, and each part within
// one region (its mask may reach under the lines, never across them). A region the page's icon leaves
// unpainted is the background seen through the drawing (a doughnut's hole) and may have no part.

#include "tests/content/pages/PageCoverage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using orvane::pagetest::coverage;
using orvane::pagetest::kPageUnits;

// Regions smaller than this (about 15 x 15 units) are too small to colour and need no part.
constexpr double kSmallRegionUnits = 220;
// Share of a region or part that may fall elsewhere: the anti-aliased rim along the lines.
constexpr double kRim = 0.03;
// A region the icon paints less of than this share is background.
constexpr double kPainted = 0.1;

// Labels the 4-connected regions of the pixels outside the lines; 0 marks a line, and the paper round
// the drawing (every region that touches the page's edge) is labelled 1.
std::vector<int> regionsOutside(const std::vector<bool>& lines, int side, int& count) {
    std::vector<int> label(lines.size(), 0);
    count = 1;
    std::vector<int> stack;
    for (size_t start = 0; start < lines.size(); ++start) {
        if (lines[start] || label[start] != 0)
            continue;
        const int id = ++count;
        bool touchesEdge = false;
        std::vector<size_t> members;
        stack.push_back(static_cast<int>(start));
        label[start] = id;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            members.push_back(static_cast<size_t>(p));
            const int x = p % side, y = p / side;
            touchesEdge = touchesEdge || x == 0 || y == 0 || x == side - 1 || y == side - 1;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= side || ny >= side)
                    continue;
                const size_t q = static_cast<size_t>(ny) * side + nx;
                if (!lines[q] && label[q] == 0) {
                    label[q] = id;
                    stack.push_back(static_cast<int>(q));
                }
            }
        }
        if (touchesEdge)
            for (size_t m : members)
                label[m] = 1;
    }
    return label;
}

// The index holding most of `counts` (from `first` on), and its share of the total.
std::pair<int, double> mostOf(const std::vector<int>& counts, size_t first = 0) {
    int best = -1, total = 0, bestCount = 0;
    for (size_t i = first; i < counts.size(); ++i) {
        total += counts[i];
        if (counts[i] > bestCount) {
            bestCount = counts[i];
            best = static_cast<int>(i);
        }
    }
    return {best, total ? static_cast<double>(bestCount) / total : 0.0};
}

// One page at one stage height: a case of its own, so that ctest spreads the fifty pages over the cores.
struct PageAtHeight {
    int page;
    int stageHeight;
};

void PrintTo(const PageAtHeight& c, std::ostream* out) {
    *out << "Vantrel_" << c.page << " at " << c.stageHeight;
}

class PageRegionsTest : public ::testing::TestWithParam<PageAtHeight> {};

TEST_P(PageRegionsTest, EveryPartIsOneRegionTheLinesClose) {
    const int side = GetParam().stageHeight * 3 / 4;
    const double scale = side / kPageUnits;
    const int smallRegion = static_cast<int>(kSmallRegionUnits * scale * scale);
    auto pages = orvane::pagetest::decodePages();
    ASSERT_TRUE(pages) << pages.error().message;
    auto tiles = orvane::pagetest::decodeDocument("artwork/interface/tiles.json");
    ASSERT_TRUE(tiles) << tiles.error().message;

    {
        const std::string name = "Vantrel_" + std::to_string(GetParam().page);
        auto page = pages.value().make(name);
        ASSERT_NE(page, nullptr);
        auto* lines = orvane::assets::findChild(*page, "lines");
        ASSERT_NE(lines, nullptr);
        const std::vector<bool> ink = coverage(*lines, side);
        int regionCount = 0;
        const std::vector<int> region = regionsOutside(ink, side, regionCount);
        auto icon = orvane::pagetest::tileIcon(tiles.value(), name);
        ASSERT_NE(icon, nullptr);
        const std::vector<bool> paint = coverage(*icon, side);
        std::vector<int> regionSize(static_cast<size_t>(regionCount) + 1, 0);
        std::vector<int> regionPainted(static_cast<size_t>(regionCount) + 1, 0);
        for (size_t p = 0; p < region.size(); ++p) {
            ++regionSize[static_cast<size_t>(region[p])];
            regionPainted[static_cast<size_t>(region[p])] += paint[p] ? 1 : 0;
        }

        // How many pixels of each region each part covers (part 0 stands for none).
        std::vector<std::vector<int>> cover{std::vector<int>(static_cast<size_t>(regionCount) + 1, 0)};
        for (int part = 1;; ++part) {
            auto* area = orvane::assets::findChild(*page, "part_" + std::to_string(part) + ".area");
            if (!area)
                break;
            const std::vector<bool> covered = coverage(*area, side);
            std::vector<int> counts(static_cast<size_t>(regionCount) + 1, 0);
            for (size_t p = 0; p < covered.size(); ++p)
                if (covered[p])
                    ++counts[static_cast<size_t>(region[p])];
            auto [best, share] = mostOf(counts, 1);
            EXPECT_GT(best, 1) << "part_" << part << " lies outside the lines";
            EXPECT_GE(share, 1 - kRim) << "part_" << part << " runs across a line";
            cover.push_back(std::move(counts));
        }
        ASSERT_GT(cover.size(), 1u);

        for (int id = 2; id <= regionCount; ++id) {
            const int size = regionSize[static_cast<size_t>(id)];
            if (size < smallRegion)
                continue;
            std::vector<int> byPart;
            for (const auto& counts : cover)
                byPart.push_back(counts[static_cast<size_t>(id)]);
            byPart[0] = 0;
            auto [part, share] = mostOf(byPart);
            const int firstPixel =
                static_cast<int>(std::find(region.begin(), region.end(), id) - region.begin());
            SCOPED_TRACE("region at " + std::to_string(firstPixel % side) + "," +
                         std::to_string(firstPixel / side) + " of " + std::to_string(size) + " pixels");
            if (part <= 0) {
                EXPECT_LT(regionPainted[static_cast<size_t>(id)], kPainted * size)
                    << "a closed region the icon paints has no part";
                continue;
            }
            // One part covers the region, and that part belongs to this region alone.
            EXPECT_GE(static_cast<double>(byPart[static_cast<size_t>(part)]) / size, 1 - kRim);
            EXPECT_GE(share, 1 - kRim) << "parts overlap in the region";
            EXPECT_EQ(mostOf(cover[static_cast<size_t>(part)], 1).first, id)
                << "part_" << part << " spans regions";
        }
    }
}

// Every page at the stage heights 720 and 1080 pixels.
std::vector<PageAtHeight> everyPageAtBothHeights() {
    std::vector<PageAtHeight> cases;
    for (int height : {720, 1080})
        for (int page = 1; page <= 50; ++page)
            cases.push_back({page, height});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRegionsTest, ::testing::ValuesIn(everyPageAtBothHeights()),
                         [](const auto& c) {
                             return "Vantrel_" + std::to_string(c.param.page) + "_at_" +
                                    std::to_string(c.param.stageHeight);
                         });

} // namespace
