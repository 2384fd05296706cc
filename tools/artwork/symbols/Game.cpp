// Game artwork: the tool palette, the texture strips, the marker, the buttons, background, sparkles and
// the gallery-permission pop-up.
#include "tools/artwork/symbols/Art.h"
#include "tools/artwork/symbols/Library.h"

#include <cmath>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string texture(const std::string& item) {
    return "Images/" + item + ".png";
}

// Numbering starts at 1, so names[0] ends in "1". The same name serves as image file name, frame
// label and placement name, so renaming an item touches all of them.
std::vector<std::string> itemNames(const TextureKind& kind) {
    std::vector<std::string> names;
    for (int i = 1; i <= kind.count; ++i) {
        names.push_back(kind.stem + std::to_string(i));
    }
    return names;
}

// The clip that shows the chosen item's texture inside a tool icon: one stopped frame per item.
Json innerColor(const TextureKind& kind, const Path& outline) {
    std::vector<Frame> frames;
    for (const std::string& name : itemNames(kind)) {
        // The braces fill a Frame in field order: children, label, stop. The matrix brings the
        // image point near (64, 64) to the origin, since 27 / 0.42 is about 64.3; a new scale
        // needs a new offset to stay centred.
        frames.push_back(
            {{inlined(shape({fillPath(outline, bitmapFill(texture(name), 0.42, -27, -27))}))}, name, true});
    }
    return clipFrames(frames);
}

// The glow behind a tool. It comes as a list because the callers start their children with it,
// which puts it under the face. It is hidden at first and can be found by its name.
std::vector<Json> highlight1() {
    return {inlined(shape({fillPath(circle(0, 0, 62), Json(color::sun), 0.35),
                           fillPath(ring(0, 0, 56, 46), Json(color::sun))}),
                    Place().visible(false).name("highlight_1"))};
}

Json highlight2() {
    std::vector<Json> p;
    // Each row is x, y and outer radius; the inner radius is 0.4 of the outer, so 13 goes with
    // 5.2.
    for (const auto& s : std::vector<std::array<double, 3>>{{-46, -40, 13}, {48, -34, 9}, {-40, 46, 8}}) {
        p.push_back(
            strokePath(star(s[0], s[1], s[2], s[2] * 0.4, 4, 1), {3, color::orange}, Json(color::sun)));
    }
    return inlined(shape(p), Place().visible(false).name("highlight_2"));
}

// A drawing tool: white face with a coloured rim, its texture inside `outline`.
Json textureTool(Document& doc, const TextureKind& kind, const Path& outline, const std::string& rim) {
    // Drops the last character of the stem, whatever it is: a stem "ab_" gives items "ab_1",
    // "ab_2" and the clip "tool_InnerColor_ab". The clip is added to the document here, while the
    // tool itself is returned for the caller to add.
    const std::string inner = "tool_InnerColor_" + kind.stem.substr(0, kind.stem.size() - 1);
    doc.add(inner, innerColor(kind, outline));
    std::vector<Json> children = highlight1();
    std::vector<Json> face = roundFace(46, rim);
    face.push_back(fillPath(circle(0, -2, 37), Json(color::white)));
    children.push_back(inlined(shape(face)));
    children.push_back(use(inner, Place().name("innerColor")));
    // Drawn after the texture, so the 4-unit line, half of it inside the outline, covers the
    // texture's edge whichever item is shown.
    children.push_back(inlined(shape({strokePath(outline, {4, tint(rim, -0.2)}),
                                      fillPath(ellipse(-8, -14, 10, 5), Json(color::white), 0.5)})));
    children.push_back(highlight2());
    return clip(children);
}

Json eraserTool() {
    std::vector<Json> children = highlight1();
    std::vector<Json> face = roundFace(46, color::pink);
    face.push_back(fillPath(circle(0, -2, 37), Json(color::white)));
    // The parts are laid out level and then turned by the same matrix, which keeps them aligned.
    // The coloured end spans x 4 to 30 and so shares the right edge of the body, which spans -30
    // to 30; the outline comes last to cover both edges.
    const Matrix tilt = Matrix::rotation(-35);
    face.push_back(fillPath(roundRect(-30, -14, 60, 28, 8).transformed(tilt), Json("#ffb3cf")));
    face.push_back(fillPath(roundRect(4, -14, 26, 28, 6).transformed(tilt), Json(color::skyDeep)));
    face.push_back(
        strokePath(roundRect(-30, -14, 60, 28, 8).transformed(tilt), {3, tint(color::pink, -0.3)}));
    children.push_back(inlined(shape(face)));
    children.push_back(highlight2());
    return clip(children);
}

