// The asset files of the install folder: the splash logo, the home picture and the promotion clips.
#include "tools/artwork/symbols/Art.h"
#include "tools/artwork/symbols/Library.h"

#include <cmath>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps the part of a polygon inside the box |x| <= hw, |y| <= hh.
std::vector<Point> clipToBox(std::vector<Point> poly, double hw, double hh) {
    // One pass keeps the part of the polygon for which `inside` holds. Walking the sides a to b,
    // it emits a when a is inside and a crossing point where the side passes the edge, so the
    // corner order is kept. An empty polygon skips the loop and stays empty.
    auto clipEdge = [](const std::vector<Point>& in, auto inside, auto cross) {
        std::vector<Point> out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point& a = in[i];
            const Point& b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out.push_back(a);
                if (!inside(b)) {
                    out.push_back(cross(a, b));
                }
            } else if (inside(b)) {
                out.push_back(cross(a, b));
            }
        }
        return out;
    };
    // The divisor b.x - a.x can't be zero, as a crossing is asked for when a and b lie on opposite
    // sides of x. For x = 4 between (0, 0) and (10, 5), t is 0.4 and the point (4, 2). x itself is
    // passed through without rounding.
    auto atX = [](double x) {
        return [x](const Point& a, const Point& b) {
            const double t = (x - a.x) / (b.x - a.x);
            return Point{x, a.y + t * (b.y - a.y)};
        };
    };
    auto atY = [](double y) {
        return [y](const Point& a, const Point& b) {
            const double t = (y - a.y) / (b.y - a.y);
            return Point{a.x + t * (b.x - a.x), y};
        };
    };
    poly = clipEdge(
        poly, [hw](const Point& p) { return p.x <= hw; }, atX(hw));
    poly = clipEdge(
        poly, [hw](const Point& p) { return p.x >= -hw; }, atX(-hw));
    poly = clipEdge(
        poly, [hh](const Point& p) { return p.y <= hh; }, atY(hh));
    poly = clipEdge(
        poly, [hh](const Point& p) { return p.y >= -hh; }, atY(-hh));
    return poly;
}

// Light rays from the centre out to the edges of a background of half size hw x hh, cut at its edges so
// the picture's bounds stay those of the background.
std::vector<Json> boxRays(int count, double inner, double hw, double hh, const std::string& c,
                          double opacity) {
    Path p;
    // The reach is the distance to a corner plus 5%: for 1200 x 500 that is 1300 * 1.05 = 1365. A
    // ray ends in a straight chord whose middle is slightly nearer than its corners, and with 16
    // rays the margin still keeps that chord outside the box, so the clipping decides where the
    // ray stops.
    const double outer = std::hypot(hw, hh) * 1.05;
    for (int i = 0; i < count; ++i) {
        const double a = i * 360.0 / count;
        // 180 / count is half the spacing, of which the ray takes 55%. With 16 rays the spacing is
        // 22.5 degrees, w is 6.19 and a ray is about 12.4 degrees wide at its outer end.
        const double w = 180.0 / count * 0.55;
        auto at = [](double r, double deg) {
            return Point{r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)};
        };
        const std::vector<Point> ray = clipToBox(
            {at(inner, a - w * 0.3), at(outer, a - w), at(outer, a + w), at(inner, a + w * 0.3)}, hw, hh);
        // Fewer than three corners enclose no area, and a ray cut away completely has no ray[0] to
        // start from.
        if (ray.size() >= 3) {
            p.moveTo(ray[0].x, ray[0].y);
            for (std::size_t k = 1; k < ray.size(); ++k) {
                p.lineTo(ray[k].x, ray[k].y);
            }
            p.close();
        }
    }
    return {fillPath(p, Json(c), opacity)};
}

// Uses the wedges of boxRays without the cut at a box, and with their corners rounded by 6.
std::vector<Json> rays(int count, double inner, double outer, const std::string& c, double opacity) {
    Path p;
    for (int i = 0; i < count; ++i) {
        const double a = i * 360.0 / count;
        const double w = 180.0 / count * 0.55;
        auto at = [](double r, double deg) {
            return Point{r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)};
        };
        p.append(roundPolygon(
            {at(inner, a - w * 0.3), at(outer, a - w), at(outer, a + w), at(inner, a + w * 0.3)}, 6));
    }
    return {fillPath(p, Json(c), opacity)};
}

