/*
 * Reads SVG path data, transform lists and simple shapes into one form, a Path whose segments are
 * cubics, and writes that form back or flattens it to points. Parsing runs in one pass: Scanner
 * hands out commands, numbers and arc flags, and the parser turns them into absolute segments
 * while it tracks the current point, the subpath's start and the last control point. Quadratics
 * and arcs become cubics. Straight segments carry control points too, so a transform can treat
 * each segment alike, while the straight flag lets the writer and the flattener take the short
 * way.
 */
#include "tools/artwork/pages/PathData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace orvane::artwork::pages {

// Mapping the control points along with the ends is enough, because an affine map of a cubic is
// the cubic of the mapped points. The control points of a straight segment stay at its thirds for
// the same reason.
void Path::transform(const Matrix& m) {
    for (auto& sub : subpaths) {
        sub.start = m.map(sub.start);
        for (auto& seg : sub.segments) {
            seg.c1 = m.map(seg.c1);
            seg.c2 = m.map(seg.c2);
            seg.to = m.map(seg.to);
        }
    }
}

// The box holds the control points, not the exact curve, so it can be larger than the drawing but
// does not cut it off. A path without subpaths gives an inverted box, with infinity as minimum and
// minus infinity as maximum, which callers must expect.
std::array<double, 4> Path::bounds() const {
    double inf = std::numeric_limits<double>::infinity();
    std::array<double, 4> box{inf, inf, -inf, -inf};
    auto add = [&box](Point p) {
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    };
    for (const auto& sub : subpaths) {
        add(sub.start);
        for (const auto& seg : sub.segments) {
            if (!seg.straight) {
                add(seg.c1);
                add(seg.c2);
            }
            add(seg.to);
        }
    }
    return box;
}

// Writes absolute commands only, with as few separators as the syntax allows: a move to (10, -5)
// and a line to (3, 4) become "M10-5L3 4".
std::string Path::toData(int decimals) const {
    std::string out;
    auto num = [&](double v) {
        std::string text = formatNumber(v, decimals);
        // A minus sign separates numbers by itself.
        if (!out.empty() && text[0] != '-' &&
            (std::isdigit(static_cast<unsigned char>(out.back())) || out.back() == '.'))
            out += ' ';
        out += text;
    };
    auto point = [&](Point p) {
        num(p.x);
        num(p.y);
    };
    for (const auto& sub : subpaths) {
        out += 'M';
        point(sub.start);
        // Each subpath starts afresh, so its first segment writes its letter. After that a letter
        // is left out while the command stays the same, as in "L5 0 5 5".
        char last = 'M';
        for (const auto& seg : sub.segments) {
            char command = seg.straight ? 'L' : 'C';
            if (command != last)
                out += command;
            last = command;
            if (!seg.straight) {
                point(seg.c1);
                point(seg.c2);
            }
            point(seg.to);
        }
        if (sub.closed)
            out += 'Z';
    }
    return out;
}

namespace {

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// Gives one polyline for each subpath, in order. The closed flag is not carried over and the start
// point is not repeated at the end, so the caller has to close the outline itself. The tolerance
// must be above zero.
std::vector<std::vector<Point>> Path::flatten(double tolerance) const {
    std::vector<std::vector<Point>> out;
    for (const auto& sub : subpaths) {
        std::vector<Point> line{sub.start};
        Point from = sub.start;
        for (const auto& seg : sub.segments) {
            if (seg.straight) {
                line.push_back(seg.to);
            } else {
                double length = distance(from, seg.c1) + distance(seg.c1, seg.c2) + distance(seg.c2, seg.to);
                // The tolerance is the wanted length of a step, not the distance from the true
                // curve. The control polygon is at least as long as the curve, so steps come out
                // no longer on average: length 10 at tolerance 0.5 gives 20 steps. Tiny curves
                // still get 2, and huge ones stop at 64.
                int steps = std::clamp(static_cast<int>(std::ceil(length / tolerance)), 2, 64);
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps;
                    // De Casteljau's construction: three rounds of interpolation at the same t
                    // give the point on the cubic.
                    Point ab = lerp(from, seg.c1, t), bc = lerp(seg.c1, seg.c2, t),
                          cd = lerp(seg.c2, seg.to, t);
                    line.push_back(lerp(lerp(ab, bc, t), lerp(bc, cd, t), t));
                }
            }
            from = seg.to;
        }
        out.push_back(std::move(line));
    }
    return out;
}