// The icon is appended to the face's paths and so is painted on top. Unlike the drawing tools,
// these clips have no highlight children to show or hide.
Json actionTool(const std::string& faceColor, const Path& icon) {
    std::vector<Json> face = roundFace(46, faceColor);
    extend(face, whiteIcon(icon, 3));
    return clip({inlined(shape(face))});
}

Json roundButton(const std::string& faceColor, const Path& icon) {
    std::vector<Json> face = roundFace(60, faceColor);
    extend(face, whiteIcon(icon, 4));
    return clip({inlined(shape(face))});
}

void addStrip(Document& doc, const std::string& name, const TextureKind& kind, int style) {
    // Items are 76 units square and stand at 0.96 of their height, the pitch at which wrapped items join.
    // The strip is shown 9.3 stage heights tall; its bounds are 6696 units, so at 720 pixels one unit is one
    // pixel. The column is a rotation of the items, so that the fifth item starts at y 340, level with the
    // middle of the page.
    constexpr double size = 76;
    // One step is 72.96 units, so neighbouring 76-unit items overlap by 3.04.
    constexpr double pitch = size * 0.96;
    constexpr double stripH = 6696;
    constexpr double markerY = 340;
    const std::vector<std::string> names = itemNames(kind);
    const int n = kind.count;
    // Finds the slot nearest the marker in a column roughly centred on 0, then shifts the column
    // so that this slot lands exactly on it. With n = 20, 340 / 72.96 + 10 = 14.66 gives slot 15,
    // and firstY is 340 - 1094.4 = -754.4. The slot exists only if n is at least 11: with n = 10
    // the result is 10, one past the last slot.
    const int fifthAt = static_cast<int>(std::lround((markerY + n * pitch / 2) / pitch));
    const double firstY = markerY - fifthAt * pitch;

    std::vector<Json> items;
    for (int j = 0; j < n; ++j) {
        // The remainder of a negative number is negative in C++, hence the added n and the second
        // remainder. With n = 20 and fifthAt = 15, slot 0 gives -11 and then 9, the tenth item,
        // while slot 15 gives 4, the fifth. With n = 0 the loop never runs, so nothing is divided
        // by zero.
        const int index = ((4 - fifthAt + j) % n + n) % n;
        const std::string& item = names[index];
        Path outer, inner;
        // In every style the inner outline lies 5.5 units inside the outer one, which leaves an
        // even white border around the texture. Any style other than 0 or 1 takes the last,
        // rounder form.
        if (style == 0) {
            outer = circle(0, 0, 34);
            inner = circle(0, 0, 28.5);
        } else if (style == 1) {
            outer = roundRect(-33, -33, 66, 66, 16);
            inner = roundRect(-27.5, -27.5, 55, 55, 11);
        } else {
            outer = roundRect(-33, -33, 66, 66, 28);
            inner = roundRect(-27.5, -27.5, 55, 55, 23);
        }
        // Shapes only, so a tap on the item targets the item clip itself.
        std::vector<Json> p{fillPath(rect(-38, -38, 76, 76), Json(color::white), 0),
                            fillPath(outer.transformed(Matrix::translation(0, 3)), Json(color::ink), 0.2),
                            fillPath(outer, Json(color::white)),
                            fillPath(inner, bitmapFill(texture(item), 0.45, -29, -29)),
                            strokePath(inner, {2, color::ink}, nullptr, 0.12)};
        // Item names have to be unique across all texture kinds, because the strips add their
        // items to one document and a repeated name aborts.
        doc.add("strip_" + item, clip({inlined(shape(p))}));
        items.push_back(use("strip_" + item, Place().y(firstY + j * pitch).name(item)));
    }
    const std::string scroller = "strip_" + name + "_scroller";
    doc.add(scroller, clip(items));
    // The box gives the strip its bounds whatever the number of items, and the items sit in a
    // named child of their own, so they can be moved as one without moving the strip.
    doc.add(name, clip({transparentBox(size, stripH), use(scroller, Place().name("colorScroller"))}));
}

} // namespace