// A word with every letter in its own colour, outlined in white.
std::vector<Json> rainbowWord(const std::string& word, double size, double cx, double cy) {
    const std::vector<std::string> colors{color::coral,   color::orange, color::sun, color::leaf,
                                          color::skyDeep, color::grape,  color::pink};
    // The widths are measured in a first pass because the starting x depends on the total. The
    // word is walked byte by byte, so it has to be plain ASCII. An empty word yields an empty
    // list.
    std::vector<double> widths;
    double total = 0;
    const double gap = size * 0.06;
    for (char ch : word) {
        const double w =
            ch == ' ' ? size * 0.3 : textOutline(std::string(1, ch), "Comfortaa", size, 0, 0).second;
        widths.push_back(w);
        total += w + gap;
    }
    // The loop adds a gap after every letter; the last one is taken off, or the word would sit
    // half a gap to the left of cx.
    total -= gap;
    std::vector<Json> out;
    double x = cx - total / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != ' ') {
            // Even letters lean by -4 degrees and sit 6 higher, odd ones lean by 4 and sit 6
            // lower. The rotation applies first, while the letter is still at the origin, so it
            // turns about itself and not about the picture's centre.
            const double tilt = i % 2 == 0 ? -4 : 4;
            const Path letter =
                textOutline(std::string(1, word[i]), "Comfortaa", size, 0, 0)
                    .first.transformed(Matrix::translation(x + widths[i] / 2, cy + (i % 2 ? 6 : -6)) *
                                       Matrix::rotation(tilt));
            const std::string& c = colors[i % colors.size()];
            out.push_back(strokePath(letter.transformed(Matrix::translation(0, size * 0.06)),
                                     {size * 0.2, color::ink}, Json(color::ink), 0.2));
            out.push_back(strokePath(letter, {size * 0.16, color::white}, Json(color::white)));
            out.push_back(
                fillPath(letter, linear(0, cy - size / 2, 0, cy + size / 2, {{0, tint(c, 0.25)}, {1, c}})));
        }
        x += widths[i] + gap;
    }
    return out;
}

Path crayon(double len, double w) {
    // Upright crayon with its tip at the top, centred on its middle.
    Path p = roundRect(-w / 2, -len / 2 + w * 0.9, w, len - w * 0.9, w * 0.18);
    // The tip's base lies 0.05 w below the top of the body, and that overlap hides the seam. For
    // 260 x 54 the body begins at -130 + 48.6 = -81.4 and the tip's base is at -130 + 51.3 =
    // -78.7.
    p.append(roundPolygon({{-w / 2, -len / 2 + w * 0.95},
                           {-w * 0.12, -len / 2},
                           {w * 0.12, -len / 2},
                           {w / 2, -len / 2 + w * 0.95}},
                          w * 0.08));
    return p;
}

std::vector<Json> crayonArt(double x, double y, double rot, const std::string& c) {
    // The crayon is turned before it is moved. The shadow's offset is multiplied in front, so it
    // applies last and falls 8 right and 8 down whatever the tilt. The bands and the highlight are
    // laid out for a 260 x 54 crayon and have to change with that size.
    const Matrix m = Matrix::translation(x, y) * Matrix::rotation(rot);
    return {fillPath(crayon(260, 54).transformed(Matrix::translation(8, 8) * m), Json(color::ink), 0.18),
            fillPath(crayon(260, 54).transformed(m), Json(c)),
            fillPath(rect(-27, -30, 54, 20).transformed(m), Json(tint(c, -0.3))),
            fillPath(rect(-27, 60, 54, 20).transformed(m), Json(tint(c, -0.3))),
            fillPath(rect(-18, -60, 8, 170).transformed(m), Json(color::white), 0.3)};
}

} // namespace

