// Interface artwork: backgrounds, header, corner buttons, the keypad, the toast, tiles and panels.
#include "tools/artwork/symbols/Art.h"
#include "tools/artwork/symbols/Library.h"

#include <algorithm>
#include <cmath>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Wide backgrounds cover every stage from 4:3 to 2.4:1 when scaled to the stage height.
constexpr double kWide = 2400;
constexpr double kTall = 1000;

// A round corner button: up, over, down and hit states around the same icon.
Json cornerButton(const std::string& face, const Path& icon) {
    auto state = [&](const std::string& base, double pressed, double scale) {
        std::vector<Json> paths = roundFace(60, base, pressed);
        extend(paths, whiteIcon(icon.transformed(Matrix::translation(0, 60 * 0.06 * pressed - 2)), 4));
        return std::vector<Json>{inlined(shape(paths), Place().scaleX(scale).scaleY(scale))};
    };
    return button(state(face, 0, 1), state(tint(face, 0.15), 0, 1.05), state(face, 1, 0.97),
                  {inlined(shape({fillPath(circle(0, 0, 62), Json(color::white))}))});
}

std::vector<Json> sparkle(double x, double y, double r, const std::string& c, double opacity = 1) {
    return {fillPath(star(x, y, r, r * 0.38, 4, r * 0.08), Json(c), opacity)};
}

void addBackgrounds(Document& doc) {
    // Page grid: a calm sky with clouds, so tiles stay the brightest thing on screen.
    {
        std::vector<Json> p{
            fillPath(rect(-kWide / 2, -505, kWide, 1010),
                     linear(0, -505, 0, 505, {{0, "#8fdcff"}, {0.65, "#d7f3ff"}, {1, "#fff6e0"}}))};
        Random rnd(11);
        for (int i = 0; i < 9; ++i) {
            const double x = -1100 + i * 275 + rnd.range(-60, 60);
            const double y = -380 + rnd.range(0, 700);
            p.push_back(
                fillPath(cloud(x, y, rnd.range(180, 300), rnd.range(70, 110)), Json(color::white), 0.75));
        }
        for (int i = 0; i < 24; ++i) {
            extend(p, sparkle(rnd.range(-1180, 1180), rnd.range(-480, 480), rnd.range(8, 16), color::white,
                              0.8));
        }
        doc.add("selectionBG", clip({inlined(shape(p))}));
    }
    // Settings: a friendly purple room.
    {
        std::vector<Json> p{fillPath(rect(-kWide / 2, -505, kWide, 1010),
                                     linear(0, -505, 0, 505, {{0, "#8a6cff"}, {1, "#ff9ad5"}}))};
        Random rnd(12);
        // The bubbles stay inside the room, so that its height is the room's and it covers the stage.
        for (int i = 0; i < 16; ++i) {
            const double x = rnd.range(-1180, 1180), y = rnd.range(-480, 480), r = rnd.range(30, 110);
            p.push_back(fillPath(
                circle(std::clamp(x, -kWide / 2 + r, kWide / 2 - r), std::clamp(y, -505 + r, 505 - r), r),
                Json(color::white), 0.08));
        }
        for (int i = 0; i < 30; ++i) {
            extend(p, sparkle(rnd.range(-1180, 1180), rnd.range(-480, 480), rnd.range(8, 18), color::white,
                              0.7));
        }
        doc.add("settingsBG", clip({inlined(shape(p))}));
    }
    // Cover under modal panels: dims what lies beneath and takes its taps.
    doc.add("cover",
            clip({inlined(shape({fillPath(rect(-kWide / 2, -505, kWide, 1010), Json(color::ink), 0.6)}))}));

    // Loading overlay: a bright screen with a turning ring of paint dots.
    {
        std::vector<Json> bgPaths{fillPath(rect(-kWide / 2, -510, kWide, 1020),
                                           linear(0, -510, 0, 510, {{0, "#5cc8ff"}, {1, "#9b7bff"}}))};
        Random rnd(13);
        for (int i = 0; i < 26; ++i) {
            extend(bgPaths, sparkle(rnd.range(-1180, 1180), rnd.range(-480, 480), rnd.range(8, 18),
                                    color::white, 0.6));
        }
        doc.add("ui_LoadingBack", shape(bgPaths));
        const std::vector<std::string> dots{color::coral, color::orange,  color::sun,   color::leaf,
                                            color::teal,  color::skyDeep, color::grape, color::pink};
        std::vector<Json> ring;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const double a = i * 45.0 * kPi / 180;
            const double r = 26 + i * 3.5;
            ring.push_back(fillPath(circle(170 * std::cos(a), 170 * std::sin(a), r + 7), Json(color::white)));
            ring.push_back(fillPath(circle(170 * std::cos(a), 170 * std::sin(a), r), Json(dots[i])));
        }
        doc.add("ui_LoadingRing", shape(ring));
        doc.add("ui_LoadingBrush", shape(whiteIcon(star(0, 0, 80, 34, 5, 10), 6)));
        doc.add("LoadingScreen", clipFrames(animate(40, [](int f, double) {
                    const double pulse = 1 + 0.08 * std::sin(f * 2 * kPi / 40);
                    return std::vector<Json>{
                        use("ui_LoadingBack", Place().name("back")),
                        use("ui_LoadingRing", Place().rotation(f * 9.0).name("ring")),
                        use("ui_LoadingBrush", Place().scaleX(pulse).scaleY(pulse).name("star")),
                    };
                })));
    }
}

