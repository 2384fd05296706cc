/*
 * Draws three series of small square textures with cairo and writes each as a numbered PNG.
 * writeTextures makes a fresh Tile per item, passes it with its number to one of the draw
 * functions and saves it. The number alone decides design, colours and random seed, so a rerun
 * draws the same picture. Tiles must repeat without seams: scattered motifs go through wrapped,
 * which redraws them across the edges, while stripes, checks and bands use periods that fit the
 * tile. Each draw function first paints the whole ground, then the motifs on top.
 */
#include "tools/artwork/pages/Textures.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orvane::artwork::pages {

namespace {

constexpr double kPi = std::numbers::pi;
// The tile side as a double, so that positions are computed without integer division.
constexpr double S = kTextureSize;

// SplitMix64: small, fast and the same everywhere, so the tiles never change between runs.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    // Every call advances the state, so the order of calls is part of the picture: one extra draw
    // in the middle changes everything drawn after it.
    uint64_t next() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the power 53.
    // The result can be 0 but stays below 1, which callers rely on when they turn it into a count.
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t m_state;
};

struct Rgb {
    double r, g, b;
};

Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Takes the hue in degrees, wrapped into one turn, so -30 counts as 330. For hue 120, saturation
// 0.9 and value 1, c is 0.9, x is 0 and m is 0.1; sector 2 then gives 0.1, 1, 0.1, a bright green.
Rgb hsv(double h, double s, double v) {
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360;
    double c = v * s, x = c * (1 - std::abs(std::fmod(h / 60, 2) - 1)), m = v - c;
    Rgb out{};
    switch (static_cast<int>(h / 60)) {
    case 0:
        out = {c, x, 0};
        break;
    case 1:
        out = {x, c, 0};
        break;
    case 2:
        out = {0, c, x};
        break;
    case 3:
        out = {0, x, c};
        break;
    case 4:
        out = {x, 0, c};
        break;
    default:
        out = {c, 0, x};
        break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

// A factor up to 1 darkens by multiplying; above 1, the colour moves towards white, as plain
// multiplication would leave full channels stuck at 1. A channel of 0.4 with k = 1.5 goes half of
// the way and becomes 0.7; from k = 2 the result is white.
Rgb scaled(Rgb c, double k) {
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    if (k <= 1)
        return {clamp(c.r * k), clamp(c.g * k), clamp(c.b * k)};
    double t = std::min(k - 1, 1.0); // brighter: towards white
    return {clamp(c.r + (1 - c.r) * t), clamp(c.g + (1 - c.g) * t), clamp(c.b + (1 - c.b) * t)};
}

void setColor(cairo_t* cr, Rgb c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Draws `draw` at every wrapped position that reaches into the tile, so the tile repeats without seams.
void wrapped(cairo_t* cr, double x, double y, double reach, const std::function<void()>& draw) {
    // The callback can run several times for one motif, up to four near a corner, so random
    // choices must be made before the call; otherwise the copies would not match across the seam.
    // It draws around the origin and may not extend beyond reach.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double px = x + dx * S, py = y + dy * S;
            // Skips copies that lie wholly outside. On a tile of 128 with reach 10, a motif at x =
            // 2 is kept at 2 and at 130, while the copy at -126 is dropped.
            if (px + reach < 0 || px - reach > S || py + reach < 0 || py - reach > S)
                continue;
            // Restores the transform, colour and line width after each copy. Cairo does not save
            // the current path with them, so the callback has to end with a fill or stroke that
            // empties it.
            cairo_save(cr);
            cairo_translate(cr, px, py);
            draw();
            cairo_restore(cr);
        }
}

// Alternates outer and inner corners, starting at the top because y grows downwards. Five points
// give ten corners, 36 degrees apart.
void starPath(cairo_t* cr, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -kPi / 2 + i * kPi / points;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two mirrored curves run from the bottom tip to the notch and back. For size 20 the tip lies at y
// = 9 and the notch at y = -4.5, so the heart is centred only roughly on the origin.
void heartPath(cairo_t* cr, double size) {
    double s = size / 2;
    cairo_move_to(cr, 0, s * 0.9);
    cairo_curve_to(cr, -s * 1.3, s * 0.05, -s * 0.95, -s * 1.05, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.95, -s * 1.05, s * 1.3, s * 0.05, 0, s * 0.9);
    cairo_close_path(cr);
}

// A four-pointed glint with a soft halo.
void sparkle(cairo_t* cr, double size, double alpha) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, size * 0.8);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.8 * alpha);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0, 0, size * 0.8, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this one can
    // be released here.
    cairo_pattern_destroy(halo);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    starPath(cr, size, size * 0.16, 4);
    cairo_fill(cr);
}

