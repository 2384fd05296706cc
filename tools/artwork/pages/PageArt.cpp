#include "tools/artwork/pages/PageArt.h"

#include <clipper.hpp>

#include <algorithm>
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
// Masks reach this far under a black line, so no light seam shows along it.
constexpr double kUnderLine = 1.5;
// Neighbouring parts overlap by this much, so no seam shows between two painted parts.
constexpr double kOverlap = 0.8;

cl::IntPoint toInt(Point p)
{
    return {static_cast<cl::cInt>(std::llround(p.x * kScale)), static_cast<cl::cInt>(std::llround(p.y * kScale))};
}

Point toPoint(const cl::IntPoint& p)
{
    return {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale};
}

double areaOf(const cl::Paths& paths)
{
    double sum = 0;
    for (const auto& p : paths)
        sum += cl::Area(p);
    return std::abs(sum) / (kScale * kScale);
}

cl::Paths boolean(cl::ClipType type, const cl::Paths& a, const cl::Paths& b)
{
    cl::Clipper clipper;
    clipper.AddPaths(a, cl::ptSubject, true);
    clipper.AddPaths(b, cl::ptClip, true);
    cl::Paths out;
    clipper.Execute(type, out, cl::pftNonZero, cl::pftNonZero);
    return out;
}

cl::Paths fillPolygons(const IconElement& e)
{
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

cl::Paths strokePolygons(const IconElement& e, double halfWidth)
{
    if (halfWidth <= 0)
        return {};
    cl::ClipperOffset offset(e.miterLimit, 0.25 * kScale);
    cl::JoinType join = e.join == "round" ? cl::jtRound : e.join == "bevel" ? cl::jtSquare : cl::jtMiter;
    cl::EndType open = e.cap == "round" ? cl::etOpenRound : e.cap == "square" ? cl::etOpenSquare : cl::etOpenButt;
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

cl::Paths offsetBy(const cl::Paths& paths, double delta)
{
    cl::ClipperOffset offset(2, 0.25 * kScale);
    offset.AddPaths(paths, cl::jtRound, cl::etClosedPolygon);
    cl::Paths out;
    offset.Execute(out, delta * kScale);
    return out;
}

std::string polygonData(const cl::Paths& paths, int decimals)
{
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

bool isBlack(const std::optional<uint32_t>& color)
{
    return color && *color == 0x000000u;
}

struct Piece {
    uint32_t color;
    cl::Paths shape;
    double area;
    Point centre;
};

Point centreOf(const cl::Paths& shape)
{
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& p : shape)
        for (const auto& ip : p) {
            Point q = toPoint(ip);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Each outer contour with its own holes is one piece; islands inside holes are pieces of their own.
void collectPieces(const cl::PolyNode& node, uint32_t color, std::vector<Piece>& out)
{
    for (const cl::PolyNode* outer : node.Childs) {
        cl::Paths shape{outer->Contour};
        for (const cl::PolyNode* hole : outer->Childs) {
            shape.push_back(hole->Contour);
            collectPieces(*hole, color, out);
        }
        out.push_back({color, shape, areaOf(shape), centreOf(shape)});
    }
}

} // namespace

PageArt makePageArt(const Icon& icon, const RegionOptions& options)
{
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
    cl::Paths above;         // everything painted above, black lines slightly narrowed
    cl::Paths colourAbove;   // coloured paint above
    std::vector<std::vector<cl::Paths>> visible(n);
    std::vector<cl::Paths> colourAboveAt(n);
    for (size_t k = n; k-- > 0;) {
        const auto& e = elements[k];
        colourAboveAt[k] = colourAbove;
        bool opaque = e.opacity >= 0.99;
        // An element's stroke lies above its own fill.
        if (e.stroke && opaque) {
            if (isBlack(e.stroke)) {
                above = boolean(cl::ctUnion, above, strokePolygons(e, e.strokeWidth / 2 - kUnderLine));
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

    // Same colour, one region; then split into connected pieces, dropping slivers.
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
        cl::Clipper clipper;
        clipper.AddPaths(byColour[c], cl::ptSubject, true);
        cl::PolyTree tree;
        clipper.Execute(cl::ctUnion, tree, cl::pftNonZero, cl::pftNonZero);
        std::vector<Piece> found;
        collectPieces(tree, colours[c], found);
        for (auto& piece : found) {
            double solid = areaOf(offsetBy(offsetBy(piece.shape, -options.sliverRadius), options.sliverRadius));
            if (solid >= options.minPartArea)
                pieces.push_back(std::move(piece));
        }
    }

    // Too many pieces: fold the smallest into the nearest piece of its colour.
    while (static_cast<int>(pieces.size()) > options.maxParts) {
        std::vector<size_t> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].area < pieces[b].area; });
        bool merged = false;
        for (size_t small : order) {
            size_t best = pieces.size();
            double bestDistance = inf;
            for (size_t j = 0; j < pieces.size(); ++j) {
                if (j == small || pieces[j].color != pieces[small].color)
                    continue;
                double d = std::hypot(pieces[j].centre.x - pieces[small].centre.x, pieces[j].centre.y - pieces[small].centre.y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = j;
                }
            }
            if (best == pieces.size())
                continue;
            auto& into = pieces[best];
            into.shape.insert(into.shape.end(), pieces[small].shape.begin(), pieces[small].shape.end());
            into.area += pieces[small].area;
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(small));
            merged = true;
            break;
        }
        if (!merged)
            throw std::runtime_error(icon.name + ": more colours than parts allowed");
    }
    // Reading order: top to bottom, then left to right.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        double ay = std::round(a.centre.y / 20), by = std::round(b.centre.y / 20);
        return ay != by ? ay < by : a.centre.x < b.centre.x;
    });
    for (auto& piece : pieces) {
        piece.shape = offsetBy(piece.shape, kOverlap);
        cl::CleanPolygons(piece.shape, 0.2 * kScale);
        PagePart part;
        part.color = piece.color;
        part.area = piece.area;
        for (const auto& p : piece.shape) {
            if (p.size() < 3)
                continue;
            std::vector<Point> contour;
            for (const auto& ip : p)
                contour.push_back(toPoint(ip));
            part.contours.push_back(std::move(contour));
        }
        art.parts.push_back(std::move(part));
    }

    // Black line art, in painter's order; where colour lies above it, only what shows is kept.
    for (size_t k = 0; k < n; ++k) {
        const auto& e = elements[k];
        if (e.opacity < 0.99)
            continue;
        if (isBlack(e.fill)) {
            LinePath line;
            line.filled = true;
            cl::Paths shape = fillPolygons(e);
            if (areaOf(boolean(cl::ctIntersection, shape, colourAboveAt[k])) < 1) {
                line.data = e.path.toData(2);
                line.evenOdd = e.evenOdd;
            } else {
                line.data = polygonData(boolean(cl::ctDifference, shape, colourAboveAt[k]), 1);
            }
            if (!line.data.empty())
                art.lines.push_back(std::move(line));
        }
        if (isBlack(e.stroke)) {
            LinePath line;
            cl::Paths shape = strokePolygons(e, e.strokeWidth / 2);
            if (areaOf(boolean(cl::ctIntersection, shape, colourAboveAt[k])) < 1) {
                line.stroked = true;
                line.data = e.path.toData(2);
                line.width = e.strokeWidth;
                line.cap = e.cap;
                line.join = e.join;
                line.miterLimit = e.miterLimit;
            } else {
                line.filled = true;
                line.data = polygonData(boolean(cl::ctDifference, shape, colourAboveAt[k]), 1);
            }
            if (!line.data.empty())
                art.lines.push_back(std::move(line));
        }
    }
    return art;
}