namespace {

// A forward cursor over text it does not own, so the text must outlive it. Both the path parser
// and the transform parser read through it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void skipSeparators() {
        while (m_pos < m_text.size() &&
               (std::isspace(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == ','))
            ++m_pos;
    }
    // Separators are skipped first, so trailing spaces or commas count as the end and do not start
    // another round of the caller's loop.
    bool atEnd() {
        skipSeparators();
        return m_pos >= m_text.size();
    }
    // Looks at one character without consuming it. The path parser uses the answer to tell a new
    // command letter from further arguments of the command before.
    bool nextIsNumber() {
        skipSeparators();
        if (m_pos >= m_text.size())
            return false;
        char c = m_text[m_pos];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Reads without a bounds check, so the caller must have seen atEnd() return false.
    char command() {
        skipSeparators();
        return m_text[m_pos++];
    }
    // Takes the longest run that forms a number and stops without needing a separator: "10-5"
    // reads as 10 and -5, and "1.5.5" as 1.5 and .5, since a second dot ends the number.
    double number() {
        skipSeparators();
        size_t start = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+'))
            ++m_pos;
        bool dot = false;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++m_pos;
            } else if (c == '.' && !dot) {
                dot = true;
                ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            // An exponent counts only if a digit follows. Otherwise the position goes back to the
            // letter, which is left for the next read.
            size_t save = m_pos++;
            if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+'))
                ++m_pos;
            if (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
                while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                    ++m_pos;
            } else {
                m_pos = save;
            }
        }
        if (m_pos == start)
            throw std::runtime_error("path data: number expected at " + std::to_string(start));
        // strtod needs a terminated string, which a view into the middle of the text does not
        // give, hence the copy.
        return std::strtod(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr);
    }
    // Arc flags are single digits that need no separator ("a1 1 0 00.5.5").
    bool flag() {
        skipSeparators();
        if (m_pos < m_text.size() && (m_text[m_pos] == '0' || m_text[m_pos] == '1'))
            return m_text[m_pos++] == '1';
        throw std::runtime_error("path data: arc flag expected");
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// Appends the cubics of an SVG elliptical arc (endpoint form, SVG 1.1 appendix F.6).
void appendArc(Subpath& sub, Point from, double rx, double ry, double angle, bool large, bool sweep,
               Point to) {
    // An arc that ends where it starts draws nothing in SVG, and its centre could not be
    // determined below.
    if (distance(from, to) < 1e-12)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A zero radius makes the arc a straight line, as SVG demands, and keeps the divisions by rx
    // and ry below valid.
    if (rx < 1e-12 || ry < 1e-12) {
        sub.segments.push_back({lerp(from, to, 1.0 / 3), lerp(from, to, 2.0 / 3), to, true});
        return;
    }
    double phi = angle * std::numbers::pi / 180;
    double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes. There the two ends lie at (x1, y1) and
    // (-x1, -y1), which keeps the centre formula short.
    double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    // Above 1 the ellipse is too small to reach both ends, and both radii grow by the same factor
    // until it just does. With radii 1 and ends 4 apart, lambda is 4 and the radii become 2.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Two ellipses pass through both ends, and the sign picks the centre that suits the two flags.
    // The max catches a slightly negative quotient from rounding when the radii only just reach.
    double coef = std::sqrt(std::max(0.0, num / den)) * (large == sweep ? -1 : 1);
    double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2;
    double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2;
    auto vectorAngle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double theta1 = vectorAngle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    // atan2 gives the shorter way round, between minus and plus half a turn. The sweep flag fixes
    // the direction, so a result with the wrong sign is moved by a full turn: -90 degrees with
    // sweep set becomes 270.
    double delta = vectorAngle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    // One cubic for each quarter turn at most. The small subtraction stops rounding noise from
    // splitting an exact quarter in two, so 90 degrees gives one piece and 270 gives three.
    int pieces = static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9));
    pieces = std::max(pieces, 1);
    double step = delta / pieces;
    // Length of the control handles on a unit circle for this step; a quarter turn gives about
    // 0.5523.
    double k = 4.0 / 3 * std::tan(step / 4);
    // Takes a point on the unit circle plus an offset along its tangent, stretches it by the
    // radii, turns it and moves it to the centre.
    auto at = [&](double t, double ox, double oy) {
        double px = rx * (std::cos(t) + ox), py = ry * (std::sin(t) + oy);
        return Point{cosPhi * px - sinPhi * py + cx, sinPhi * px + cosPhi * py + cy};
    };
    double t = theta1;
    for (int i = 0; i < pieces; ++i) {
        double t2 = t + step;
        Point c1 = at(t, -k * std::sin(t), k * std::cos(t));
        Point c2 = at(t2, k * std::sin(t2), -k * std::cos(t2));
        // The last piece ends on the given point itself, not on a computed one, so rounding leaves
        // no gap before the next segment.
        Point end = i == pieces - 1 ? to : at(t2, 0, 0);
        sub.segments.push_back({c1, c2, end, false});
        t = t2;
    }
}

} // namespace