void addHeader(Document& doc) {
    // Stretched to the stage width and 15% of its height, so it is drawn at 1280 x 108.
    Path band;
    band.moveTo(-640, -54).lineTo(640, -54).lineTo(640, 34);
    const int bumps = 16;
    for (int i = 0; i < bumps; ++i) {
        const double x0 = 640 - i * 80.0;
        band.cubicTo(x0 - 20, 58, x0 - 60, 58, x0 - 80, 34);
    }
    band.close();
    std::vector<Json> p{fillPath(band.transformed(Matrix::translation(0, 6)), Json(color::ink), 0.18),
                        fillPath(band, linear(0, -54, 0, 54, {{0, "#ffb347"}, {1, "#ff7a8a"}})),
                        fillPath(rect(-640, -54, 1280, 10), Json(color::white), 0.25)};
    Random rnd(21);
    for (int i = 0; i < 18; ++i) {
        extend(p, sparkle(-620 + i * 72 + rnd.range(-10, 10), rnd.range(-36, 18), rnd.range(5, 9),
                          color::white, 0.7));
    }
    doc.add("_header", clip({inlined(shape(p))}));
}

void addButtons(Document& doc) {
    doc.add("settingBtn", cornerButton(color::grape, gearIcon(62)));
    doc.add("consentBtn", cornerButton(color::teal, shieldIcon(60)));
    doc.add("homeBtn", cornerButton(color::orange, houseIcon(62)));

    // Music switch: frame 1 on, frame 2 off.
    std::vector<Json> on = roundFace(60, color::mint);
    extend(on, whiteIcon(noteIcon(58)));
    std::vector<Json> off = roundFace(60, "#b9b3c9");
    extend(off, whiteIcon(noteIcon(58)));
    off.push_back(strokePath(capsule(-34, -34, 34, 34, 7), {8, color::white}, Json(color::coral)));
    doc.add("soundBtn",
            clipFrames({{{inlined(shape(on))}, "on", true}, {{inlined(shape(off))}, "off", true}}));

    // Support: a big mail card.
    std::vector<Json> s =
        card(520, 380, 56, linear(0, -190, 0, 190, {{0, "#8fe3ff"}, {1, color::skyDeep}}), 10);
    const Path env = envelopeIcon(230).transformed(Matrix::translation(-20, 0));
    extend(s, whiteIcon(env, 6));
    s.push_back(fillPath(circle(118, -86, 52), Json(color::white)));
    s.push_back(fillPath(heart(118, -84, 66), Json(color::coral)));
    s.push_back(fillPath(ellipse(0, -150, 200, 22), Json(color::white), 0.25));
    doc.add("supportBtn", clip({inlined(shape(s))}));
}

