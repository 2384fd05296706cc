/*
 * Checks parsePathData(), which turns SVG path text into a list of absolute move, line, cubic and
 * close segments. Plain commands are compared segment by segment with an expected list. Arcs are
 * sampled along their cubics and measured against the known circle, since their control points are
 * an approximation. Broken text must give an error that says where it went wrong.
 */
#include "platform/assets/PathData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvane::assets {
namespace {

using Kind = PathSegment::Kind;

// This and the next three helpers build expected segments in the notation of the path data.
// Control points that a kind doesn't use stay zero and are not compared.
PathSegment M(double x, double y) {
    return {Kind::Move, {}, {}, {x, y}};
}
PathSegment L(double x, double y) {
    return {Kind::Line, {}, {}, {x, y}};
}
PathSegment C(double x1, double y1, double x2, double y2, double x, double y) {
    return {Kind::Cubic, {x1, y1}, {x2, y2}, {x, y}};
}
// A close carries a point too: the start of the subpath, to which the pen returns.
PathSegment Z(double x, double y) {
    return {Kind::Close, {}, {}, {x, y}};
}

std::string describe(const std::vector<PathSegment>& segments) {
    std::string out;
    for (const PathSegment& s : segments) {
        // Indexed by the enum value, so the letters must stay in the order of PathSegment::Kind:
        // Move, Line, Cubic, Close.
        const char* names = "MLCZ";
        out += names[static_cast<int>(s.kind)];
        if (s.kind == Kind::Cubic)
            out += std::to_string(s.c1.x) + "," + std::to_string(s.c1.y) + " " + std::to_string(s.c2.x) +
                   "," + std::to_string(s.c2.y) + " ";
        out += std::to_string(s.to.x) + "," + std::to_string(s.to.y) + "; ";
    }
    return out;
}

// A small absolute tolerance, because relative coordinates are summed in floating point and sums
// such as -1.5 + 0.2 need not be exact.
bool near(PathPoint a, PathPoint b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

bool same(const std::vector<PathSegment>& a, const std::vector<PathSegment>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || !near(a[i].to, b[i].to))
            return false;
        // The control points count for cubics alone; for other kinds they carry no meaning.
        if (a[i].kind == Kind::Cubic && (!near(a[i].c1, b[i].c1) || !near(a[i].c2, b[i].c2)))
            return false;
    }
    return true;
}

struct PathCase {
    const char* data;
    std::vector<PathSegment> expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << '"' << c.data << '"';
}

class PathDataParses : public testing::TestWithParam<PathCase> {};

TEST_P(PathDataParses, ToAbsoluteSegments) {
    auto result = parsePathData(GetParam().data);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_TRUE(same(result.value(), GetParam().expected))
        << "got      " << describe(result.value()) << "\nexpected " << describe(GetParam().expected);
}

// Curves are checked with worked numbers. S reflects the last control (10, 10) about (10, 0),
// giving (10, -10). A quadratic's controls lie two thirds of the way from each end to its own
// control: for Q3 3 6 0 that gives (2, 2) and (4, 2). T then reflects (3, 3) about (6, 0) to (9,
// -3), which gives (8, -2) and (10, -2). Drawing on after a close adds an explicit move. An arc
// with a zero radius becomes a line, and one that ends where it starts adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, PathDataParses,
    testing::Values(PathCase{"", {}}, PathCase{"M10 20L30 40", {M(10, 20), L(30, 40)}},
                    // Compact numbers: a second point starts a new number, signs separate, exponents.
                    PathCase{"M.5.5l-1-2 1e1,2E-1", {M(.5, .5), L(-.5, -1.5), L(9.5, -1.3)}},
                    // Pairs after a move are lines, relative after a relative move.
                    PathCase{"m1 1 2 2 3 3", {M(1, 1), L(3, 3), L(6, 6)}},
                    PathCase{"M1 1H5v4h-2V0", {M(1, 1), L(5, 1), L(5, 5), L(3, 5), L(3, 0)}},
                    PathCase{"M0 0C0 10 10 10 10 0S20 -10 20 0",
                             {M(0, 0), C(0, 10, 10, 10, 10, 0), C(10, -10, 20, -10, 20, 0)}},
                    // S without a cubic before it takes the current point as its first control.
                    PathCase{"M0 0L1 0S5 5 10 0", {M(0, 0), L(1, 0), C(1, 0, 5, 5, 10, 0)}},
                    // Quadratics become exact cubics; T reflects the last quadratic control.
                    PathCase{"M0 0Q3 3 6 0T12 0", {M(0, 0), C(2, 2, 4, 2, 6, 0), C(8, -2, 10, -2, 12, 0)}},
                    PathCase{"M0 0q3 3 6 0 3-3 6 0", {M(0, 0), C(2, 2, 4, 2, 6, 0), C(8, -2, 10, -2, 12, 0)}},
                    // A command after a close starts again at the closed subpath's start.
                    PathCase{"M1 1L5 1ZL1 5", {M(1, 1), L(5, 1), Z(1, 1), M(1, 1), L(1, 5)}},
                    PathCase{"M1 1l4 0zl0 4", {M(1, 1), L(5, 1), Z(1, 1), M(1, 1), L(1, 5)}},
                    PathCase{"M0 0A0 5 0 0 1 10 0", {M(0, 0), L(10, 0)}},
                    PathCase{"M3 3A5 5 0 0 1 3 3", {M(3, 3)}},
                    PathCase{"  M 1,2 \n\t L 3 , 4 z ", {M(1, 2), L(3, 4), Z(1, 2)}}));