// Needs at least three texture kinds, in the order that buildStrips uses as well; reordering them
// would give the tools other textures. Each textureTool call adds its inner clip before the tool
// that places it.
void buildTools(Document& doc) {
    const auto& kinds = textureKinds();
    doc.add("tool_glitter", textureTool(doc, kinds[0], star(0, 1, 31, 14, 5, 4), color::sun));
    doc.add("tool_pattern_glitter", textureTool(doc, kinds[1], drop(0, 10, 22), color::skyDeep));
    doc.add("tool_shape_glitter", textureTool(doc, kinds[2], heart(0, 2, 64), color::coral));
    doc.add("tool_eraser", eraserTool());
    doc.add("tool_cleanAll", actionTool(color::coral, binIcon(48)));
    doc.add("tool_undo", actionTool(color::teal, undoIcon(50)));

    // The palette stands whole on the stage, the tools centred in it with room for the chosen tool's glow.
    std::vector<Json> panel{
        fillPath(roundRect(-78, -372, 156, 752, 48), Json(color::ink), 0.15),
        fillPath(roundRect(-78, -378, 156, 752, 48), Json(color::white)),
        fillPath(roundRect(-78, -378, 156, 752, 48), linear(-78, 0, 78, 0, {{0, "#f3ecff"}, {1, "#ffffff"}})),
        strokePath(roundRect(-72, -372, 144, 740, 42), {6, "#d9c8ff"})};
    doc.add("tool_PanelBack", shape(panel));
    std::vector<Json> children{use("tool_PanelBack")};
    // The order is the order on the palette from top to bottom, and each entry must match a
    // "tool_" symbol added above.
    const std::vector<std::string> tools{"glitter", "pattern_glitter", "shape_glitter",
                                         "eraser",  "cleanAll",        "undo"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // The centres run from -302 to 298 in steps of 120. The panel spans -378 to 374, so both
        // ends keep 76 units, enough for a glow of radius 62. A seventh tool would need a panel
        // 120 units taller.
        children.push_back(
            use("tool_" + tools[i], Place().y(-302 + 120.0 * static_cast<double>(i)).name(tools[i])));
    }
    doc.add("OptionsPallete", clip(children));

    // Marker: its left half is empty, so the arrow's tip touches the strip's right edge, and its box
    // reaches over the item it points at.
    std::vector<Json> arrow;
    // The tip is at x 4, just right of the clip's origin; the head reaches to 42 and the shaft to
    // 102. The points mirror each other about y 0, so the arrow is level with the position at
    // which it is placed.
    Path a = roundPolygon({{4, 0}, {42, -28}, {42, -11}, {102, -11}, {102, 11}, {42, 11}, {42, 28}}, 5);
    arrow.push_back(fillPath(a.transformed(Matrix::translation(0, 4)), Json(color::ink), 0.2));
    arrow.push_back(
        strokePath(a, {7, color::white}, linear(0, -28, 0, 28, {{0, "#ff9a9a"}, {1, color::coral}})));
    arrow.push_back(fillPath(star(80, 0, 10, 4, 4, 1), Json(color::white)));
    doc.add("colorSelector", clip({transparentBox(216, 60), inlined(shape(arrow))}));

    doc.add("TickMarkBtn", roundButton(color::leaf, checkIcon(66)));
    doc.add("cameraButton", roundButton(color::skyDeep, cameraIcon(62)));
    doc.add("HomeBtn", roundButton(color::orange, houseIcon(62)));
}

// The last argument picks the form of the items, so the three strips can be told apart by outline
// as well as by texture.
void buildStrips(Document& doc) {
    const auto& kinds = textureKinds();
    addStrip(doc, "GlitterPallette", kinds[0], 0);
    addStrip(doc, "PatternPallette", kinds[1], 1);
    addStrip(doc, "ShapePallette", kinds[2], 2);
}

