/*
 * Builds the painted faces, cards, icons and outlined text of the interface, together with the
 * colour arithmetic and seeded random numbers behind them. Faces, cards and icons are centred on
 * the origin with y growing downwards, and a caller moves them by a transform or a placement. The
 * icon functions return bare paths, in which a reversed subpath is a hole, and whiteIcon gives
 * such a path its paint. Functions that return several layers put the lowest one first, so a
 * caller stacks a face and its icon by appending with extend.
 */
#include "tools/artwork/symbols/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads the digit pairs at offsets 1, 3 and 5, so "#ff6b6b" gives 255, 107, 107. The leading # is
// required; an alpha pair after the colour is ignored.
void rgb(const std::string& hex, int out[3]) {
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<int>(std::strtol(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16));
    }
}

std::string hexOf(const double c[3]) {
    // Room for #, six digits and the terminator. Components must round to 0..255, since a larger
    // one would take more than two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c[0])),
                  static_cast<int>(std::lround(c[1])), static_cast<int>(std::lround(c[2])));
    return buf;
}

Point polar(double r, double degrees) {
    return {r * std::cos(degrees * kPi / 180), r * std::sin(degrees * kPi / 180)};
}

} // namespace

std::string tint(const std::string& hex, double t) {
    int c[3];
    rgb(hex, c);
    int ink[3];
    rgb(color::ink, ink);
    double out[3];
    for (int i = 0; i < 3; ++i) {
        // At t = 0.5, "#ff6b6b" gets 107 + (255 - 107) * 0.5 = 181 in green and blue, giving
        // "#ffb5b5". At t = -1 the result is the ink itself; beyond -1..1 the components can leave
        // the byte range.
        out[i] = t >= 0 ? c[i] + (255 - c[i]) * t : c[i] + (ink[i] - c[i]) * -t;
    }
    return hexOf(out);
}

std::string withAlpha(const std::string& hex, double alpha) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
    // Cutting at seven characters replaces an alpha pair already there. Alpha 0.5 rounds from
    // 127.5 to 128 and appends "80".
    return hex.substr(0, 7) + buf;
}

double Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly, so dividing by 2^53 can't round up
    // to 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

Json transparentBox(double w, double h) {
    return inlined(shape({fillPath(rect(-w / 2, -h / 2, w, h), Json(color::white))}), Place().alpha(0));
}

std::vector<Json> closeFace(double r) {
    std::vector<Json> face = roundFace(r, color::coral);
    extend(face, whiteIcon(crossIcon(r * 0.96), r / 15));
    return face;
}

void extend(std::vector<Json>& list, const std::vector<Json>& more) {
    // The two lists must be different vectors: insert may not take its range from the vector it
    // grows.
    list.insert(list.end(), more.begin(), more.end());
}

std::vector<Json> roundFace(double r, const std::string& base, double pressed) {
    // As pressed goes from 0 to 1, the shadow offset shrinks from 0.09 r to 0 while the face sinks
    // by 0.06 r. For r = 120 the shadow starts 10.8 below the rim, and a fully pressed face sits
    // 7.2 lower, right over its shadow.
    const double drop = r * 0.09 * (1 - pressed);
    const double shift = r * 0.06 * pressed;
    const std::string face = pressed > 0 ? tint(base, -0.12) : base;
    return {
        fillPath(circle(0, drop + shift, r), Json(color::ink), 0.22),
        fillPath(circle(0, shift, r), Json(tint(base, -0.28))),
        fillPath(circle(0, shift - r * 0.05, r * 0.88),
                 linear(0, shift - r, 0, shift + r, {{0, tint(face, 0.35)}, {1, face}})),
        fillPath(ellipse(0, shift - r * 0.5, r * 0.5, r * 0.22), Json(color::white), 0.35),
    };
}

std::vector<Json> card(double w, double h, double radius, const Json& fill, double border,
                       const std::string& borderColor) {
    // Taking the border off the radius too keeps the border equally wide round the corners, so
    // radius should be larger than border.
    return {
        fillPath(roundRect(-w / 2, -h / 2 + 10, w, h, radius), Json(color::ink), 0.18),
        fillPath(roundRect(-w / 2, -h / 2, w, h, radius), Json(borderColor)),
        fillPath(roundRect(-w / 2 + border, -h / 2 + border, w - 2 * border, h - 2 * border, radius - border),
                 fill),
    };
}

