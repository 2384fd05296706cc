// The maker's four promoted apps: their names, files and pictures; and the animation helpers.
#include "tools/artwork/symbols/Art.h"
#include "tools/artwork/symbols/Library.h"

#include <array>
#include <cmath>

namespace orvane::artwork {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TextureKind>& textureKinds() {
    static const std::vector<TextureKind> kinds{
        {"glitter_", 66}, {"pattern_glitter_", 91}, {"shape_glitter_", 42}};
    return kinds;
}

// The rows run in the same order as the pictures in promoArt, which counts from 0: row 0 goes with
// the cat, row 1 with the rocket, row 2 with the puzzle piece and row 3 with the flower and note.
// Moving a row means renumbering the cases there.
const std::vector<PromoApp>& promoApps() {
    static const std::vector<PromoApp> apps{
        {"MoreApp_1", "Animal Pals", "MoreAppClip_1.json", "#ffd59e", color::coral},
        {"MoreApp_2", "Rocket Doodles", "MoreAppClip_2.json", "#b7a2ff", color::orange},
        {"MoreApp_3", "Puzzle Pals", "MoreAppClip_3.json", "#7ee0b8", color::leaf},
        {"MoreApp_4", "Melody Garden", "MoreAppClip_4.json", "#9fdcff", color::pink},
    };
    return apps;
}

// Calls `frame` with the frame number from 0 and the progress from 0 to 1, both ends included: 5
// frames get 0, 0.25, 0.5, 0.75 and 1. A single frame gets progress 0, which avoids dividing by
// zero, and n of 0 or less gives an empty timeline. A motion whose poses at 0 and 1 are equal
// shows that pose on both the first and the last frame.
std::vector<Frame> animate(int n, const std::function<std::vector<Json>(int, double)>& frame) {
    std::vector<Frame> frames;
    for (int f = 0; f < n; ++f) {
        frames.push_back({frame(f, n > 1 ? static_cast<double>(f) / (n - 1) : 0.0), {}, false});
    }
    return frames;
}

// Starts at 0 and ends at 1 but overshoots on the way, peaking at about 1.1 near t = 0.58 before
// it settles. Anything scaled or moved by it needs room for that extra tenth. Times outside 0 to 1
// hold the end values.
double easeOutBack(double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double c1 = 1.70158;
    const double c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}

double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

namespace {

// Centred near the origin, with all measures as fractions of `s`. The two knobs are whole circles
// centred on the top and right edges of the body, so half of each lies inside it. The parts go
// from back to front, starting with the shadow.
std::vector<Json> puzzle(double s) {
    Path piece = roundRect(-0.34 * s, -0.3 * s, 0.68 * s, 0.66 * s, 0.08 * s);
    piece.append(circle(0, -0.3 * s, 0.13 * s));
    piece.append(circle(0.34 * s, 0.03 * s, 0.13 * s));
    const Path& face = piece;
    Path smile;
    // y grows downwards, so angles from 20 to 160 run through the lowest point of the circle and
    // the mouth curves up at its ends.
    smile.arc(0, 0.08 * s, 0.14 * s, 20, 160);
    return {fillPath(face.transformed(Matrix::translation(0, 0.03 * s)), Json(color::ink), 0.2),
            strokePath(face, {0.05 * s, tint(color::leaf, -0.3)}, Json(color::leaf)),
            fillPath(face, Json(color::leaf)),
            fillPath(circle(-0.11 * s, -0.04 * s, 0.05 * s), Json(color::ink)),
            fillPath(circle(0.11 * s, -0.04 * s, 0.05 * s), Json(color::ink)),
            fillPath(circle(-0.09 * s, -0.06 * s, 0.018 * s), Json(color::white)),
            fillPath(circle(0.13 * s, -0.06 * s, 0.018 * s), Json(color::white)),
            strokePath(smile, {0.035 * s, color::ink}),
            fillPath(circle(-0.21 * s, 0.08 * s, 0.05 * s), Json(color::pink), 0.7),
            fillPath(circle(0.21 * s, 0.08 * s, 0.05 * s), Json(color::pink), 0.7)};
}

std::vector<Json> flower(double s) {
    std::vector<Json> out;
    Path stem = capsule(0, 0.05 * s, 0.02 * s, 0.48 * s, 0.035 * s);
    out.push_back(fillPath(stem, Json(tint(color::leaf, -0.2))));
    Path leaf;
    leaf.moveTo(0.02 * s, 0.36 * s)
        .cubicTo(0.12 * s, 0.22 * s, 0.3 * s, 0.24 * s, 0.32 * s, 0.26 * s)
        .cubicTo(0.28 * s, 0.36 * s, 0.12 * s, 0.42 * s, 0.02 * s, 0.36 * s)
        .close();
    out.push_back(fillPath(leaf, Json(color::leaf)));
    Path petals;
    // Petal centres are 0.16 s apart and each radius is 0.12 s, so neighbours overlap. They leave
    // a small gap in the middle, which the 0.1 s centre disc covers.
    for (int i = 0; i < 6; ++i) {
        const double a = i * 60 * kPi / 180;
        petals.append(circle(0.16 * s * std::cos(a), -0.1 * s + 0.16 * s * std::sin(a), 0.12 * s));
    }
    out.push_back(strokePath(petals, {0.04 * s, tint(color::pink, -0.25)}, Json(color::pink)));
    // Hides the outlines where petals cross, as in puzzle.
    out.push_back(fillPath(petals, Json(color::pink)));
    out.push_back(fillPath(circle(0, -0.1 * s, 0.1 * s), Json(color::sun)));
    out.push_back(fillPath(circle(-0.03 * s, -0.13 * s, 0.03 * s), Json(color::white), 0.7));
    // Each row is x, y and radius of a bubble, as fractions of `s`.
    for (const auto& b : std::vector<std::array<double, 3>>{{-0.36, -0.3, 0.08}, {0.34, 0.1, 0.05}}) {
        out.push_back(strokePath(circle(b[0] * s, b[1] * s, b[2] * s), {0.02 * s, color::white},
                                 Json(withAlpha(color::white, 0.3))));
    }
    return out;
}

std::vector<Json> catFace(double s) {
    Path ears =
        roundPolygon({{-0.36 * s, -0.1 * s}, {-0.3 * s, -0.46 * s}, {-0.06 * s, -0.28 * s}}, 0.05 * s);
    // The mirrored copy is complete before append changes `ears`. Mirroring turns the winding
    // round, which does no harm here because the two ears don't overlap.
    ears.append(ears.transformed(Matrix::scaling(-1, 1)));
    Path inner =
        roundPolygon({{-0.3 * s, -0.16 * s}, {-0.27 * s, -0.38 * s}, {-0.12 * s, -0.27 * s}}, 0.03 * s);
    inner.append(inner.transformed(Matrix::scaling(-1, 1)));
    const Path face = ellipse(0, 0.04 * s, 0.4 * s, 0.34 * s);
    Path mouth;
    mouth.arc(-0.06 * s, 0.12 * s, 0.06 * s, 20, 160);
    // Without this move the path would still be open, and arc would draw a line across from the
    // end of the first curve.
    mouth.moveTo(0.12 * s, 0.12 * s).arc(0.06 * s, 0.12 * s, 0.06 * s, 20, 160);
    Path whiskers;
    for (int side : {-1, 1}) {
        whiskers.moveTo(side * 0.2 * s, 0.08 * s).lineTo(side * 0.46 * s, 0.02 * s);
        whiskers.moveTo(side * 0.2 * s, 0.13 * s).lineTo(side * 0.46 * s, 0.16 * s);
    }
    const std::string fur = color::orange;
    // The ears come before the face so that it covers their lower edges. Both eye highlights are
    // shifted to the right, not mirrored, so the light seems to come from one side.
    return {fillPath(face.transformed(Matrix::translation(0, 0.03 * s)), Json(color::ink), 0.2),
            strokePath(ears, {0.04 * s, tint(fur, -0.3)}, Json(fur)),
            fillPath(inner, Json(color::pink)),
            strokePath(face, {0.04 * s, tint(fur, -0.3)}, Json(fur)),
            fillPath(ellipse(0, 0.14 * s, 0.2 * s, 0.13 * s), Json(color::cream)),
            fillPath(circle(-0.15 * s, -0.04 * s, 0.055 * s), Json(color::ink)),
            fillPath(circle(0.15 * s, -0.04 * s, 0.055 * s), Json(color::ink)),
            fillPath(circle(-0.13 * s, -0.06 * s, 0.02 * s), Json(color::white)),
            fillPath(circle(0.17 * s, -0.06 * s, 0.02 * s), Json(color::white)),
            fillPath(heart(0, 0.07 * s, 0.1 * s), Json(color::pink)),
            strokePath(mouth, {0.025 * s, color::ink}),
            strokePath(whiskers, {0.015 * s, color::ink}, nullptr, 0.6)};
}

std::vector<Json> notes(double s) {
    std::vector<Json> out = flower(s);
    out.push_back(
        fillPath(noteIcon(0.3 * s).transformed(Matrix::translation(0.3 * s, -0.3 * s)), Json(color::grape)));
    return out;
}

} // namespace

std::vector<Json> rocketArt(double s) {
    Path body;
    body.moveTo(0, -0.5 * s)
        .cubicTo(0.2 * s, -0.34 * s, 0.2 * s, 0.1 * s, 0.14 * s, 0.26 * s)
        .lineTo(-0.14 * s, 0.26 * s)
        .cubicTo(-0.2 * s, 0.1 * s, -0.2 * s, -0.34 * s, 0, -0.5 * s)
        .close();
    Path finL = roundPolygon(
        {{-0.15 * s, 0.02 * s}, {-0.3 * s, 0.22 * s}, {-0.28 * s, 0.36 * s}, {-0.13 * s, 0.24 * s}},
        0.03 * s);
    Path finR = finL.transformed(Matrix::scaling(-1, 1));
    // Turns the drop upside down: y becomes 0.72 s - y, so its tip moves from 0.18 s to 0.54 s and
    // its round end from 0.45 s to 0.27 s, just below the body.
    Path flame =
        drop(0, 0.36 * s, 0.09 * s).transformed(Matrix::translation(0, 0.72 * s) * Matrix::scaling(1, -1));
    return {fillPath(flame, linear(0, 0.3 * s, 0, 0.55 * s, {{0, color::sun}, {1, color::orange}})),
            fillPath(finL, Json(color::coral)),
            fillPath(finR, Json(color::coral)),
            strokePath(body, {0.03 * s, tint(color::sky, -0.4)}, Json(color::white)),
            fillPath(circle(0, -0.14 * s, 0.08 * s), Json(tint(color::sky, -0.4))),
            fillPath(circle(0, -0.14 * s, 0.06 * s), Json(color::sky)),
            fillPath(capsule(0, 0.12 * s, 0, 0.2 * s, 0.03 * s), Json(color::coral))};
}

std::vector<Json> promoArt(int index, double s) {
    switch (index) {
    case 0:
        return catFace(s);
    case 2:
        return puzzle(s);
    case 3:
        return notes(s);
    // Index 1 and any index without a case of its own get the rocket.
    default: {
        std::vector<Json> out;
        // The generator starts from the same number on each call, so repeated calls place the
        // stars alike. They are added before the rocket and therefore lie behind it.
        Random rnd(43);
        for (int i = 0; i < 6; ++i) {
            out.push_back(
                fillPath(star(rnd.range(-0.45, 0.45) * s, rnd.range(-0.45, 0.3) * s, 0.05 * s, 0.02 * s, 4),
                         Json(color::white), 0.9));
        }
        extend(out, rocketArt(s));
        return out;
    }
    }
}

} // namespace orvane::artwork