void buildAppLogo(Document& doc) {
    doc.add("logo_Back",
            shape({fillPath(rect(-1200, -500, 2400, 1000),
                            radial(0, 0, 1200, {{0, "#fffaf0"}, {0.6, "#ffe6c7"}, {1, "#ffc6d9"}}))}));
    // The half sizes must match logo_Back, 2400 x 1000, or the rays would stop short of its edges
    // or widen the picture's bounds.
    doc.add("logo_Rays", shape(boxRays(16, 120, 1200, 500, color::white, 0.5)));
    // The ring's path lies 14 inside the white pill, hence 632 x 242 and radius 121. Its stroke of
    // 12 covers 8 to 20 units in, which leaves a white rim 8 wide.
    std::vector<Json> badge{fillPath(roundRect(-330, -130, 660, 270, 135), Json(color::ink), 0.18),
                            fillPath(roundRect(-330, -140, 660, 270, 135), Json(color::white)),
                            strokePath(roundRect(-316, -126, 632, 242, 121), {12, color::grape})};
    extend(badge,
           outlinedText("Tavro", 150, 40, -8, linear(0, -80, 0, 80, {{0, color::orange}, {1, color::coral}}),
                        color::white, 5));
    doc.add("logo_Badge", shape(badge));
    doc.add("logo_Star", shape({fillPath(star(0, 0, 76, 34, 5, 10),
                                         linear(0, -76, 0, 76, {{0, "#fff07a"}, {1, color::orange}})),
                                strokePath(star(0, 0, 76, 34, 5, 10), {8, color::white})}));
    doc.add("logo_Twinkle", shape({fillPath(star(0, 0, 30, 8, 4, 1), Json(color::white)),
                                   fillPath(circle(0, 0, 6), Json(color::sun))}));
    doc.add("logo_Name",
            shape(outlinedText("Orvane Coloring Book", 84, 0, 0, Json(color::grape), color::white, 6)));

    constexpr int frames = 90;
    Random rnd(71);
    std::vector<std::array<double, 3>> twinkles;
    for (int i = 0; i < 12; ++i) {
        const double a = rnd.range(0, 2 * kPi);
        const double r = rnd.range(380, 560);
        // The stretch turns the circle of positions into an ellipse: x reaches at most 560 * 1.3 =
        // 728 and y 560 * 0.7 = 392, inside the background.
        twinkles.push_back({r * std::cos(a) * 1.3, r * std::sin(a) * 0.7, rnd.range(0.6, 1.3)});
    }
    std::vector<Frame> timeline = animate(frames, [&](int f, double) {
        // The entrances are staggered: the badge runs over frames 6 to 32, the star 18 to 40 and
        // the title 40 to 56. Outside its window a ratio lies below 0 or above 1, and the easing
        // functions receive it like that.
        const double pop = easeOutBack((f - 6) / 26.0);
        const double starIn = easeOutBack((f - 18) / 22.0);
        const double nameIn = easeInOut((f - 40) / 16.0);
        std::vector<Json> out{
            use("logo_Back", Place().name("back")),
            use("logo_Rays", Place().scaleX(easeInOut(f / 24.0)).scaleY(easeInOut(f / 24.0)).name("rays")),
            use("logo_Badge", Place().y(-60).scaleX(1.5 * pop).scaleY(1.5 * pop).name("badge")),
            use("logo_Star", Place()
                                 .x(-440)
                                 .y(-200)
                                 .scaleX(starIn * 1.2)
                                 .scaleY(starIn * 1.2)
                                 .rotation((1 - starIn) * -180 + f * 0.5)
                                 .name("star")),
            use("logo_Name", Place().y(250 + (1 - nameIn) * 30).alpha(nameIn).name("title"))};
        for (std::size_t i = 0; i < twinkles.size(); ++i) {
            // Each twinkle starts three frames after the one before. The last starts at 30 + 33 =
            // 63 and is over by 87, before the 90 frames run out.
            const double start = 30 + static_cast<double>(i) * 3;
            // Half a sine wave over 24 frames, peaking at the twinkle's own size after 12. The
            // clamp holds it at 0 before and after.
            const double k =
                std::max(0.0, std::sin(std::clamp((f - start) / 24.0, 0.0, 1.0) * kPi)) * twinkles[i][2];
            out.push_back(use("logo_Twinkle", Place()
                                                  .x(twinkles[i][0])
                                                  .y(twinkles[i][1])
                                                  .scaleX(k)
                                                  .scaleY(k)
                                                  .rotation(f * 4.0)
                                                  .id(std::string("t").append(std::to_string(i)))));
        }
        return out;
    });
    timeline.back().stop = true;
    doc.add("logo_Animation", clipFrames(timeline));
    doc.add("AppLogo", clip({use("logo_Animation", Place().name("mainLogo"))}));
}