Path gearIcon(double s) {
    std::vector<Point> pts;
    const double outer = s * 0.5;
    const double inner = s * 0.36;
    for (int i = 0; i < 8; ++i) {
        const double a = i * 45.0;
        pts.push_back(polar(inner, a - 25));
        pts.push_back(polar(outer, a - 12));
        pts.push_back(polar(outer, a + 12));
        pts.push_back(polar(inner, a + 25));
    }
    Path p = roundPolygon(pts, s * 0.04);
    p.append(circle(0, 0, s * 0.15).reversed());
    return p;
}

Path houseIcon(double s) {
    Path p = roundPolygon({{0, -0.48 * s},
                           {0.52 * s, -0.02 * s},
                           {0.36 * s, -0.02 * s},
                           {0.36 * s, 0.44 * s},
                           {-0.36 * s, 0.44 * s},
                           {-0.36 * s, -0.02 * s},
                           {-0.52 * s, -0.02 * s}},
                          s * 0.06);
    p.append(roundRect(-0.11 * s, 0.1 * s, 0.22 * s, 0.34 * s, 0.07 * s).reversed());
    return p;
}

Path checkIcon(double s) {
    return roundPolygon({{-0.44 * s, -0.02 * s},
                         {-0.28 * s, -0.18 * s},
                         {-0.1 * s, 0.0},
                         {0.28 * s, -0.38 * s},
                         {0.44 * s, -0.22 * s},
                         {-0.1 * s, 0.32 * s}},
                        s * 0.05);
}

Path shieldIcon(double s) {
    Path p;
    p.moveTo(0, -0.5 * s)
        .cubicTo(0.18 * s, -0.38 * s, 0.34 * s, -0.36 * s, 0.44 * s, -0.36 * s)
        .lineTo(0.44 * s, 0.02 * s)
        .cubicTo(0.44 * s, 0.26 * s, 0.22 * s, 0.42 * s, 0, 0.52 * s)
        .cubicTo(-0.22 * s, 0.42 * s, -0.44 * s, 0.26 * s, -0.44 * s, 0.02 * s)
        .lineTo(-0.44 * s, -0.36 * s)
        .cubicTo(-0.34 * s, -0.36 * s, -0.18 * s, -0.38 * s, 0, -0.5 * s)
        .close();
    p.append(checkIcon(s * 0.5).transformed(Matrix::translation(0, 0.02 * s)).reversed());
    return p;
}

Path crossIcon(double s) {
    const double t = s * 0.11;
    const double l = s * 0.46;
    std::vector<Point> pts{{-t, -l}, {t, -l}, {t, -t}, {l, -t}, {l, t},   {t, t},
                           {t, l},   {-t, l}, {-t, t}, {-l, t}, {-l, -t}, {-t, -t}};
    // Drawn as an upright plus with arms 2 t wide, then turned into a cross. The rounding of 0.9 t
    // stays just under half the arm's width.
    return roundPolygon(pts, t * 0.9).transformed(Matrix::rotation(45));
}

Path playIcon(double s) {
    return roundPolygon({{-0.32 * s, -0.42 * s}, {0.46 * s, 0}, {-0.32 * s, 0.42 * s}}, s * 0.1);
}

Path noteIcon(double s) {
    Path p;
    p.append(ellipse(-0.24 * s, 0.3 * s, 0.17 * s, 0.13 * s));
    p.append(ellipse(0.26 * s, 0.2 * s, 0.17 * s, 0.13 * s));
    p.append(rect(-0.12 * s, -0.3 * s, 0.08 * s, 0.6 * s));
    p.append(rect(0.38 * s, -0.4 * s, 0.08 * s, 0.6 * s));
    p.append(roundPolygon(
        {{-0.12 * s, -0.3 * s}, {0.46 * s, -0.48 * s}, {0.46 * s, -0.3 * s}, {-0.12 * s, -0.12 * s}},
        0.02 * s));
    return p;
}

Path cameraIcon(double s) {
    Path p = roundRect(-0.5 * s, -0.28 * s, s, 0.66 * s, 0.12 * s);
    p.append(roundRect(-0.2 * s, -0.42 * s, 0.4 * s, 0.22 * s, 0.07 * s));
    // Subpaths nest by winding: the first circle cuts the lens out of the body, the smaller one
    // fills its middle again and the last cuts a small dot.
    p.append(circle(0, 0.05 * s, 0.23 * s).reversed());
    p.append(circle(0, 0.05 * s, 0.13 * s));
    p.append(circle(0.34 * s, -0.15 * s, 0.05 * s).reversed());
    return p;
}