namespace {

using nlohmann::json;

json lineJson(const LinePath& line)
{
    json path{{"d", line.data}};
    if (line.filled)
        path["fill"] = "#000000";
    if (line.evenOdd)
        path["fillRule"] = "evenodd";
    if (line.stroked)
        path["stroke"] = {{"width", std::round(line.width * 100) / 100}, {"color", "#000000"}, {"cap", line.cap},
                          {"join", line.join}, {"miterLimit", line.miterLimit}};
    return path;
}

json elementJson(const IconElement& e)
{
    json paths = json::array();
    // Fill and stroke in one path draw in that order, as SVG does.
    json path{{"d", e.path.toData(2)}};
    if (e.fill)
        path["fill"] = colorText(*e.fill);
    if (e.fill && e.evenOdd)
        path["fillRule"] = "evenodd";
    if (e.stroke)
        path["stroke"] = {{"width", std::round(e.strokeWidth * 100) / 100}, {"color", colorText(*e.stroke)}, {"cap", e.cap},
                          {"join", e.join}, {"miterLimit", e.miterLimit}};
    if (e.opacity < 1)
        path["opacity"] = std::round(e.opacity * 1000) / 1000;
    return path;
}

// Soft card colours for the tiles, one after another through the pages.
constexpr uint32_t kCardColours[] = {0xffd6e0, 0xffe8b8, 0xd8f3c8, 0xcdeafe, 0xe6dcff, 0xffd9c2, 0xc9f2ec, 0xfff1a8};

} // namespace

void writePage(const PageArt& art, int number, nlohmann::json& pageSymbols, nlohmann::json& tileSymbols)
{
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
                                {{{"d", "M" + formatNumber(-half, 0) + " " + formatNumber(-half, 0) + "H" + formatNumber(half, 0) +
                                            "V" + formatNumber(half, 0) + "H" + formatNumber(-half, 0) + "Z"},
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
            {"children", {{{"element", {{"type", "shape"}, {"paths", {{{"d", outline.toData(1)}, {"fill", "#ffffff"}}}}}}}}}};
        // The part is masked by its own outline so that strokes added to it stay inside.
        children.push_back({{"name", "part_" + std::to_string(i + 1)},
                            {"element",
                             {{"type", "clip"},
                              {"mask", "outline"},
                              {"children", {{{"symbol", region}, {"name", "area"}}, {{"symbol", region}, {"name", "outline"}}}}}}});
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
