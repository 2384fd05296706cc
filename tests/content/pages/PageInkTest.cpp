// Every page can be coloured whole: its line art has no black mass wider than about two lines, and every
// part has room for a child's stroke. Measured on the page as drawn at the size a 1080 pixel tall stage
// shows it, by the largest disc that fits inside the ink and inside each part's paper.

#include "tests/content/pages/PageCoverage.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvane::pagetest::kPageUnits;

// The page box is 810 pixels tall on a 1080 pixel stage.
constexpr int kSide = 810;
// The outlines of the pages are about this wide.
constexpr double kLineWidth = 20;
// No black mass is wider than this, so what a child reads as an area is never solid ink.
constexpr double kWidestInk = 2 * kLineWidth;
// A child's stroke is 35 units wide; every part has room for one of half that width.
constexpr double kNarrowestPart = 35.0 / 2;

std::vector<bool> coverage(const orvane::DisplayObject& object) {
    return orvane::pagetest::coverage(object, kSide);
}

// Squared distance of each sample to the nearest zero of `f` along a line (f holds 0 or infinity),
// by the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void distanceAlong(std::vector<double>& f) {
    const size_t n = f.size();
    std::vector<double> d(n), z(n + 1);
    std::vector<size_t> v(n);
    size_t k = 0;
    size_t first = 0;
    while (first < n && !std::isfinite(f[first]))
        ++first;
    if (first == n)
        return;
    v[0] = first;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (size_t q = first + 1; q < n; ++q) {
        if (!std::isfinite(f[q]))
            continue;
        const auto at = [&](size_t p) { return f[p] + static_cast<double>(p * p); };
        double s = (at(q) - at(v[k])) / (2.0 * static_cast<double>(q) - 2.0 * static_cast<double>(v[k]));
        while (s <= z[k]) {
            --k;
            s = (at(q) - at(v[k])) / (2.0 * static_cast<double>(q) - 2.0 * static_cast<double>(v[k]));
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q))
            ++k;
        const double dq = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = dq * dq + f[v[k]];
    }
    f = d;
}

// The diameter, in page units, of the largest disc that fits inside the pixels marked in `inside`.
double widestDisc(const std::vector<bool>& inside) {
    const size_t side = kSide;
    // Outside the picture counts as outside, so a frame of outside pixels is added round it.
    const size_t framed = side + 2;
    std::vector<double> grid(framed * framed, 0);
    for (size_t y = 0; y < side; ++y)
        for (size_t x = 0; x < side; ++x)
            if (inside[y * side + x])
                grid[(y + 1) * framed + x + 1] = std::numeric_limits<double>::infinity();
    std::vector<double> line(framed);
    for (size_t y = 0; y < framed; ++y) {
        std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y * framed), framed, line.begin());
        distanceAlong(line);
        std::copy(line.begin(), line.end(), grid.begin() + static_cast<std::ptrdiff_t>(y * framed));
    }
    double widest = 0;
    for (size_t x = 0; x < framed; ++x) {
        for (size_t y = 0; y < framed; ++y)
            line[y] = grid[y * framed + x];
        distanceAlong(line);
        widest = std::max(widest, *std::max_element(line.begin(), line.end()));
    }
    // The distance runs from a pixel's centre to the nearest outside pixel's centre, half a pixel past
    // the edge of the disc.
    const double radius = std::sqrt(widest) - 0.5;
    return 2 * radius * kPageUnits / kSide;
}

class PageInkTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        auto decoded = orvane::pagetest::decodePages();
        ASSERT_TRUE(decoded) << decoded.error().message;
        pages.emplace(std::move(decoded.value()));
    }
    static void TearDownTestSuite() { pages.reset(); }
    static std::optional<orvane::assets::Document> pages;
};

std::optional<orvane::assets::Document> PageInkTest::pages;

TEST_P(PageInkTest, NoBlackMassAndRoomInEveryPart) {
    ASSERT_TRUE(pages);
    auto page = pages->make("Vantrel_" + std::to_string(GetParam()));
    ASSERT_NE(page, nullptr);
    auto* lines = orvane::assets::findChild(*page, "lines");
    ASSERT_NE(lines, nullptr);
    const std::vector<bool> ink = coverage(*lines);
    EXPECT_LE(widestDisc(ink), kWidestInk) << "a black mass is wider than two lines";

    int parts = 0;
    for (;; ++parts) {
        auto* area = orvane::assets::findChild(*page, "part_" + std::to_string(parts + 1) + ".area");
        if (!area)
            break;
        // What a child sees of the part: its paper between the lines.
        std::vector<bool> paper = coverage(*area);
        for (size_t p = 0; p < paper.size(); ++p)
            paper[p] = paper[p] && !ink[p];
        EXPECT_GE(widestDisc(paper), kNarrowestPart) << "part_" << parts + 1 << " is too narrow to colour";
    }
    EXPECT_GE(parts, 2);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageInkTest, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& page) {
                             return "Vantrel_" + std::to_string(page.param);
                         });

} // namespace