// Each round of the loop handles one command with one set of arguments. Malformed input throws
// std::runtime_error, and no partial path is returned.
Path parsePathData(std::string_view data) {
    Path path;
    Scanner in(data);
    // lastControl means something only while the previous command was of the matching curve
    // family, which S and T check through `previous` before using it.
    Point current, subStart, lastControl;
    char previous = 0;
    char command = 0;
    auto line = [&](Point to) {
        path.subpaths.back().segments.push_back(
            {lerp(current, to, 1.0 / 3), lerp(current, to, 2.0 / 3), to, true});
        current = to;
    };
    while (!in.atEnd()) {
        // A number in place of a letter repeats the last command, so "L1 1 2 2" draws two lines.
        if (!in.nextIsNumber()) {
            command = in.command();
        } else if (command == 0) {
            throw std::runtime_error("path data: starts with a number");
        }
        bool relative = std::islower(static_cast<unsigned char>(command));
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // Stays fixed for the whole command, so all points of a relative curve are measured from
        // where the curve starts, not from each other.
        Point base = relative ? current : Point{0, 0};
        auto readPoint = [&]() {
            double x = in.number();
            double y = in.number();
            return Point{base.x + x, base.y + y};
        };
        if (upper != 'M' && upper != 'Z' && path.subpaths.empty())
            throw std::runtime_error("path data: drawing before a move");
        // A drawing command after Z starts a new subpath at the last start point.
        if (upper != 'M' && upper != 'Z' && path.subpaths.back().closed) {
            path.subpaths.push_back({subStart, {}, false});
            current = subStart;
        }
        switch (upper) {
        case 'M': {
            Point to = readPoint();
            path.subpaths.push_back({to, {}, false});
            current = subStart = to;
            // Further pairs are line-tos.
            command = relative ? 'l' : 'L';
            break;
        }
        case 'L':
            line(readPoint());
            break;
        case 'H': {
            double x = in.number();
            line({relative ? current.x + x : x, current.y});
            break;
        }
        case 'V': {
            double y = in.number();
            line({current.x, relative ? current.y + y : y});
            break;
        }
        case 'C': {
            Point c1 = readPoint(), c2 = readPoint(), to = readPoint();
            path.subpaths.back().segments.push_back({c1, c2, to, false});
            lastControl = c2;
            current = to;
            break;
        }
        case 'S': {
            // The first control point mirrors the last one about the current point: at (10, 0)
            // after a control point at (8, 3) it is (12, -3). After any other command it falls on
            // the current point.
            Point c1 = (previous == 'C' || previous == 'S')
                           ? Point{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                           : current;
            Point c2 = readPoint(), to = readPoint();
            path.subpaths.back().segments.push_back({c1, c2, to, false});
            lastControl = c2;
            current = to;
            break;
        }
        case 'Q':
        case 'T': {
            Point q;
            if (upper == 'Q')
                q = readPoint();
            else
                q = (previous == 'Q' || previous == 'T')
                        ? Point{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                        : current;
            Point to = readPoint();
            // Raises the quadratic to an equal cubic, whose control points lie two thirds of the
            // way from each end to q.
            path.subpaths.back().segments.push_back(
                {lerp(current, q, 2.0 / 3), lerp(to, q, 2.0 / 3), to, false});
            // Keeps the quadratic's own control point, not one of the cubic's, because a following
            // T has to mirror that one.
            lastControl = q;
            current = to;
            break;
        }
        case 'A': {
            double rx = in.number(), ry = in.number(), angle = in.number();
            bool large = in.flag(), sweep = in.flag();
            Point to = readPoint();
            appendArc(path.subpaths.back(), current, rx, ry, angle, large, sweep, to);
            current = to;
            break;
        }
        case 'Z':
            if (!path.subpaths.empty())
                path.subpaths.back().closed = true;
            // The pen returns to the start, so a relative move after Z is measured from there.
            current = subStart;
            break;
        default:
            throw std::runtime_error(std::string("path data: unknown command ") + command);
        }
        previous = upper;
    }
    return path;
}

// Multiplies the functions in the order written, so the last one acts on a point first:
// "translate(10) scale(2)" takes x = 1 to 12. Text without a parenthesis gives the default Matrix.
Matrix parseTransform(std::string_view text) {
    Matrix result;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('(', pos);
        if (open == std::string_view::npos)
            break;
        size_t close = text.find(')', open);
        if (close == std::string_view::npos)
            throw std::runtime_error("transform: missing ')'");
        std::string name;
        // Only letters are kept, which drops the spaces and commas between one function and the
        // next.
        for (size_t i = pos; i < open; ++i)
            if (std::isalpha(static_cast<unsigned char>(text[i])))
                name += text[i];
        Scanner in(text.substr(open + 1, close - open - 1));
        std::vector<double> args;
        while (!in.atEnd())
            args.push_back(in.number());
        // Supplies arguments that may be left out: "scale(2)" scales y by 2 as well, and
        // "rotate(90)" turns about the origin.
        auto arg = [&](size_t i, double fallback) { return i < args.size() ? args[i] : fallback; };
        Matrix m;
        if (name == "matrix" && args.size() == 6) {
            m = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate") {
            m = Matrix::translation(arg(0, 0), arg(1, 0));
        } else if (name == "scale") {
            m = Matrix::scaling(arg(0, 1), arg(1, arg(0, 1)));
        } else if (name == "rotate") {
            double cx = arg(1, 0), cy = arg(2, 0);
            m = Matrix::translation(cx, cy) * Matrix::rotation(arg(0, 0)) * Matrix::translation(-cx, -cy);
        } else if (name == "skewX") {
            m.c = std::tan(arg(0, 0) * std::numbers::pi / 180);
        } else if (name == "skewY") {
            m.b = std::tan(arg(0, 0) * std::numbers::pi / 180);
        } else {
            throw std::runtime_error("transform: unsupported " + name);
        }
        result = result * m;
        pos = close + 1;
    }
    return result;
}

// Four quarter curves from the rightmost point through (cx, cy + ry), closed. The factor k is the
// handle length for a quarter turn, as in appendArc.
Path ellipsePath(double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498307936;
    Path path;
    Subpath sub{{cx + rx, cy}, {}, true};
    sub.segments.push_back({{cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry}, false});
    sub.segments.push_back({{cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy}, false});
    sub.segments.push_back({{cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry}, false});
    sub.segments.push_back({{cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}, false});
    path.subpaths.push_back(std::move(sub));
    return path;
}

// Radii are cut to half the side, so a width of 10 turns rx = 8 into 5. If either radius is zero
// the corners are square, so a caller that wants round ones must pass both.
Path rectPath(double x, double y, double w, double h, double rx, double ry) {
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx <= 0 || ry <= 0)
        return polyPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    constexpr double k = 0.5522847498307936;
    Path path;
    Subpath sub{{x + rx, y}, {}, true};
    auto line = [&sub](Point from, Point to) {
        sub.segments.push_back({lerp(from, to, 1.0 / 3), lerp(from, to, 2.0 / 3), to, true});
    };
    auto curve = [&sub](Point c1, Point c2, Point to) { sub.segments.push_back({c1, c2, to, false}); };
    line({x + rx, y}, {x + w - rx, y});
    curve({x + w - rx + k * rx, y}, {x + w, y + ry - k * ry}, {x + w, y + ry});
    line({x + w, y + ry}, {x + w, y + h - ry});
    curve({x + w, y + h - ry + k * ry}, {x + w - rx + k * rx, y + h}, {x + w - rx, y + h});
    line({x + w - rx, y + h}, {x + rx, y + h});
    curve({x + rx - k * rx, y + h}, {x, y + h - ry + k * ry}, {x, y + h - ry});
    line({x, y + h - ry}, {x, y + ry});
    curve({x, y + ry - k * ry}, {x + rx - k * rx, y}, {x + rx, y});
    path.subpaths.push_back(std::move(sub));
    return path;
}

// The edge back to the first point comes from the closed flag alone, so callers need not repeat
// that point. No points give an empty path, and a single point a subpath without segments.
Path polyPath(const std::vector<Point>& points, bool closed) {
    Path path;
    if (points.empty())
        return path;
    Subpath sub{points.front(), {}, closed};
    for (size_t i = 1; i < points.size(); ++i)
        sub.segments.push_back({lerp(points[i - 1], points[i], 1.0 / 3),
                                lerp(points[i - 1], points[i], 2.0 / 3), points[i], true});
    path.subpaths.push_back(std::move(sub));
    return path;
}

} // namespace orvane::artwork::pages