// Owns one cairo surface and its context. Members are initialised in the order declared, so
// surface must stay above cr, which is created from it. Copying is disabled because two owners
// would release the same handles twice.
struct Tile {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTextureSize, kTextureSize);
    cairo_t* cr = cairo_create(surface);
    ~Tile() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    void save(const std::filesystem::path& file) {
        // Finishes pending drawing before the pixels are read for the file.
        cairo_surface_flush(surface);
        if (cairo_surface_write_to_png(surface, file.string().c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + file.string());
    }
};

// Glitter: flakes of the item's colour, each tilted to catch the light differently, and a few glints.
// The colours run round the wheel in rainbow order, bright ones first, then light and deep ones, then
// the metallics, so the first screenful of the strip shows the rainbow.
Rgb glitterColour(int n) {
    // Valid numbers are 1 to 66: three rounds of 20 hues, then these six metallics, with 61
    // reading the first entry and 66 the last. A larger glitter count needs more entries here.
    static const std::array<uint32_t, 6> metallic{0xe6b422, 0xc8ccd6, 0xd9834a, 0xf2a7c3, 0x8a93a6, 0xb68ee0};
    constexpr int hues = 20;
    if (n > 3 * hues)
        return hex(metallic[static_cast<size_t>(n - 3 * hues - 1)]);
    // For n = 45 the tier is 2 and the step 4, which picks hue 58 at saturation 0.95 and value
    // 0.62, a deep yellow.
    const int tier = (n - 1) / hues, step = (n - 1) % hues;
    // Reds to pinks; the hues bunch a little where the eye tells them apart best.
    static const std::array<double, hues> hue{0,   18,  32,  46,  58,  75,  95,  120, 145, 165,
                                              180, 192, 205, 218, 232, 252, 272, 292, 312, 332};
    const double saturation[] = {0.9, 0.5, 0.95};
    const double value[] = {1.0, 1.0, 0.62};
    return hsv(hue[static_cast<size_t>(step)], saturation[tier], value[tier]);
}