void buildHomeScreen(Document& doc) {
    // The home picture: 2400 x 1000, shown at the stage height; the important parts stay left of the
    // promotion panel on the right and inside a 4:3 stage.
    std::vector<Json> sky{
        fillPath(rect(-1200, -500, 2400, 1000),
                 linear(0, -500, 0, 500, {{0, "#6fcfff"}, {0.7, "#c9efff"}, {1, "#e8fbff"}}))};
    doc.add("home_Sky", shape(sky));
    doc.add(
        "home_Sun",
        shape({fillPath(circle(0, 0, 96), Json(color::white), 0.35),
               fillPath(circle(0, 0, 80), radial(-20, -20, 100, {{0, "#fff6a8"}, {1, color::sun}})),
               fillPath(circle(-26, 6, 8), Json(color::ink)), fillPath(circle(26, 6, 8), Json(color::ink)),
               strokePath(Path().arc(0, 14, 26, 30, 150), {7, color::ink}),
               fillPath(circle(-46, 26, 12), Json(color::coral), 0.5),
               fillPath(circle(46, 26, 12), Json(color::coral), 0.5)}));
    // Starting at 104 leaves a gap of 8 round the glow of home_Sun, whose radius is 96.
    doc.add("home_SunRays", shape(rays(12, 104, 150, color::sun, 0.9)));
    doc.add("home_Cloud", shape({fillPath(cloud(0, 8, 300, 120), Json(color::skyDeep), 0.15),
                                 fillPath(cloud(0, 0, 300, 120), Json(color::white))}));

    std::vector<Json> rainbow;
    const std::vector<std::string> bands{color::coral, color::orange,  color::sun,
                                         color::leaf,  color::skyDeep, color::grape};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Bands are 40 wide and each begins where the one before ends: 640 to 600 for coral, down
        // to 440 to 400 for grape.
        const double ro = 640 - static_cast<double>(i) * 40;
        Path band;
        band.arc(0, 0, ro, 180, 360).arc(0, 0, ro - 40, 360, 180).close();
        rainbow.push_back(fillPath(band, Json(bands[i]), 0.85));
    }
    doc.add("home_Rainbow", shape(rainbow));

    std::vector<Json> hills;
    Path back;
    back.moveTo(-1200, 330)
        .cubicTo(-900, 180, -600, 260, -300, 320)
        .cubicTo(0, 380, 300, 200, 700, 280)
        .cubicTo(900, 320, 1100, 260, 1200, 300)
        .lineTo(1200, 500)
        .lineTo(-1200, 500)
        .close();
    hills.push_back(fillPath(back, Json("#9be36d")));
    Path front;
    front.moveTo(-1200, 400)
        .cubicTo(-800, 320, -400, 420, 0, 400)
        .cubicTo(400, 380, 800, 330, 1200, 400)
        .lineTo(1200, 500)
        .lineTo(-1200, 500)
        .close();
    hills.push_back(fillPath(front, Json(color::leaf)));
    Random rnd(81);
    for (int i = 0; i < 22; ++i) {
        // Drawing x and y in separate statements fixes the order of the random numbers. The ranges
        // leave room for a petal's reach of 9 + 7 = 16, so at y = 480 a flower ends at 496, above
        // the edge at 500.
        const double x = rnd.range(-1150, 1150);
        const double y = rnd.range(420, 480);
        const std::string petal = i % 3 == 0 ? color::pink : (i % 3 == 1 ? color::white : color::sun);
        Path flower;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 72 * kPi / 180;
            flower.append(circle(x + 9 * std::cos(a), y + 9 * std::sin(a), 7));
        }
        hills.push_back(fillPath(flower, Json(petal)));
        hills.push_back(fillPath(circle(x, y, 5), Json(color::orange)));
    }
    doc.add("home_Hills", shape(hills));

    std::vector<Json> crayons;
    extend(crayons, crayonArt(-690, 300, -14, color::coral));
    extend(crayons, crayonArt(-620, 320, -4, color::sun));
    extend(crayons, crayonArt(-550, 310, 8, color::skyDeep));
    extend(crayons, crayonArt(380, 320, -8, color::grape));
    extend(crayons, crayonArt(450, 300, 6, color::leaf));
    doc.add("home_Crayons", shape(crayons));

    std::vector<Json> title = rainbowWord("Orvane", 190, 0, 0);
    doc.add("home_Title", shape(title));
    doc.add("home_Subtitle",
            shape(outlinedText("Coloring Book", 96, 0, 0, Json(color::white), color::grape, 9)));

    // The play button: `_inner` frame 1 normal, frame 2 highlighted; `playBtn` pulses it on its own timeline.
    std::vector<Json> normal = roundFace(120, color::leaf);
    extend(normal, whiteIcon(playIcon(130).transformed(Matrix::translation(10, -4)), 7));
    std::vector<Json> lit{fillPath(circle(0, 0, 150), Json(color::sun), 0.45),
                          fillPath(circle(0, 0, 136), Json(color::sun))};
    extend(lit, roundFace(120, tint(color::leaf, 0.15)));
    extend(lit, whiteIcon(playIcon(140).transformed(Matrix::translation(10, -4)), 7));
    doc.add("home_PlayInner", clipFrames({{{inlined(shape(normal))}, "normal", true},
                                          {{inlined(shape(lit))}, "highlighted", true}}));
    doc.add("home_Halo", shape({fillPath(ring(0, 0, 150, 128), Json(color::white))}));
    constexpr int pulse = 60;
    doc.add("home_PlayButton", clipFrames(animate(pulse, [](int f, double) {
                // One pass over the 60 frames is one full sine period, so the button's size joins
                // up when the clip repeats. The halo grows from 0.9 towards 1.4 while it fades
                // out, which hides its jump back to the start.
                const double t = static_cast<double>(f) / pulse;
                const double s = 1 + 0.06 * std::sin(2 * kPi * t);
                const double halo = 0.9 + 0.5 * t;
                return std::vector<Json>{
                    use("home_Halo", Place().scaleX(halo).scaleY(halo).alpha(0.7 * (1 - t)).name("halo")),
                    use("home_PlayInner", Place().scaleX(s).scaleY(s).name("_inner"))};
            })));

    // The list is also the paint order: the hills come after the rainbow and cover its flat ends
    // at y = 300. The sun and its rays are placed at the same point because they share a centre;
    // 330 + 150 = 480 keeps the rays inside the top edge at 500.
    doc.add("home_Picture",
            clip({use("home_Sky"), use("home_Rainbow", Place().x(-100).y(300)),
                  use("home_SunRays", Place().x(-720).y(-330)), use("home_Sun", Place().x(-720).y(-330)),
                  use("home_Cloud", Place().x(560).y(-330)),
                  use("home_Cloud", Place().x(-1000).y(-120).scaleX(0.8).scaleY(0.8)),
                  use("home_Cloud", Place().x(930).y(-60).scaleX(0.7).scaleY(0.7)), use("home_Hills"),
                  use("home_Crayons"), use("home_Title", Place().x(-100).y(-250)),
                  use("home_Subtitle", Place().x(-100).y(-95)),
                  use("home_PlayButton", Place().x(-100).y(160).name("playBtn"))}));
    doc.add("HomeScreen", clip({use("home_Picture", Place().name("playMc"))}));
}