// Evaluates the cubic Bézier at t from 0 to 1. A segment stores no start point, so the caller
// passes the end of the previous one as p0.
PathPoint cubicAt(PathPoint p0, const PathSegment& s, double t) {
    double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * s.c1.x + 3 * u * t * t * s.c2.x + t * t * t * s.to.x,
            u * u * u * p0.y + 3 * u * u * t * s.c1.y + 3 * u * t * t * s.c2.y + t * t * t * s.to.y};
}

// The expected circle of one arc. The radius is the one finally used, which can be larger than the
// one written. The through point tells apart arcs that share a circle but run along opposite
// sides.
struct ArcCase {
    const char* data;
    PathPoint centre;
    double radius;
    size_t cubics;
    PathPoint through; // a point the arc passes near
};

void PrintTo(const ArcCase& c, std::ostream* out) {
    *out << '"' << c.data << '"';
}

class PathDataArcs : public testing::TestWithParam<ArcCase> {};

// Arcs become cubics that stay on the circle, end exactly at the end point and take the side the
// flags choose.
TEST_P(PathDataArcs, FollowTheCircle) {
    const ArcCase& c = GetParam();
    auto result = parsePathData(c.data);
    ASSERT_TRUE(result.ok()) << result.error().message;
    const auto& segments = result.value();
    // One more than the cubics, for the leading move. The loop therefore starts at index 1 with
    // the move's point as the first start.
    ASSERT_EQ(segments.size(), c.cubics + 1);
    PathPoint from = segments[0].to;
    double closest = 1e9;
    for (size_t i = 1; i < segments.size(); ++i) {
        ASSERT_EQ(segments[i].kind, Kind::Cubic);
        // A step of 0.125 is exact in binary, so t reaches 1.0 precisely and both ends of each
        // cubic are among the nine samples.
        for (double t = 0; t <= 1.0; t += 0.125) {
            PathPoint p = cubicAt(from, segments[i], t);
            EXPECT_NEAR(std::hypot(p.x - c.centre.x, p.y - c.centre.y), c.radius, 0.01 * c.radius);
            closest = std::min(closest, std::hypot(p.x - c.through.x, p.y - c.through.y));
        }
        from = segments[i].to;
    }
    // Staying on the circle isn't enough, as the wrong side would pass too. Some sample must come
    // within 5% of the radius of the through point.
    EXPECT_LT(closest, 0.05 * c.radius);
}

// The counts follow one cubic per quarter turn: 1, 2 and 3 for a quarter, a half and three
// quarters. A chord of 10 needs a radius of at least 5, so the written radius 1 grows to 5. In
// "0010" each flag is a single digit, so it reads as flag 0, flag 0 and the number 10.
INSTANTIATE_TEST_SUITE_P(Flags, PathDataArcs,
                         testing::Values(ArcCase{"M0 0A5 5 0 0 1 10 0", {5, 0}, 5, 2, {5, -5}},
                                         ArcCase{"M0 0A5 5 0 0 0 10 0", {5, 0}, 5, 2, {5, 5}},
                                         // Radii too small for the chord grow until they reach.
                                         ArcCase{"M0 0a1 1 0 0 1 10 0", {5, 0}, 5, 2, {5, -5}},
                                         ArcCase{"M5 0A5 5 0 1 1 0 5", {5, 5}, 5, 3, {10, 5}},
                                         ArcCase{"M5 0A5 5 0 0 1 0 5", {0, 0}, 5, 1, {3.5355, 3.5355}},
                                         // Flags written without separators.
                                         ArcCase{"M0 0a5 5 0 0010 0", {5, 0}, 5, 2, {5, 5}}));

class PathDataRefuses : public testing::TestWithParam<const char*> {};

TEST_P(PathDataRefuses, BrokenData) {
    auto result = parsePathData(GetParam());
    ASSERT_FALSE(result.ok());
    // The word "offset" is required so that each error tells the position of the fault in the
    // text.
    EXPECT_NE(result.error().message.find("offset"), std::string::npos) << result.error().message;
}

// Besides bad syntax, such as data without a leading move, incomplete points or a flag of 2,
// numbers can be refused for their size. 1e999 overflows a double, while M999999 0l2 0 is well
// formed and finite but ends at x 1000001, so a range limit has to apply to coordinates as well.
INSTANTIATE_TEST_SUITE_P(Faults, PathDataRefuses,
                         testing::Values("L10 10", "M10", "M1 1 L", "M1 1X3", "M1e 1", "M0 0A5 5 0 2 0 1 1",
                                         "M1 1 L2,,3", "M1e999 0", "M999999 0l2 0", "M--1 0", "M1 1 C1 2 3",
                                         "M0 0 A5 5 0 1 1", "M.e1 0"));

} // namespace
} // namespace orvane::assets