void addKeypad(Document& doc) {
    std::vector<Json> panel =
        card(640, 720, 64, linear(0, -360, 0, 360, {{0, "#fffdf7"}, {1, "#ffeccc"}}), 12, color::grape);
    panel.push_back(fillPath(roundRect(-280, -320, 560, 190, 40), Json(color::white)));
    panel.push_back(strokePath(roundRect(-280, -320, 560, 190, 40), {5, "#e6dcff"}));
    extend(panel,
           {fillPath(lockIcon(56).transformed(Matrix::translation(-236, -282)), Json(color::grape), 0.85)});
    doc.add("ui_KeypadPanel", shape(panel));

    const TextStyle question{"Comfortaa", 70, true, color::ink, "center"};
    const TextStyle answer{"Comfortaa", 62, true, color::coral, "center"};

    std::vector<Json> children{use("ui_KeypadPanel"),
                               inlined(textField(question, -250, -312, 500, 92), Place().name("quesTxt")),
                               inlined(textField(answer, -250, -220, 500, 84), Place().name("answer"))};
    const std::vector<std::string> names{"one", "two",   "three", "four", "five",
                                         "six", "seven", "eight", "nine"};
    const std::vector<std::string> faces{color::coral, color::orange,  color::sun,   color::leaf,
                                         color::teal,  color::skyDeep, color::grape, color::pink,
                                         color::mint,  color::orange};
    auto key = [&](const std::string& name, const std::string& digit, const std::string& face) {
        std::vector<Json> k{fillPath(roundRect(-66, -42, 132, 96, 30), Json(color::ink), 0.2),
                            fillPath(roundRect(-66, -48, 132, 96, 30), Json(tint(face, -0.25))),
                            fillPath(roundRect(-60, -48, 120, 86, 26),
                                     linear(0, -48, 0, 40, {{0, tint(face, 0.35)}, {1, face}}))};
        extend(k, outlinedText(digit, 60, 0, -5, Json(color::white), tint(face, -0.35), 4));
        doc.add("ui_Key_" + name, clip({inlined(shape(k))}));
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        key(names[i], std::to_string(i + 1), faces[i]);
        const double col = static_cast<double>(i % 3);
        const double row = static_cast<double>(i / 3);
        children.push_back(
            use("ui_Key_" + names[i], Place().x(-150 + 150 * col).y(-60 + 110 * row).name(names[i])));
    }
    key("zero", "0", faces[9]);
    children.push_back(use("ui_Key_zero", Place().x(0).y(270).name("zero")));

    doc.add("ui_KeyClose", clip({inlined(shape(closeFace(46)))}));
    children.push_back(use("ui_KeyClose", Place().x(282).y(-324).name("close")));
    doc.add("parentalLock", clip(children));
}

// A four-field text clip on a backing shape.
std::vector<Json> textFields(double x, double y, double w, double h, double size, const std::string& color) {
    std::vector<Json> out;
    const std::vector<std::pair<std::string, std::string>> fields{{"txtcjk", "Noto Sans CJK SC"},
                                                                  {"txtarab", "DejaVu Sans"},
                                                                  {"txtthai", "Loma"},
                                                                  {"txtrest", "Comfortaa"}};
    for (const auto& [name, font] : fields) {
        const TextStyle style{font, size, true, color, "center"};
        out.push_back(inlined(textField(style, x, y, w, h), Place().visible(name == "txtrest").name(name)));
    }
    return out;
}

void addMessages(Document& doc) {
    // Toast: a white pill, shown at 10% of the stage height. Its text box holds one line, wide enough for
    // the longest translation, and sits in the middle of the pill (centred on y -2).
    std::vector<Json> pill{fillPath(roundRect(-440, -52, 880, 112, 56), Json(color::ink), 0.2),
                           fillPath(roundRect(-440, -58, 880, 112, 56), Json(color::coral)),
                           fillPath(roundRect(-432, -50, 864, 96, 48), Json(color::white))};
    extend(pill, sparkle(-382, -2, 26, color::sun));
    extend(pill, sparkle(382, -2, 26, color::sun));
    doc.add("ui_ToastPill", shape(pill));
    std::vector<Json> toast{use("ui_ToastPill")};
    // Each field's box starts half its font's line height (41 px for Comfortaa at 36 px, 53 to 58 for the
    // others) above the pill's middle, since text lies from the top of its box.
    for (Json& field : textFields(-340, -30.5, 680, 60, 36, color::ink)) {
        if (field.value("name", "") == "txtrest")
            field["element"]["box"][1] = -22.5;
        toast.push_back(std::move(field));
    }
    doc.add("ToastClip", clip(toast));

    // Promotion panel header: origin at its top centre, so it hangs from the stage's top edge. Its text box
    // holds two lines, since several languages need them for "more_apps".
    std::vector<Json> ribbon{fillPath(roundRect(-120, 0, 240, 124, 24), Json(color::ink), 0.15),
                             fillPath(roundRect(-120, -24, 240, 140, 24),
                                      linear(0, 0, 0, 96, {{0, "#b08cff"}, {1, color::grape}})),
                             fillPath(rect(-120, 0, 240, 8), Json(color::white), 0.3)};
    extend(ribbon, sparkle(-98, 18, 10, color::sun));
    extend(ribbon, sparkle(98, 18, 10, color::sun));
    doc.add("ui_AdsRibbon", shape(ribbon));
    std::vector<Json> ads{use("ui_AdsRibbon")};
    extend(ads, textFields(-108, 20, 216, 84, 28, color::white));
    doc.add("Ads", clip(ads));

    // Promotion panel background: the right-hand strip of the home screen.
    std::vector<Json> panel{fillPath(roundRect(-128, -500, 290, 1000, 48), Json(color::ink), 0.18),
                            fillPath(roundRect(-120, -500, 280, 1000, 44), Json(color::white), 0.92),
                            fillPath(roundRect(-120, -500, 16, 1000, 8), Json(color::grape), 0.6)};
    Random rnd(31);
    for (int i = 0; i < 10; ++i) {
        extend(panel,
               sparkle(rnd.range(-90, 110), rnd.range(-380, 480), rnd.range(6, 11), color::grape, 0.25));
    }
    doc.add("MoreAppsPanelBG", clip({inlined(shape(panel)), transparentBox(240, 1000)}));

    // Maker's logo stamped on gallery pictures.
    std::vector<Json> logo{fillPath(roundRect(-170, -66, 340, 140, 70), Json(color::ink), 0.2),
                           fillPath(roundRect(-170, -72, 340, 140, 70), Json(color::white)),
                           strokePath(roundRect(-162, -64, 324, 124, 62), {6, color::grape})};
    extend(logo,
           outlinedText("Tavro", 76, 22, -4, linear(0, -40, 0, 40, {{0, color::orange}, {1, color::coral}}),
                        color::white, 3));
    logo.push_back(fillPath(star(-108, -4, 34, 15, 5, 5), Json(color::sun)));
    logo.push_back(strokePath(star(-108, -4, 34, 15, 5, 5), {4, tint(color::orange, -0.1)}));
    doc.add("TavroLogo", clip({inlined(shape(logo))}));
}