void buildPromoClip(Document& doc, int index) {
    // index must be a valid position in promoApps(), as operator[] doesn't check it. It also
    // selects the art and the random seed, while the symbol names leave it out, so two promotions
    // in one Document would claim the same names.
    const PromoApp& app = promoApps()[static_cast<std::size_t>(index)];
    doc.add("promo_Back", shape({fillPath(rect(-1000, -500, 2000, 1000),
                                          radial(0, -100, 1100, {{0, tint(app.sky, 0.6)}, {1, app.sky}}))}));
    doc.add("promo_Rays", shape(boxRays(18, 160, 1000, 500, color::white, 0.35)));
    doc.add("promo_Art", shape(promoArt(index, 480)));
    doc.add("promo_Title", shape(outlinedText(app.title, 110, 0, 0, Json(color::white), app.accent, 10)));
    // The shadow lies 6 below the pill. The lighter face is inset by 8 at the sides and bottom but
    // by 4 at the top, so the dark rim looks thicker below.
    std::vector<Json> badge{fillPath(roundRect(-210, -44, 420, 100, 50), Json(color::ink), 0.2),
                            fillPath(roundRect(-210, -50, 420, 100, 50), Json(tint(app.accent, -0.15))),
                            fillPath(roundRect(-202, -46, 404, 88, 44),
                                     linear(0, -46, 0, 44, {{0, tint(app.accent, 0.3)}, {1, app.accent}}))};
    badge.push_back(fillPath(textOutline("Tap to play!", "Comfortaa", 46, 0, -2).first, Json(color::white)));
    doc.add("promo_Badge", shape(badge));
    doc.add("promo_Twinkle", shape({fillPath(star(0, 0, 28, 8, 4, 1), Json(color::white)),
                                    fillPath(circle(0, 0, 6), Json(color::sun))}));

    constexpr int frames = 100;
    Random rnd(91 + static_cast<std::uint64_t>(index));
    std::vector<std::array<double, 3>> twinkles;
    for (int i = 0; i < 10; ++i) {
        // A braced list is evaluated from left to right, so each twinkle takes its x, y and phase
        // from the sequence in that order on every compiler.
        twinkles.push_back({rnd.range(-850, 850), rnd.range(-420, 420), rnd.range(0, 1)});
    }
    std::vector<Frame> timeline = animate(frames, [&](int f, double) {
        // Art, title and badge come in over frames 0 to 28, 22 to 44 and 46 to 64.
        const double artIn = easeOutBack(f / 28.0);
        // The bob waits for the entrance and starts from a sine of 0, so it adds no jump at frame
        // 28. Its period is 40 frames, with the full 14 units reached at frame 38.
        const double bob = f > 28 ? 14 * std::sin((f - 28) * 2 * kPi / 40) : 0;
        const double titleIn = easeOutBack((f - 22) / 22.0);
        const double badgeIn = easeOutBack((f - 46) / 18.0);
        // Starts at frame 64 in the same way, from a factor of 1, then swings between 0.95 and
        // 1.05 every 24 frames.
        const double badgePulse = f > 64 ? 1 + 0.05 * std::sin((f - 64) * 2 * kPi / 24) : 1;
        std::vector<Json> out{
            use("promo_Back", Place().name("back")),
            use("promo_Rays", Place().alpha(0.75 + 0.25 * std::sin(f * 2 * kPi / 50)).name("rays")),
            use("promo_Art",
                Place().y(-90 + bob).scaleX(artIn).scaleY(artIn).rotation((1 - artIn) * 30).name("art")),
            use("promo_Title", Place().y(225).scaleX(titleIn).scaleY(titleIn).name("title")),
            use("promo_Badge", Place()
                                   .y(370)
                                   .scaleX(1.4 * badgeIn * badgePulse)
                                   .scaleY(1.4 * badgeIn * badgePulse)
                                   .name("badge"))};
        for (std::size_t i = 0; i < twinkles.size(); ++i) {
            // The period is 50 frames, and cutting off the negative half hides the twinkle for
            // half of it. With phase 0.5 it stays hidden up to frame 25 and then grows to its peak
            // at 37.5.
            const double k = std::max(0.0, std::sin(2 * kPi * (f / 50.0 + twinkles[i][2])));
            out.push_back(use("promo_Twinkle", Place()
                                                   .x(twinkles[i][0])
                                                   .y(twinkles[i][1])
                                                   .scaleX(k)
                                                   .scaleY(k)
                                                   .id(std::string("t").append(std::to_string(i)))));
        }
        return out;
    });
    timeline.back().stop = true;
    doc.add("promo_Clip", clipFrames(timeline));

    doc.add("promo_Close", clip({inlined(shape(closeFace(60)))}));
    // The button stands beside the clip and not in its timeline, so it is there from the first
    // frame; listed second, it is drawn on top.
    doc.add("Promo",
            clip({use("promo_Clip", Place().name("clip")), use("promo_Close", Place().name("closeBtn"))}));
}

} // namespace orvane::artwork