void buildScene(Document& doc) {
    // Game background: soft and light, so the page and the textures stand out.
    {
        std::vector<Json> p{fillPath(rect(-1200, -500, 2400, 1000),
                                     linear(0, -500, 0, 500, {{0, "#fff4e6"}, {1, "#ffe3f1"}}))};
        Path dots;
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 30; ++col) {
                // Odd rows move by 41, half the column step of 82, which staggers the dots. They
                // are gathered in one path and so share a single fill and opacity.
                dots.append(circle(-1180 + col * 82 + (row % 2) * 41, -470 + row * 86, 9));
            }
        }
        p.push_back(fillPath(dots, Json(color::white), 0.7));
        Path wave;
        wave.moveTo(-1200, 420);
        for (int i = 0; i < 12; ++i) {
            const double x0 = -1200 + i * 200;
            // Twelve waves of 200 units span -1200 to 1200. Each starts and ends at y 420 heading
            // along (60, -40), so neighbours join without a kink; moving one control point means
            // moving the other to match.
            wave.cubicTo(x0 + 60, 380, x0 + 140, 460, x0 + 200, 420);
        }
        wave.lineTo(1200, 500).lineTo(-1200, 500).close();
        p.push_back(fillPath(wave, Json("#ffd1e6")));
        doc.add("bg", clip({inlined(shape(p))}));
    }
    // Sparkles twinkling over the page, in a fixed 900-unit box so the overlay's size never changes.
    {
        doc.add("scene_Sparkle", shape({fillPath(star(0, 0, 30, 8, 4, 1), Json(color::sun), 0.6),
                                        fillPath(star(0, 0, 24, 6, 4, 1), Json(color::white)),
                                        fillPath(circle(0, 0, 6), Json(color::sun))}));
        struct S {
            double x, y, size, phase;
        };
        std::vector<S> sparkles;
        Random rnd(61);
        for (int i = 0; i < 14; ++i) {
            // Centres stay within 350 of the middle, and the largest star reaches 30 * 1.1 = 33
            // units further, so 383 lies well inside the box's half width of 450.
            sparkles.push_back({rnd.range(-350, 350), rnd.range(-350, 350), rnd.range(0.5, 1.1), rnd.next()});
        }
        constexpr int frames = 60;
        doc.add("GlitterAnim", clipFrames(animate(frames, [&](int f, double) {
                    std::vector<Json> out{transparentBox(900, 900)};
                    for (std::size_t i = 0; i < sparkles.size(); ++i) {
                        const S& s = sparkles[i];
                        // The phase is a fraction of a turn, and frame 60 would equal frame 0, so
                        // the twinkle loops without a jump. With phase 0 the sparkle is at full
                        // size on frame 15, where the sine is 1, and gone from frame 30 on, where
                        // the sine is no longer positive.
                        const double wave = std::sin(2 * kPi * (static_cast<double>(f) / frames + s.phase));
                        const double k = std::max(0.0, wave) * s.size;
                        // A sparkle at scale 0 is still placed, so each frame holds the same ids
                        // in the same order.
                        out.push_back(
                            use("scene_Sparkle", Place()
                                                     .x(s.x)
                                                     .y(s.y)
                                                     .scaleX(k)
                                                     .scaleY(k)
                                                     .rotation(f * 3.0)
                                                     .alpha(std::max(0.0, wave))
                                                     .id(std::string("s").append(std::to_string(i)))));
                    }
                    return out;
                })));
    }
    // Gallery permission pop-up: the photo needs the gallery; the close key takes the pop-up away.
    {
        std::vector<Json> p =
            card(640, 480, 56, linear(0, -240, 0, 240, {{0, "#fffdf7"}, {1, "#ffeccc"}}), 12, color::skyDeep);
        p.push_back(fillPath(circle(0, -70, 110), Json("#e4f6ff")));
        p.push_back(fillPath(photoIcon(150).transformed(Matrix::translation(0, -70)), Json(color::skyDeep)));
        // The white disc covers a part of the photo icon, so the lock painted next stands clear of
        // it; the order of these fills matters.
        p.push_back(fillPath(circle(62, -16, 38), Json(color::white)));
        p.push_back(fillPath(lockIcon(46).transformed(Matrix::translation(62, -18)), Json(color::coral)));
        // The words are stored as outlines, not as a text field, so they cannot be changed at run
        // time; new wording means building the document again.
        p.push_back(fillPath(textOutline("Please allow photo access", "Comfortaa", 34, 0, 94).first,
                             Json(color::ink)));
        p.push_back(fillPath(textOutline("in your device settings", "Comfortaa", 30, 0, 146).first,
                             Json(tint(color::ink, 0.3))));
        doc.add("scene_PermissionCard", shape(p));
        doc.add("scene_PermissionClose", clip({inlined(shape(closeFace(46)))}));
        // The close key comes after the card and so lies on top of it. Its centre is 28 units from
        // the right edge and 26 from the top of the 640 by 480 card, and its name is how code can
        // find it.
        doc.add("permission", clip({use("scene_PermissionCard"),
                                    use("scene_PermissionClose", Place().x(292).y(-214).name("close"))}));
    }
}

} // namespace orvane::artwork
