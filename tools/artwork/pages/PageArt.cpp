#include "tools/artwork/pages/PageArt.h"

#include <algorithm>
#include <array>
#include <clipper.hpp>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::artwork::pages {

namespace cl = ClipperLib;

namespace {

// Clipper works on integers: hundredths of a page unit.
constexpr double kScale = 100;
constexpr double kFlatten = 1.5;
// The page content fills this much of the page box.
constexpr double kContentSize = 564;
// Masks reach this far under a line, so no light seam shows along it; less than half the thinnest line,
// so no paint shows on the line's far side.
constexpr double kUnderLine = 2.5;
// Areas this close count as touching.
constexpr double kTouch = 1;
// Within this distance of a black line, a border is drawn this wide.
constexpr double kNearInk = 3;
constexpr double kNearInkWidth = 5;
// Lines added to the black ones are never thinner than this.
constexpr double kThinnest = 2;
// Regions joined by a neck narrower than this are apart.
constexpr double kNeck = 0.8;
// Gaps between lines narrower than this are closed.
constexpr double kGap = 20;
// The largest area a bridge across a gap may fill (square page units).
constexpr double kLargestBridge = 2 * kGap * kGap;
// The width of the lines drawn where two areas meet without a black line.
constexpr double kBorderWidth = 9;
// Every part has room for a disc this wide across (half a child's 35-unit stroke) and a little more.
constexpr double kStrokeRoom = 9.5;
// A black mass wider than about two lines is opened up to an outline this wide round a part, unless it is
// a blob on its own no larger than kLargestDot (square page units): that one, an eye or a nostril, stays
// black and is shrunk to kDotRadius.
constexpr double kOutline = 8;
constexpr double kLargestDot = 2500;
constexpr double kDotRadius = 17;
// A bit of a black mass smaller than this (square page units) is joined to a neighbour; lines up to twice
// kJoinReach wide are taken off between two parts that are joined. Joining settles in a round or two.
constexpr double kSmallBit = 1000;
constexpr double kJoinReach = 18;
constexpr int kJoiningRounds = 3;
// A region the icon paints less of than this share, with nothing drawn inside it and not a small bit, is
// the background seen through the drawing (a doughnut's hole, the gap between a crab's pincers); one round
// a drawn island is glass (a window with its glint) and is coloured.
constexpr double kPainted = 0.1;
// Filling in and opening up settle in a round or two; more means a drawing they cannot mend.
constexpr int kOpeningRounds = 4;

cl::IntPoint toInt(Point p) {
    return {static_cast<cl::cInt>(std::llround(p.x * kScale)),
            static_cast<cl::cInt>(std::llround(p.y * kScale))};
}

Point toPoint(const cl::IntPoint& p) {
    return {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale};
}

double areaOf(const cl::Paths& paths) {
    double sum = 0;
    for (const auto& p : paths)
        sum += cl::Area(p);
    return std::abs(sum) / (kScale * kScale);
}

cl::Paths boolean(cl::ClipType type, const cl::Paths& a, const cl::Paths& b) {
    cl::Clipper clipper;
    clipper.AddPaths(a, cl::ptSubject, true);
    clipper.AddPaths(b, cl::ptClip, true);
    cl::Paths out;
    clipper.Execute(type, out, cl::pftNonZero, cl::pftNonZero);
    return out;
}

cl::Paths fillPolygons(const IconElement& e) {
    cl::Paths raw;
    for (const auto& line : e.path.flatten(kFlatten)) {
        cl::Path p;
        for (auto pt : line)
            p.push_back(toInt(pt));
        if (p.size() >= 3)
            raw.push_back(std::move(p));
    }
    cl::Paths out;
    cl::SimplifyPolygons(raw, out, e.evenOdd ? cl::pftEvenOdd : cl::pftNonZero);
    return out;
}

cl::Paths strokePolygons(const IconElement& e, double halfWidth) {
    if (halfWidth <= 0)
        return {};
    cl::ClipperOffset offset(e.miterLimit, 0.25 * kScale);
    cl::JoinType join = e.join == "round" ? cl::jtRound : e.join == "bevel" ? cl::jtSquare : cl::jtMiter;
    cl::EndType open = e.cap == "round"    ? cl::etOpenRound
                       : e.cap == "square" ? cl::etOpenSquare
                                           : cl::etOpenButt;
    auto lines = e.path.flatten(kFlatten);
    for (size_t i = 0; i < lines.size(); ++i) {
        cl::Path p;
        for (auto pt : lines[i])
            p.push_back(toInt(pt));
        offset.AddPath(p, join, e.path.subpaths[i].closed ? cl::etClosedLine : open);
    }
    cl::Paths out;
    offset.Execute(out, halfWidth * kScale);
    return out;
}

cl::Paths offsetBy(const cl::Paths& paths, double delta) {
    cl::ClipperOffset offset(2, 0.25 * kScale);
    offset.AddPaths(paths, cl::jtRound, cl::etClosedPolygon);
    cl::Paths out;
    offset.Execute(out, delta * kScale);
    return out;
}

std::string polygonData(const cl::Paths& paths, int decimals) {
    Path path;
    for (const auto& p : paths) {
        std::vector<Point> points;
        for (const auto& ip : p)
            points.push_back(toPoint(ip));
        auto sub = polyPath(points, true);
        path.subpaths.insert(path.subpaths.end(), sub.subpaths.begin(), sub.subpaths.end());
    }
    return path.toData(decimals);
}

bool isBlack(const std::optional<uint32_t>& color) {
    return color && *color == 0x000000u;
}

// A black line of the icon with what of it shows on the page.
struct InkLine {
    LinePath path;
    cl::Paths shown;
};

struct Piece {
    uint32_t color;
    cl::Paths shape;
    double area;
    Point centre;
};

// Left, top, right and bottom of `shape`.
std::array<double, 4> boundsOf(const cl::Paths& shape) {
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& p : shape)
        for (const auto& ip : p) {
            Point q = toPoint(ip);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    return {x0, y0, x1, y1};
}

Point centreOf(const cl::Paths& shape) {
    auto [x0, y0, x1, y1] = boundsOf(shape);
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Each outer contour with its own holes is one piece; islands inside holes are pieces of their own.
void collectPieces(const cl::PolyNode& node, uint32_t color, std::vector<Piece>& out) {
    for (const cl::PolyNode* outer : node.Childs) {
        cl::Paths shape{outer->Contour};
        for (const cl::PolyNode* hole : outer->Childs) {
            shape.push_back(hole->Contour);
            collectPieces(*hole, color, out);
        }
        out.push_back({color, shape, areaOf(shape), centreOf(shape)});
    }
}

// The connected pieces of `shape`, each with its holes.
std::vector<Piece> componentsOf(const cl::Paths& shape, uint32_t color) {
    cl::Clipper clipper;
    clipper.AddPaths(shape, cl::ptSubject, true);
    cl::PolyTree tree;
    clipper.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero);
    std::vector<Piece> out;
    collectPieces(tree, color, out);
    return out;
}

// A closed line round a highlight near the top left of `region` (the shine on a fruit or a balloon), or
// nothing when no spot there has room for it.
cl::Paths shineRing(const cl::Paths& region) {
    auto [x0, y0, x1, y1] = boundsOf(region);
    const double w = x1 - x0, h = y1 - y0, rx = 0.13 * std::min(w, h), ry = 0.06 * std::min(w, h);
    // From near the corner towards the middle, the first spot where the shine lies well inside.
    for (double t = 0.22; t <= 0.5; t += 0.02) {
        Point c{x0 + t * w, y0 + t * h};
        Path oval = ellipsePath(0, 0, rx, ry);
        oval.transform(Matrix{0.766, -0.643, 0.643, 0.766, c.x, c.y}); // turned 40 degrees
        cl::Path polygon;
        const auto outline = oval.flatten(kFlatten);
        for (auto pt : outline.front())
            polygon.push_back(toInt(pt));
        cl::ClipperOffset offset(2, 0.25 * kScale);
        offset.AddPath(polygon, cl::jtRound, cl::etClosedLine);
        cl::Paths ring;
        offset.Execute(ring, kBorderWidth / 2 * kScale);
        cl::Paths reach = offsetBy(cl::Paths{polygon}, kBorderWidth * 2);
        if (areaOf(boolean(cl::ctDifference, reach, region)) < 1)
            return ring;
    }
    return {};
}

// The largest radius `shape` can be shrunk by before nothing is left, to a tenth of a unit.
double inscribedRadius(const cl::Paths& shape) {
    double lo = 0, hi = kPageSize / 2;
    while (hi - lo > 0.1) {
        const double mid = (lo + hi) / 2;
        (offsetBy(shape, -mid).empty() ? hi : lo) = mid;
    }
    return lo;
}

// What to take off `lines` so that no black mass wider than about two lines is left: a small blob on its
// own (an eye, a nostril) is made smaller, anything wider keeps an outline round an inside that is a part.
cl::Paths massesOpened(const cl::Paths& lines) {
    cl::Paths cut;
    // Drawn, the lines close gaps between them narrower than a pixel, so their masses are measured so.
    for (const auto& mass : componentsOf(offsetBy(offsetBy(lines, kNeck), -kNeck), 0)) {
        // The inside is given a little more room than a part needs, so it is never filled in again.
        const double room = kStrokeRoom + 1;
        const cl::Paths core = offsetBy(mass.shape, -(kOutline + room));
        if (core.empty())
            continue;
        const bool dot = mass.shape.size() == 1 && mass.area <= kLargestDot;
        const cl::Paths kept = dot ? offsetBy(mass.shape, kDotRadius - inscribedRadius(mass.shape))
                                   : boolean(cl::ctDifference, mass.shape, offsetBy(core, room));
        cut = boolean(cl::ctUnion, cut, boolean(cl::ctDifference, mass.shape, kept));
    }
    return cut;
}

// Distance of two colours in CIELAB (CIE76), a rough measure of how alike they look.
double colourDistance(uint32_t a, uint32_t b) {
    auto lab = [](uint32_t rgb) {
        auto linear = [](uint32_t v) {
            double c = static_cast<double>(v & 0xffu) / 255;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        double r = linear(rgb >> 16), g = linear(rgb >> 8), bl = linear(rgb);
        double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

} // namespace

PageArt makePageArt(const Icon& icon, const RegionOptions& options) {
    PageArt art;
    art.iconName = icon.name;

    // Fit the drawing, strokes included, into the page box.
    double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (const auto& e : icon.elements) {
        auto b = e.path.bounds();
        double pad = e.stroke ? e.strokeWidth / 2 : 0;
        x0 = std::min(x0, b[0] - pad);
        y0 = std::min(y0, b[1] - pad);
        x1 = std::max(x1, b[2] + pad);
        y1 = std::max(y1, b[3] + pad);
    }
    if (!(x1 > x0 && y1 > y0))
        throw std::runtime_error(icon.name + ": nothing drawn");
    double scale = kContentSize / std::max(x1 - x0, y1 - y0);
    Matrix fit{scale, 0, 0, scale, -(x0 + x1) / 2 * scale, -(y0 + y1) / 2 * scale};
    art.elements = icon.elements;
    for (auto& e : art.elements) {
        e.path.transform(fit);
        e.strokeWidth *= scale;
    }

    const std::vector<IconElement>& elements = art.elements;

    // From the top down: what each element shows is what nothing above it covers.
    const size_t n = elements.size();
    cl::Paths above;       // everything painted above
    cl::Paths colourAbove; // coloured paint above
    std::vector<std::vector<cl::Paths>> visible(n);
    std::vector<cl::Paths> colourAboveAt(n);
    for (size_t k = n; k-- > 0;) {
        const auto& e = elements[k];
        colourAboveAt[k] = colourAbove;
        bool opaque = e.opacity >= 0.99;
        // An element's stroke lies above its own fill.
        if (e.stroke && opaque) {
            if (isBlack(e.stroke)) {
                above = boolean(cl::ctUnion, above, strokePolygons(e, e.strokeWidth / 2));
            } else {
                cl::Paths shape = strokePolygons(e, e.strokeWidth / 2);
                visible[k].push_back(boolean(cl::ctDifference, shape, above));
                above = boolean(cl::ctUnion, above, shape);
                colourAbove = boolean(cl::ctUnion, colourAbove, shape);
            }
        }
        if (e.fill && opaque) {
            cl::Paths shape = fillPolygons(e);
            if (isBlack(e.fill)) {
                above = boolean(cl::ctUnion, above, shape);
            } else {
                visible[k].insert(visible[k].begin(), boolean(cl::ctDifference, shape, above));
                above = boolean(cl::ctUnion, above, shape);
                colourAbove = boolean(cl::ctUnion, colourAbove, shape);
            }
        }
    }

    // Same colour, one area; then split into connected pieces.
    std::vector<uint32_t> colours;
    std::vector<cl::Paths> byColour;
    for (size_t k = 0; k < n; ++k) {
        const auto& e = elements[k];
        for (size_t v = 0; v < visible[k].size(); ++v) {
            bool fromFill = e.fill && !isBlack(e.fill) && v == 0;
            uint32_t colour = fromFill ? *e.fill : *e.stroke;
            auto it = std::find(colours.begin(), colours.end(), colour);
            size_t index = static_cast<size_t>(it - colours.begin());
            if (it == colours.end()) {
                colours.push_back(colour);
                byColour.emplace_back();
            }
            byColour[index] = boolean(cl::ctUnion, byColour[index], visible[k][v]);
        }
    }
    std::vector<Piece> pieces;
    for (size_t c = 0; c < colours.size(); ++c) {
        auto found = componentsOf(byColour[c], colours[c]);
        pieces.insert(pieces.end(), found.begin(), found.end());
    }
    cl::Paths coloured;
    for (const auto& piece : pieces)
        coloured = boolean(cl::ctUnion, coloured, piece.shape);

    // Black line art, in painter's order; where colour lies above it, only what shows is kept.
    std::vector<InkLine> inkLines;
    cl::Paths ink;       // everything the black lines cover
    cl::Paths darkFills; // what of it the icon's black fills cover (a beak, a wheel), not its lines
    for (size_t k = 0; k < n; ++k) {
        const auto& e = elements[k];
        if (e.opacity < 0.99)
            continue;
        if (isBlack(e.fill)) {
            InkLine line;
            line.path.filled = true;
            cl::Paths shape = fillPolygons(e);
            line.shown = boolean(cl::ctDifference, shape, colourAboveAt[k]);
            if (areaOf(boolean(cl::ctIntersection, shape, colourAboveAt[k])) < 1) {
                line.path.data = e.path.toData(2);
                line.path.evenOdd = e.evenOdd;
            } else {
                line.path.data = polygonData(line.shown, 1);
            }
            ink = boolean(cl::ctUnion, ink, line.shown);
            darkFills = boolean(cl::ctUnion, darkFills, line.shown);
            if (!line.path.data.empty())
                inkLines.push_back(std::move(line));
        }
        if (isBlack(e.stroke)) {
            InkLine line;
            cl::Paths shape = strokePolygons(e, e.strokeWidth / 2);
            line.shown = boolean(cl::ctDifference, shape, colourAboveAt[k]);
            if (areaOf(boolean(cl::ctIntersection, shape, colourAboveAt[k])) < 1) {
                line.path.stroked = true;
                line.path.data = e.path.toData(2);
                line.path.width = e.strokeWidth;
                line.path.cap = e.cap;
                line.path.join = e.join;
                line.path.miterLimit = e.miterLimit;
            } else {
                line.path.filled = true;
                line.path.data = polygonData(line.shown, 1);
            }
            ink = boolean(cl::ctUnion, ink, line.shown);
            if (!line.path.data.empty())
                inkLines.push_back(std::move(line));
        }
    }

    // Touching pieces of nearly the same colour (an icon's shading) are one area of the page.
    std::vector<size_t> group(pieces.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    auto root = [&](size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    std::vector<cl::Paths> grown(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        grown[i] = offsetBy(pieces[i].shape, kTouch);
    std::vector<std::pair<size_t, size_t>> touching;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (areaOf(boolean(cl::ctIntersection, grown[i], grown[j])) > kTouch * kTouch)
                touching.emplace_back(i, j);
    for (auto [i, j] : touching)
        if (colourDistance(pieces[i].color, pieces[j].color) < options.shadeDistance)
            group[root(i)] = root(j);

    // Where two areas meet without a black line between them, a thinner line is drawn along the border,
    // so that every area the page shows is closed by lines. The paper around the drawing counts as an area.
    cl::Paths box{{toInt({-kPageSize / 2, -kPageSize / 2}), toInt({kPageSize / 2, -kPageSize / 2}),
                   toInt({kPageSize / 2, kPageSize / 2}), toInt({-kPageSize / 2, kPageSize / 2})}};
    cl::Paths paper = offsetBy(boolean(cl::ctDifference, box, boolean(cl::ctUnion, coloured, ink)), kTouch);
    cl::Paths borders;
    auto addBorder = [&](const cl::Paths& a, const cl::Paths& b) {
        cl::Paths band = boolean(cl::ctIntersection, a, b);
        if (areaOf(band) > kTouch * kTouch)
            borders = boolean(cl::ctUnion, borders, band);
    };
    for (auto [i, j] : touching)
        if (root(i) != root(j))
            addBorder(grown[i], grown[j]);
    // Close to a black line a border only closes a gap or covers paint poking out from under the line,
    // so it is drawn thin there and merges into the black line. Against the paper it is left out there
    // altogether (paint poking out from under an outline makes no line; the gaps are bridged below).
    cl::Paths nearInk = offsetBy(ink, kNearInk);
    cl::Paths paperBorders;
    for (size_t i = 0; i < pieces.size(); ++i)
        paperBorders = boolean(cl::ctUnion, paperBorders, boolean(cl::ctIntersection, grown[i], paper));
    borders = boolean(cl::ctUnion, borders, boolean(cl::ctDifference, paperBorders, nearInk));
    cl::Paths borderLines =
        boolean(cl::ctUnion, offsetBy(boolean(cl::ctDifference, borders, nearInk), kBorderWidth / 2 - kTouch),
                offsetBy(boolean(cl::ctIntersection, borders, nearInk), kNearInkWidth / 2 - kTouch));
    // Small gaps between the ends of lines are closed too, so no part runs out through them: of what
    // closing the lines would fill, only the small pieces that join two separate lines are kept (not the
    // fillets in the corners, nor long channels between two lines), less anything too thin to show. The
    // added lines are drawn in one path below the black ones and reach a little under them, so no seam
    // shows where the two meet.
    cl::Paths drawn = boolean(cl::ctUnion, ink, borderLines);
    cl::Paths filled = boolean(cl::ctDifference, offsetBy(offsetBy(drawn, kGap / 2), -kGap / 2), drawn);
    filled = offsetBy(offsetBy(filled, -kThinnest / 2), kThinnest / 2);
    cl::Paths added = borderLines;
    for (const auto& fill : componentsOf(filled, 0)) {
        cl::Clipper clipper;
        clipper.AddPaths(offsetBy(fill.shape, kTouch), cl::ptSubject, true);
        clipper.AddPaths(drawn, cl::ptClip, true);
        cl::PolyTree contacts;
        clipper.Execute(cl::ctIntersection, contacts, cl::pftNonZero, cl::pftNonZero);
        if (contacts.ChildCount() >= 2 && fill.area <= kLargestBridge)
            added = boolean(cl::ctUnion, added, fill.shape);
    }
    added = boolean(cl::ctDifference, offsetBy(added, kThinnest / 4), offsetBy(ink, -kThinnest / 2));

    // The parts are the areas the lines close: whatever of the page box lies outside every line, cut into
    // its connected regions, less the paper round the drawing and the paper seen through it.
    const double edge = kPageSize / 2 - 1;
    cl::Paths painted; // all the icon paints, as its tile shows it
    for (const auto& e : elements)
        if (e.opacity >= 0.99) {
            if (e.fill)
                painted = boolean(cl::ctUnion, painted, fillPolygons(e));
            if (e.stroke)
                painted = boolean(cl::ctUnion, painted, strokePolygons(e, e.strokeWidth / 2));
        }
    auto regionsWithin = [&](const cl::Paths& lines) {
        // A neck narrower than a pixel does not join two regions: drawn, the lines close it.
        cl::Paths open = offsetBy(offsetBy(boolean(cl::ctDifference, box, lines), -kNeck / 2), kNeck / 2);
        std::vector<Piece> found = componentsOf(open, 0xffffffu);
        std::erase_if(found, [&](const Piece& region) {
            for (const auto& p : region.shape)
                for (const auto& ip : p) {
                    Point q = toPoint(ip);
                    if (std::abs(q.x) > edge || std::abs(q.y) > edge)
                        return true;
                }
            return region.shape.size() == 1 && region.area >= kSmallBit &&
                   areaOf(boolean(cl::ctIntersection, region.shape, painted)) < kPainted * region.area;
        });
        return found;
    };
    if (options.extra != Extra::None) {
        std::vector<Piece> regions = regionsWithin(boolean(cl::ctUnion, ink, added));
        if (regions.empty())
            throw std::runtime_error(icon.name + ": no region for the lines drawn in");
        const auto largest = std::max_element(regions.begin(), regions.end(),
                                              [](const Piece& x, const Piece& y) { return x.area < y.area; });
        cl::Paths extra = shineRing(largest->shape);
        if (extra.empty())
            throw std::runtime_error(icon.name + ": no room for the lines drawn in");
        added = boolean(cl::ctUnion, added, extra);
    }
    // The whole page can be coloured: a region too narrow for a child's stroke is filled in, and a black
    // mass wider than about two lines (a dark fill of the icon, lines run together, a region filled in) is
    // opened up, until neither is left.
    // Takes `cut` off the line art.
    auto takeOff = [&](const cl::Paths& cut) {
        for (auto& line : inkLines) {
            if (areaOf(boolean(cl::ctIntersection, line.shown, cut)) < 0.01)
                continue;
            line.shown = boolean(cl::ctDifference, line.shown, cut);
            line.path = LinePath{};
            line.path.filled = true;
            line.path.data = polygonData(line.shown, 1);
        }
        std::erase_if(inkLines, [](const InkLine& line) { return line.path.data.empty(); });
        ink = boolean(cl::ctDifference, ink, cut);
        added = boolean(cl::ctDifference, added, cut);
    };
    std::vector<Piece> regions;
    for (int round = 0;; ++round) {
        regions = regionsWithin(boolean(cl::ctUnion, ink, added));
        cl::Paths narrow;
        std::erase_if(regions, [&](const Piece& region) {
            if (!offsetBy(region.shape, -kStrokeRoom).empty())
                return false;
            narrow = boolean(cl::ctUnion, narrow, offsetBy(region.shape, kTouch));
            return true;
        });
        added = boolean(cl::ctUnion, added, narrow);
        const cl::Paths cut = massesOpened(boolean(cl::ctUnion, ink, added));
        if (cut.empty())
            break;
        if (round == kOpeningRounds)
            throw std::runtime_error(icon.name + ": black masses left after opening them up");
        takeOff(cut);
    }
    // The page's openings are taken off last, so that an area cut into pieces across its narrow places
    // (a penguin's wing) is one part again and is not filled in.
    if (!options.opening.subpaths.empty()) {
        IconElement opening;
        opening.path = options.opening;
        opening.path.transform(fit);
        opening.cap = "round";
        opening.join = "round";
        added = boolean(cl::ctDifference, added, strokePolygons(opening, kIconLineWidth * scale / 2));
        regions = regionsWithin(boolean(cl::ctUnion, ink, added));
    }
    // A bit the opening made of lines run together is one part with what a child reads it as part of: a
    // small one (a corner, a mast's tip) joins the neighbour it borders most, and two side by side (a
    // mass opened up in pieces) join each other; a black fill of the icon opened up (a beak) stays a part.
    // The line between two is taken off where it lies near them both and near nothing else, so no other
    // part and no paper runs into them.
    for (int round = 0; round < kJoiningRounds; ++round) {
        const cl::Paths lines = boolean(cl::ctUnion, ink, added);
        const cl::Paths open = boolean(cl::ctDifference, box, lines);
        std::vector<cl::Paths> reach(regions.size());
        std::vector<bool> ofLines(regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            reach[i] = offsetBy(regions[i].shape, kJoinReach);
            const cl::Paths& shape = regions[i].shape;
            ofLines[i] = areaOf(boolean(cl::ctIntersection, shape, coloured)) < regions[i].area / 2 &&
                         areaOf(boolean(cl::ctIntersection, shape, darkFills)) < regions[i].area / 2;
        }
        cl::Paths cut;
        auto join = [&](size_t a, size_t b) {
            const cl::Paths both = offsetBy(boolean(cl::ctUnion, regions[a].shape, regions[b].shape), kTouch);
            const cl::Paths others = offsetBy(boolean(cl::ctDifference, open, both), kJoinReach);
            cut = boolean(cl::ctUnion, cut,
                          boolean(cl::ctDifference, boolean(cl::ctIntersection, reach[a], reach[b]), others));
        };
        for (size_t i = 0; i < regions.size(); ++i) {
            if (!ofLines[i])
                continue;
            size_t most = i;
            double mostContact = kTouch * kTouch;
            for (size_t j = 0; j < regions.size(); ++j) {
                if (j == i)
                    continue;
                const double contact = areaOf(boolean(cl::ctIntersection, reach[i], regions[j].shape));
                if (contact > mostContact) {
                    most = j;
                    mostContact = contact;
                }
                if (j > i && ofLines[j] && contact > kTouch * kTouch)
                    join(i, j);
            }
            if (regions[i].area < kSmallBit && most != i)
                join(i, most);
        }
        cut = boolean(cl::ctIntersection, cut, lines);
        if (areaOf(cut) < kTouch * kTouch)
            break;
        takeOff(cut);
        regions = regionsWithin(boolean(cl::ctUnion, ink, added));
    }
    if (!added.empty()) {
        LinePath line;
        line.filled = true;
        line.data = polygonData(added, 1);
        art.lines.push_back(std::move(line));
    }
    for (auto& line : inkLines)
        art.lines.push_back(std::move(line.path));
    if (static_cast<int>(regions.size()) > options.maxParts)
        throw std::runtime_error(icon.name + ": " + std::to_string(regions.size()) +
                                 " regions, more than parts allowed");
    // Each region takes the colour of the icon's paint that covers most of it (for the tile).
    for (auto& region : regions) {
        double best = 0;
        for (const auto& piece : pieces) {
            double shared = areaOf(boolean(cl::ctIntersection, region.shape, piece.shape));
            if (shared > best) {
                best = shared;
                region.color = piece.color;
            }
        }
    }
    // Reading order: top to bottom, then left to right.
    std::stable_sort(regions.begin(), regions.end(), [](const Piece& a, const Piece& b) {
        double ay = std::round(a.centre.y / 20), by = std::round(b.centre.y / 20);
        return ay != by ? ay < by : a.centre.x < b.centre.x;
    });
    for (auto& region : regions) {
        // The mask reaches a little under the lines, so no light seam shows along them.
        cl::Paths shape = offsetBy(region.shape, kUnderLine);
        cl::CleanPolygons(shape, 0.2 * kScale);
        PagePart part;
        part.color = region.color;
        part.area = region.area;
        for (const auto& p : shape) {
            if (p.size() < 3)
                continue;
            std::vector<Point> contour;
            for (const auto& ip : p)
                contour.push_back(toPoint(ip));
            part.contours.push_back(std::move(contour));
        }
        art.parts.push_back(std::move(part));
    }
    return art;
}

namespace {

using nlohmann::json;

json lineJson(const LinePath& line) {
    json path{{"d", line.data}};
    if (line.filled)
        path["fill"] = "#000000";
    if (line.evenOdd)
        path["fillRule"] = "evenodd";
    if (line.stroked)
        path["stroke"] = {{"width", std::round(line.width * 100) / 100},
                          {"color", "#000000"},
                          {"cap", line.cap},
                          {"join", line.join},
                          {"miterLimit", line.miterLimit}};
    return path;
}

json elementJson(const IconElement& e) {
    json paths = json::array();
    // Fill and stroke in one path draw in that order, as SVG does.
    json path{{"d", e.path.toData(2)}};
    if (e.fill)
        path["fill"] = colorText(*e.fill);
    if (e.fill && e.evenOdd)
        path["fillRule"] = "evenodd";
    if (e.stroke)
        path["stroke"] = {{"width", std::round(e.strokeWidth * 100) / 100},
                          {"color", colorText(*e.stroke)},
                          {"cap", e.cap},
                          {"join", e.join},
                          {"miterLimit", e.miterLimit}};
    if (e.opacity < 1)
        path["opacity"] = std::round(e.opacity * 1000) / 1000;
    return path;
}

// Soft card colours for the tiles, one after another through the pages.
constexpr uint32_t kCardColours[] = {0xffd6e0, 0xffe8b8, 0xd8f3c8, 0xcdeafe,
                                     0xe6dcff, 0xffd9c2, 0xc9f2ec, 0xfff1a8};

} // namespace

void writePage(const PageArt& art, int number, nlohmann::json& pageSymbols, nlohmann::json& tileSymbols) {
    std::string name = "Vantrel_" + std::to_string(number);
    double half = kPageSize / 2;
    json children = json::array();
    children.push_back({{"name", "saveState"},
                        {"element",
                         {{"type", "clip"},
                          {"children",
                           {{{"element",
                              {{"type", "shape"},
                               {"paths",
                                {{{"d", std::string("M").append(formatNumber(-half, 0)) + " " +
                                            formatNumber(-half, 0) + "H" + formatNumber(half, 0) + "V" +
                                            formatNumber(half, 0) + "H" + formatNumber(-half, 0) + "Z"},
                                  {"fill", "#ffffff"}}}}}}}}}}}});
    for (size_t i = 0; i < art.parts.size(); ++i) {
        std::string region = name + "_region_" + std::to_string(i + 1);
        Path outline;
        for (const auto& contour : art.parts[i].contours) {
            auto sub = polyPath(contour, true);
            outline.subpaths.push_back(sub.subpaths.front());
        }
        pageSymbols[region] = {
            {"type", "clip"},
            {"children",
             {{{"element",
                {{"type", "shape"}, {"paths", {{{"d", outline.toData(1)}, {"fill", "#ffffff"}}}}}}}}}};
        // The part is masked by its own outline so that strokes added to it stay inside.
        children.push_back(
            {{"name", "part_" + std::to_string(i + 1)},
             {"element",
              {{"type", "clip"},
               {"mask", "outline"},
               {"children",
                {{{"symbol", region}, {"name", "area"}}, {{"symbol", region}, {"name", "outline"}}}}}}});
    }
    json lines = json::array();
    for (const auto& line : art.lines)
        lines.push_back(lineJson(line));
    children.push_back({{"name", "lines"}, {"element", {{"type", "shape"}, {"paths", lines}}}});
    pageSymbols[name] = {{"type", "clip"}, {"children", children}};

    // The tile: the picture in its own colours on a rounded card.
    uint32_t card = kCardColours[static_cast<size_t>(number - 1) % std::size(kCardColours)];
    json picture = json::array();
    for (const auto& e : art.elements)
        picture.push_back(elementJson(e));
    tileSymbols[name] = {
        {"type", "clip"},
        {"children",
         {{{"element",
            {{"type", "shape"},
             {"paths",
              {{{"d", rectPath(-150, -142, 300, 300, 48, 48).toData(2)}, {"fill", "#00000026"}},
               {{"d", rectPath(-150, -150, 300, 300, 48, 48).toData(2)}, {"fill", colorText(card)}},
               {{"d", rectPath(-134, -134, 268, 268, 36, 36).toData(2)}, {"fill", "#ffffff"}}}}}}},
          {{"element", {{"type", "shape"}, {"paths", picture}}}, {"scaleX", 0.44}, {"scaleY", 0.44}}}}};
}

} // namespace orvane::artwork::pages