void drawGlitter(Tile& tile, int n) {
    // The item number goes into the seed, so each tile gets its own scatter of flakes.
    Random random(0x61177e5ull * 977 + static_cast<uint64_t>(n));
    const Rgb base = glitterColour(n);
    cairo_t* cr = tile.cr;
    // The ground is darker than the item's colour, so gaps between flakes look like shadow.
    setColor(cr, scaled(base, 0.78));
    cairo_paint(cr);
    double r0, g0, b0;
    for (int i = 0; i < 1100; ++i) {
        double x = random.uniform() * S, y = random.uniform() * S;
        // Size is the distance from the centre to a corner of the hexagon, so it also serves as
        // the reach at any angle.
        double size = random.range(1.6, 3.6);
        double angle = random.range(0, kPi);
        // Most flakes show the colour a shade lighter or darker; one in ten flashes near white.
        double light = random.uniform() < 0.1 ? random.range(1.55, 1.85) : random.range(0.62, 1.22);
        Rgb colour = scaled(base, light);
        r0 = colour.r;
        g0 = colour.g;
        b0 = colour.b;
        wrapped(cr, x, y, size, [&] {
            cairo_rotate(cr, angle);
            cairo_set_source_rgb(cr, r0, g0, b0);
            // Hexagonal flakes.
            for (int k = 0; k < 6; ++k) {
                double a = k * kPi / 3;
                if (k == 0)
                    cairo_move_to(cr, size * std::cos(a), size * std::sin(a));
                else
                    cairo_line_to(cr, size * std::cos(a), size * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_fill(cr);
        });
    }
    // The random part is cut down to 0 to 3, which gives 6 to 9 glints. They come after the flakes
    // so that they lie on top.
    int glints = 6 + static_cast<int>(random.uniform() * 4);
    for (int i = 0; i < glints; ++i) {
        double x = random.uniform() * S, y = random.uniform() * S, size = random.range(4.5, 9);
        wrapped(cr, x, y, size, [&] { sparkle(cr, size, 0.95); });
    }
}

// Pattern: seven designs in thirteen bright colour pairs.
struct Pair {
    // The motif is drawn in a, over a ground of b.
    uint32_t a, b;
};
constexpr std::array<Pair, 13> kPairs{{{0xff4f9a, 0xfff06a},
                                       {0x22c7d6, 0xffffff},
                                       {0xff8a1f, 0x8e4dff},
                                       {0xf0323c, 0xffffff},
                                       {0x2f7bff, 0xffd22e},
                                       {0x38c85a, 0xff8fc8},
                                       {0x9b5cff, 0x9ff2cf},
                                       {0xff6b5e, 0x139c9c},
                                       {0xfff34d, 0x5cc3ff},
                                       {0xe83cc4, 0xff9a2e},
                                       {0x9be03a, 0x2d5bd8},
                                       {0x7a3cff, 0xffc93c},
                                       {0xff5fa2, 0x49d3ff}}};

void drawPattern(Tile& tile, int n) {
    // Seven designs and thirteen pairs have no common factor, so each item is its own combination and
    // neighbouring items differ in both.
    int kind = (n - 1) % 7;
    // Item 15 has design 0 and pair 1, so it shows diagonal stripes in 0x22c7d6 on white.
    // Combinations repeat after 7 x 13 = 91 items.
    Pair pair = kPairs[static_cast<size_t>((n - 1) % 13)];
    Rgb a = hex(pair.a), b = hex(pair.b);
    cairo_t* cr = tile.cr;
    setColor(cr, b);
    cairo_paint(cr);
    setColor(cr, a);
    switch (kind) {
    case 0: // diagonal stripes, period 32 along each axis
        // The fixed steps in these designs fill 128 pixels, as 4 x 32 or 8 x 16, so another tile
        // size needs other steps. Each stripe shifts right by one tile side on its way down, so
        // stripe k leaves the bottom where stripe k + 4 enters the top. Stripes outside the tile
        // are clipped.
        for (int k = -8; k <= 8; ++k) {
            double o = k * 32.0;
            cairo_move_to(cr, o, 0);
            cairo_line_to(cr, o + 16, 0);
            cairo_line_to(cr, o + 16 + S, S);
            cairo_line_to(cr, o + S, S);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case 1: // polka dots on a staggered grid
        // Odd rows shift by 16, and four rows are an even number, so the stagger carries on into
        // the next tile. Dots at x = 8 with radius 9 cross the left edge by one pixel, which
        // wrapped draws again on the right.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                double x = col * 32 + (row % 2 ? 16 : 0) + 8, y = row * 32 + 16;
                wrapped(cr, x, y, 10, [&] {
                    cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
                    cairo_fill(cr);
                });
            }
        break;
    case 2: // checks
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if ((row + col) % 2 == 0)
                    cairo_rectangle(cr, col * 16, row * 16, 16, 16);
        cairo_fill(cr);
        break;
    case 3: // waves: bands that follow a sine of period 64
        // Each band is one outline, along its upper edge and back along its lower one. Band 4
        // starts at y = 128, but its crests rise to 120; they complete the crests that band 0
        // loses above the top edge.
        for (int band = -1; band < 5; ++band) {
            double y0 = band * 32.0;
            cairo_move_to(cr, 0, y0 + 8 * std::sin(0.0));
            for (int x = 0; x <= kTextureSize; x += 2)
                cairo_line_to(cr, x, y0 + 8 * std::sin(2 * kPi * x / 64));
            for (int x = kTextureSize; x >= 0; x -= 2)
                cairo_line_to(cr, x, y0 + 14 + 8 * std::sin(2 * kPi * x / 64));
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case 4: // zigzag chevrons of period 32
        // The edge steps down by 12 at every second multiple of 16. At x = 128 the step count is
        // 8, which is even like 0, so both sides of the tile meet at the same height.
        for (int band = -1; band < 5; ++band) {
            double y0 = band * 32.0;
            cairo_move_to(cr, 0, y0);
            for (int x = 0; x <= kTextureSize; x += 16)
                cairo_line_to(cr, x, y0 + ((x / 16) % 2 ? 12 : 0));
            for (int x = kTextureSize; x >= 0; x -= 16)
                cairo_line_to(cr, x, y0 + 14 + ((x / 16) % 2 ? 12 : 0));
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case 5: // gingham: see-through bands both ways
        // Each band is filled separately so that crossings blend twice: 0.55 + 0.45 x 0.55 gives
        // about 0.8 of colour a. Bands joined in one path would be covered once and show no darker
        // squares.
        for (int k = 0; k < 4; ++k) {
            setColor(cr, a, 0.55);
            cairo_rectangle(cr, k * 32, 0, 16, S);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, k * 32, S, 16);
            cairo_fill(cr);
        }
        break;
    default: // diamonds with a fine outline
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                double x = col * 32 + 16, y = row * 32 + 16;
                wrapped(cr, x, y, 16, [&] {
                    cairo_move_to(cr, 0, -15);
                    cairo_line_to(cr, 11, 0);
                    cairo_line_to(cr, 0, 15);
                    cairo_line_to(cr, -11, 0);
                    cairo_close_path(cr);
                    setColor(cr, a);
                    cairo_fill(cr);
                    // A small darker dot halfway between four diamonds. For the last column and
                    // row it falls on the tile's edge; the copy at -16 still passes the test in
                    // wrapped, as -16 + 16 is 0, and draws the other side of the dot.
                    cairo_arc(cr, 16, 16, 3, 0, 2 * kPi);
                    setColor(cr, scaled(a, 0.7));
                    cairo_fill(cr);
                });
            }
        break;
    }
}

// Shapes: small stars, hearts, flowers and bubbles scattered over a bright ground.
struct ShapeScheme {
    // Painted over the whole tile first; each shape then picks one of the three colours at random.
    uint32_t ground;
    std::array<uint32_t, 3> colours;
};
constexpr std::array<ShapeScheme, 11> kSchemes{{{0xffe3f1, {0xff4f9a, 0xffb400, 0x9b5cff}},
                                                {0xdff5ff, {0x2f7bff, 0xff6b5e, 0xffd22e}},
                                                {0xfff6c9, {0xff8a1f, 0xe83cc4, 0x22c7d6}},
                                                {0xe4fbe2, {0x38c85a, 0xff5fa2, 0x2f7bff}},
                                                {0xefe6ff, {0x7a3cff, 0xff4f9a, 0x49d3ff}},
                                                {0x2d3a8c, {0xffe14d, 0xffffff, 0xff8fc8}},
                                                {0xff7aa8, {0xffffff, 0xfff06a, 0xb8f3ff}},
                                                {0x28b8c9, {0xffffff, 0xfff34d, 0xff9ad0}},
                                                {0xffd1a6, {0xf0323c, 0x8e4dff, 0x139c9c}},
                                                {0x9b5cff, {0xfff06a, 0xffffff, 0x9ff2cf}},
                                                {0xfff0f5, {0xff6b5e, 0x38c85a, 0x2f7bff}}}};

void drawShape(Tile& tile, int n) {
    Random random(0x5ba9e5ull * 131 + static_cast<uint64_t>(n));
    int kind = n <= 40 ? (n - 1) % 4 : 4; // the last two mix all four
    // Four kinds and eleven schemes have no common factor, so the first 40 items all differ. Item
    // 12 shows bubbles in scheme 0.
    const ShapeScheme& scheme = kSchemes[static_cast<size_t>(n - 1) % kSchemes.size()];
    cairo_t* cr = tile.cr;
    setColor(cr, hex(scheme.ground));
    cairo_paint(cr);
    // A jittered 4x4 grid keeps the shapes apart and evenly spread across the wrap.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by half a cell, so x can reach 133 on a tile of 128; wrapped then
            // draws the shape at 5 as well.
            double x = col * 32 + 16 + random.range(-5, 5) + (row % 2 ? 16 : 0);
            double y = row * 32 + 16 + random.range(-5, 5);
            double size = random.range(19, 25);
            double angle = random.range(-0.5, 0.5);
            Rgb colour = hex(scheme.colours[static_cast<size_t>(random.next() % 3)]);
            // Kind 4 uses one more random number per shape than the plain kinds.
            int shapeKind = kind == 4 ? static_cast<int>(random.next() % 4) : kind;
            // The shapes extend about half of size from their centre, so size is a generous reach
            // that also covers the rotation and the outlines.
            wrapped(cr, x, y, size, [&] {
                cairo_rotate(cr, angle);
                switch (shapeKind) {
                case 0:
                    starPath(cr, size / 2, size / 4.4, 5);
                    setColor(cr, colour);
                    // Keeps the path after filling so that the darker outline can follow the same
                    // star.
                    cairo_fill_preserve(cr);
                    setColor(cr, scaled(colour, 0.7));
                    cairo_set_line_width(cr, 1.2);
                    cairo_stroke(cr);
                    break;
                case 1:
                    heartPath(cr, size);
                    setColor(cr, colour);
                    cairo_fill(cr);
                    setColor(cr, {1, 1, 1}, 0.6);
                    cairo_arc(cr, -size * 0.2, -size * 0.18, size * 0.08, 0, 2 * kPi);
                    cairo_fill(cr);
                    break;
                case 2:
                    // Five petals, 72 degrees apart. Each is filled before the next arc starts;
                    // otherwise cairo would join the arcs with straight lines.
                    for (int p = 0; p < 5; ++p) {
                        double a = p * 2 * kPi / 5;
                        cairo_arc(cr, std::cos(a) * size * 0.27, std::sin(a) * size * 0.27, size * 0.2, 0,
                                  2 * kPi);
                        setColor(cr, colour);
                        cairo_fill(cr);
                    }
                    cairo_arc(cr, 0, 0, size * 0.16, 0, 2 * kPi);
                    setColor(cr, hex(0xffd22e));
                    cairo_fill(cr);
                    break;
                default: {
                    double r = size * 0.45;
                    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
                    // The faint fill lets the ground show through, and the stronger rim and the
                    // white spot at the upper left make it read as a bubble.
                    setColor(cr, colour, 0.35);
                    cairo_fill_preserve(cr);
                    setColor(cr, colour, 0.9);
                    cairo_set_line_width(cr, 1.6);
                    cairo_stroke(cr);
                    cairo_arc(cr, -r * 0.35, -r * 0.35, r * 0.22, 0, 2 * kPi);
                    setColor(cr, {1, 1, 1}, 0.85);
                    cairo_fill(cr);
                    break;
                }
                }
            });
        }
}

} // namespace

// Returns 0 once all the files are written. Failures arrive as exceptions, and files saved before
// one stay in the folder.
int writeTextures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto make = [&](const std::string& stem, int count, void (*draw)(Tile&, int)) {
        // Numbers start at 1, which the draw functions count on when they subtract 1 to index
        // their tables.
        for (int n = 1; n <= count; ++n) {
            Tile tile;
            draw(tile, n);
            tile.save(folder / (stem + std::to_string(n) + ".png"));
        }
    };
    make("glitter_", kGlitterCount, drawGlitter);
    make("pattern_glitter_", kPatternCount, drawPattern);
    make("shape_glitter_", kShapeCount, drawShape);
    return 0;
}

} // namespace orvane::artwork::pages