Path envelopeIcon(double s) {
    Path p = roundRect(-0.5 * s, -0.34 * s, s, 0.68 * s, 0.09 * s);
    p.append(roundPolygon({{-0.42 * s, -0.28 * s},
                           {0, 0.04 * s},
                           {0.42 * s, -0.28 * s},
                           {0.42 * s, -0.16 * s},
                           {0, 0.16 * s},
                           {-0.42 * s, -0.16 * s}},
                          0.02 * s)
                 .reversed());
    return p;
}

Path lockIcon(double s) {
    Path p;
    p.moveTo(-0.27 * s, 0)
        .arc(0, -0.14 * s, 0.27 * s, 180, 360)
        .lineTo(0.27 * s, 0)
        .lineTo(0.16 * s, 0)
        .arc(0, -0.14 * s, 0.16 * s, 360, 180)
        .lineTo(-0.16 * s, 0)
        .close();
    p.append(roundRect(-0.38 * s, -0.06 * s, 0.76 * s, 0.56 * s, 0.1 * s));
    // Read from the right: the drop's centre goes to the origin, is turned by 180 degrees and goes
    // back, so the drop turns in place.
    p.append(drop(0, 0.2 * s, 0.07 * s)
                 .transformed(Matrix::translation(0, 0.2 * s) * Matrix::rotation(180) *
                              Matrix::translation(0, -0.2 * s))
                 .reversed());
    return p;
}

Path undoIcon(double s) {
    const double ro = 0.4 * s;
    const double ri = 0.22 * s;
    const double cy = 0.08 * s;
    Path p;
    // The sweep of 235 degrees goes out along the outer radius and back along the inner one. 420
    // is 60 degrees plus a full turn, which takes the arc over the top instead of the short way
    // back.
    p.arc(0, cy, ro, 185, 420).arc(0, cy, ri, 420, 185).close();
    const double rm = (ro + ri) / 2;
    const Point m{rm * std::cos(185 * kPi / 180), cy + rm * std::sin(185 * kPi / 180)};
    p.append(roundPolygon(
        {{m.x - 0.2 * s, m.y - 0.04 * s}, {m.x + 0.2 * s, m.y - 0.04 * s}, {m.x, m.y + 0.26 * s}}, 0.04 * s));
    return p;
}

Path binIcon(double s) {
    Path p = roundRect(-0.44 * s, -0.38 * s, 0.88 * s, 0.13 * s, 0.05 * s);
    p.append(roundRect(-0.13 * s, -0.48 * s, 0.26 * s, 0.14 * s, 0.05 * s));
    p.append(roundPolygon(
        {{-0.36 * s, -0.2 * s}, {0.36 * s, -0.2 * s}, {0.29 * s, 0.5 * s}, {-0.29 * s, 0.5 * s}}, 0.06 * s));
    for (int i = -1; i <= 1; ++i) {
        p.append(roundRect(i * 0.17 * s - 0.035 * s, -0.08 * s, 0.07 * s, 0.46 * s, 0.035 * s).reversed());
    }
    return p;
}

Path photoIcon(double s) {
    Path p = roundRect(-0.5 * s, -0.4 * s, s, 0.8 * s, 0.1 * s);
    // The reversed inner rectangle opens the frame, and the hills and sun added after it fill
    // parts of that opening again.
    p.append(roundRect(-0.42 * s, -0.32 * s, 0.84 * s, 0.64 * s, 0.05 * s).reversed());
    p.append(roundPolygon({{-0.36 * s, 0.26 * s},
                           {-0.1 * s, -0.06 * s},
                           {0.06 * s, 0.12 * s},
                           {0.16 * s, 0.02 * s},
                           {0.36 * s, 0.26 * s}},
                          0.03 * s));
    p.append(circle(0.2 * s, -0.14 * s, 0.08 * s));
    return p;
}

std::vector<Json> whiteIcon(const Path& icon, double edge) {
    // A stroke lies half on each side of the outline, so twice the edge leaves `edge` units
    // showing once the white fill covers the inner half.
    return {strokePath(icon, {edge * 2, color::ink}, Json(color::ink), 0.25),
            fillPath(icon, Json(color::white))};
}

std::vector<Json> outlinedText(const std::string& text, double size, double cx, double cy, const Json& face,
                               const std::string& edge, double edgeWidth) {
    const Path outline = textOutline(text, "Comfortaa", size, cx, cy).first;
    return {strokePath(outline.transformed(Matrix::translation(0, edgeWidth * 0.6)),
                       {edgeWidth * 2, color::ink}, Json(color::ink), 0.25),
            strokePath(outline, {edgeWidth * 2, edge}, Json(edge)), fillPath(outline, face)};
}

} // namespace orvane::artwork