void addTiles(Document& doc) {
    // Tiles are square, 200 units; the grid shows them 20% of the stage width wide.
    constexpr double r = 30;
    // The shadow is a ring: the frame lies over the child's picture, which must show undimmed.
    Path shadow = roundRect(-100, -96, 200, 200, r);
    shadow.append(roundRect(-89, -89, 178, 178, r - 9).reversed());
    std::vector<Json> frame{fillPath(shadow, Json(color::ink), 0.18)};
    Path border = roundRect(-100, -100, 200, 200, r);
    border.append(roundRect(-89, -89, 178, 178, r - 9).reversed());
    frame.push_back(fillPath(border, Json(color::white)));
    Path edge = roundRect(-100, -100, 200, 200, r);
    edge.append(roundRect(-96, -96, 192, 192, r - 4).reversed());
    frame.push_back(fillPath(edge, Json(color::sun)));
    // The frame takes the whole tile's taps, its inside included.
    doc.add("Frame", clip({inlined(shape({fillPath(rect(-100, -100, 200, 200), Json(color::white))}),
                                   Place().alpha(0)),
                           inlined(shape(frame))}));
    doc.add("MaskFrame",
            clip({inlined(shape({fillPath(roundRect(-95, -95, 190, 190, r - 4), Json(color::white))}))}));

    std::vector<Json> lock{fillPath(roundRect(-100, -100, 200, 200, r), Json(color::ink), 0.55)};
    lock.push_back(fillPath(circle(0, -10, 58), Json(color::white)));
    lock.push_back(fillPath(lockIcon(64).transformed(Matrix::translation(0, -12)), Json(color::grape)));
    lock.push_back(fillPath(circle(58, 58, 30), Json(color::white)));
    lock.push_back(fillPath(circle(58, 58, 25), Json(color::coral)));
    lock.push_back(fillPath(playIcon(26).transformed(Matrix::translation(60, 58)), Json(color::white)));
    doc.add("adFrame", clip({inlined(shape(lock))}));

    // Only takes up room below the last row.
    doc.add("extraSpace", clip({transparentBox(200, 200)}));

    for (std::size_t i = 0; i < promoApps().size(); ++i) {
        const PromoApp& app = promoApps()[i];
        std::vector<Json> t =
            card(200, 200, r, linear(0, -100, 0, 100, {{0, tint(app.sky, 0.3)}, {1, app.sky}}), 7);
        t.push_back(fillPath(roundRect(-86, 50, 172, 40, 20), Json(color::white), 0.92));
        t.push_back(fillPath(textOutline(app.title, "Comfortaa", 21, 0, 70).first, Json(color::ink)));
        // The tile holds shapes only, so a tap anywhere on it targets the tile itself.
        doc.add(app.tile, clip({inlined(shape(t)),
                                inlined(shape(promoArt(static_cast<int>(i), 112)), Place().y(-16))}));
    }
}

} // namespace

void buildInterface(Document& doc) {
    addBackgrounds(doc);
    addHeader(doc);
    addButtons(doc);
    addKeypad(doc);
    addMessages(doc);
    addTiles(doc);
}

} // namespace orvane::artwork
