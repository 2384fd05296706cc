/*
 * Renders the generator's JSON symbols to PNG pictures with cairo and Pango, as contact sheets and
 * as mock-ups of whole screens. Symbols must be loaded first; drawing then walks from a symbol
 * through its child lists and placements down to shapes and text. The same walk serves two passes:
 * given a Box it gathers extents and paints nothing, given a null Box it paints. Screen layouts
 * rest on this, since they measure a symbol, work out its scale and position from the result, and
 * then draw it. The walk shares the symbol table, a cache of texture images and the name of the
 * placement being drawn, which picks sample text for blank fields.
 */
#include "tools/artwork/symbols/Preview.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <pango/pangocairo.h>
#include <set>
#include <sstream>

namespace orvane::artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns "#rrggbb" or "#rrggbbaa" into four values from 0 to 1. "#ff9ad5" gives 255/255 = 1,
// 154/255 = 0.60 and 213/255 = 0.84, with alpha 1 because only a nine-character string carries its
// own.
void color(const std::string& hex, double out[4]) {
    out[3] = 1;
    for (int i = 0; i < 3; ++i) {
        out[i] = std::strtol(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0;
    }
    if (hex.size() == 9) {
        out[3] = std::strtol(hex.substr(7, 2).c_str(), nullptr, 16) / 255.0;
    }
}

// Replays path data made of absolute M, L, C and Z commands as the current cairo path, replacing
// the one before. The command letter stays in force between coordinate groups, so "L1 2 3 4" adds
// two lines.
void buildPath(cairo_t* cr, const std::string& d) {
    cairo_new_path(cr);
    std::size_t i = 0;
    char cmd = 0;
    auto number = [&]() {
        while (i < d.size() && (d[i] == ' ' || d[i] == ',')) {
            ++i;
        }
        char* end = nullptr;
        // strtod reports where the number ended, and that moves the shared index on, so successive
        // calls read successive coordinates.
        const double v = std::strtod(d.c_str() + i, &end);
        i = static_cast<std::size_t>(end - d.c_str());
        return v;
    };
    while (i < d.size()) {
        if (std::isalpha(static_cast<unsigned char>(d[i]))) {
            cmd = d[i++];
        }
        if (cmd == 'M') {
            const double x = number();
            const double y = number();
            cairo_move_to(cr, x, y);
        } else if (cmd == 'L') {
            const double x = number();
            const double y = number();
            cairo_line_to(cr, x, y);
        } else if (cmd == 'C') {
            double v[6];
            for (double& n : v) {
                n = number();
            }
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (cmd == 'Z') {
            cairo_close_path(cr);
            while (i < d.size() && d[i] == ' ') {
                ++i;
            }
            // Z takes no numbers, so it must not stay in force: a stray character after it would
            // then close the path again and again without being consumed. With no command set, the
            // last branch skips such characters.
            cmd = 0;
        } else {
            ++i;
        }
    }
}

// Adds the current path's extents to the box. They describe the bare geometry, so line width does
// not count and a stroked outline reaches half its width beyond the measured box.
void addExtents(cairo_t* cr, Box* box, bool stroke) {
    if (box == nullptr) {
        return;
    }
    // The path stays in device space; extents under the identity give the box in device space.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    (void)stroke;
    cairo_restore(cr);
    if (x1 >= x0) {
        box->add(x0, y0);
        box->add(x1, y1);
    }
}

// Gives a blank field something to show, chosen by its placement name. Other names yield an empty
// string, so the sibling fields for other scripts stay blank in the preview.
std::string sampleText(const std::string& name) {
    if (name == "txtrest") {
        return "Saved to gallery!";
    }
    if (name == "quesTxt") {
        return "7 + 5 = ";
    }
    if (name == "answer") {
        return "1_";
    }
    return "";
}

// Runs `body` on a new ARGB canvas and writes it as a PNG file.
void canvas(const std::string& out, int w, int h, const std::function<void(cairo_t*)>& body) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    body(cr);
    cairo_surface_write_to_png(s, out.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// Restricts drawing to one quarter of a 2 x 2 sheet and moves the origin there.
void quadrant(cairo_t* cr, double w, double h, int col, int row) {
    // The clip can only shrink until the graphics state is restored, so callers wrap each quarter
    // in cairo_save and cairo_restore. With w = 1280, column 1 covers x from 1280 to 2560, and
    // drawing at x = 0 lands on its left edge.
    cairo_rectangle(cr, col * w, row * h, w, h);
    cairo_clip(cr);
    cairo_translate(cr, col * w, row * h);
}

} // namespace

void Box::add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

// The cache owns its surfaces. Entries for images that failed to load hold nullptr, which
// cairo_surface_destroy ignores.
Preview::~Preview() {
    for (auto& [src, surface] : images_) {
        cairo_surface_destroy(surface);
    }
}

// Merges one document into the symbol table, so several documents can refer to each other's
// symbols. A name that is already present is replaced by the later document's symbol, and a file
// that cannot be opened adds nothing.
void Preview::load(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        return;
    }
    const Json doc = Json::parse(f);
    for (const auto& [name, symbol] : doc.at("symbols").items()) {
        symbols_[name] = symbol;
    }
}

// Loads a texture relative to the data directory on first use. The cache keeps ownership, so
// callers must not destroy the result; nullptr means the picture could not be read.
cairo_surface_t* Preview::image(const std::string& src) {
    auto it = images_.find(src);
    if (it != images_.end()) {
        return it->second;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png((dataDir_ + "/" + src).c_str());
    // cairo reports a missing or unreadable file through the surface's status, not through a null
    // pointer, so the error surface is released and turned into nullptr here.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        s = nullptr;
    }
    // Failures are cached too, so a missing texture is looked for on disk once, however many paths
    // use it.
    images_[src] = s;
    return s;
}

// Makes a cairo pattern from a fill: a colour string, a gradient or a repeating bitmap. Each call
// returns a new pattern that the caller must destroy. A fill of another kind comes out opaque
// black.
cairo_pattern_t* Preview::paint(const Json& fill) {
    if (fill.is_string()) {
        double c[4];
        color(fill.get<std::string>(), c);
        return cairo_pattern_create_rgba(c[0], c[1], c[2], c[3]);
    }
    cairo_pattern_t* p = nullptr;
    if (fill.contains("linear")) {
        const Json& l = fill["linear"];
        p = cairo_pattern_create_linear(l[0], l[1], l[2], l[3]);
    } else if (fill.contains("radial")) {
        const Json& r = fill["radial"];
        // The inner circle has radius 0 at the same centre, so stop 0 lies at the centre and stop
        // 1 on the outer radius.
        p = cairo_pattern_create_radial(r[0], r[1], 0, r[0], r[1], r[2]);
    } else if (fill.contains("bitmap")) {
        cairo_surface_t* s = image(fill["bitmap"].get<std::string>());
        if (s == nullptr) {
            return cairo_pattern_create_rgba(1, 0, 1, 1); // missing texture shows magenta
        }
        // The pattern takes its own reference to the surface, so destroying the pattern later
        // leaves the cached image alive.
        p = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        if (fill.contains("matrix")) {
            const Json& m = fill["matrix"];
            cairo_matrix_t mx;
            cairo_matrix_init(&mx, m[0], m[1], m[2], m[3], m[4], m[5]);
            // The fill's matrix maps bitmap to shape space, while cairo wants the way from shape
            // to bitmap, hence the inverse. With a scale of 0.5, shape position 10 must read
            // texture pixel 20.
            cairo_matrix_invert(&mx);
            cairo_pattern_set_matrix(p, &mx);
        }
        return p;
    }
    if (p != nullptr) {
        for (const Json& s : fill["stops"]) {
            double c[4];
            color(s[1].get<std::string>(), c);
            cairo_pattern_add_color_stop_rgba(p, s[0].get<double>(), c[0], c[1], c[2], c[3]);
        }
        return p;
    }
    return cairo_pattern_create_rgba(0, 0, 0, 1);
}

// Draws the paths in order, later ones on top. When measuring, each path is built and its extents
// taken, but fill, stroke and opacity are passed over, so even a fully transparent path takes up
// room.
void Preview::drawShape(cairo_t* cr, const Json& shape, Box* box) {
    for (const Json& path : shape["paths"]) {
        buildPath(cr, path["d"].get<std::string>());
        addExtents(cr, box, false);
        if (box != nullptr) {
            continue;
        }
        const double opacity = path.value("opacity", 1.0);
        // Fill and stroke are drawn at full strength into a group that is faded once as a whole.
        // Fading them one by one would let the fill show through the inner half of the stroke.
        if (opacity < 1) {
            cairo_push_group(cr);
        }
        cairo_path_t* saved = cairo_copy_path(cr);
        if (path.contains("fill")) {
            // Under the default nonzero rule a hole appears only where the inner outline runs the
            // opposite way to the outer one, as in frames built by appending a reversed rectangle.
            cairo_set_fill_rule(cr, path.value("fillRule", "nonzero") == "evenodd" ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                   : CAIRO_FILL_RULE_WINDING);
            cairo_pattern_t* p = paint(path["fill"]);
            cairo_set_source(cr, p);
            // The path is kept because the stroke below runs along the same outline.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
        }
        if (path.contains("stroke")) {
            const Json& s = path["stroke"];
            double c[4];
            color(s.value("color", "#000000"), c);
            cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
            cairo_set_line_width(cr, s["width"].get<double>());
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
        cairo_path_destroy(saved);
        if (opacity < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, opacity);
        }
    }
}

// Draws one text field, wrapped to the width of its box and centred in its height. For measuring,
// the box itself counts instead of the glyphs, so a symbol's size does not change with its font or
// sample text.
void Preview::drawText(cairo_t* cr, const Json& text, const std::string& name, Box* box) {
    const Json& b = text["box"];
    const double x = b[0], y = b[1], w = b[2], h = b[3];
    if (box != nullptr) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, w, h);
        addExtents(cr, box, false);
        // The current path is not part of the state that cairo_save and cairo_restore handle, so
        // it has to be cleared by hand.
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    std::string s = text.value("text", "");
    if (s.empty()) {
        s = sampleText(name);
    }
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(text["font"].get<std::string>().c_str());
    // An absolute size is in drawing units, not in points that depend on the screen resolution.
    // Pango counts in 1/PANGO_SCALE units, so a size of 70 is passed as 70 * 1024 = 71680.
    pango_font_description_set_absolute_size(desc, text["size"].get<double>() * PANGO_SCALE);
    pango_font_description_set_weight(desc, text.value("bold", false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    // The width sets both where lines wrap and the span in which they are aligned; centred and
    // right-aligned text need it.
    pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
    const std::string align = text.value("align", "left");
    pango_layout_set_alignment(layout, align == "center" ? PANGO_ALIGN_CENTER
                                                         : (align == "right" ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT));
    pango_layout_set_text(layout, s.c_str(), -1);
    double c[4];
    color(text.value("color", "#000000"), c);
    cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
    int lw, lh;
    pango_layout_get_pixel_size(layout, &lw, &lh);
    // Text 60 high in a box 84 high starts 12 below the box's top. Text taller than the box gives
    // a negative offset and sticks out equally above and below.
    cairo_move_to(cr, x, y + (h - lh) / 2);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

// Draws or measures one placed child: finds its symbol by name or takes the inline element,
// applies its transform and alpha, and passes it to drawSymbol. Hidden placements and unknown
// symbol names are skipped in both passes, so they do not widen the bounds either.
void Preview::drawPlacement(cairo_t* cr, const Json& pl, int time, Box* box) {
    if (!pl.value("visible", true)) {
        return;
    }
    const Json* symbol = nullptr;
    if (pl.contains("symbol")) {
        const std::string name = pl["symbol"];
        if (!symbols_.contains(name)) {
            return;
        }
        symbol = &symbols_[name];
    } else {
        symbol = &pl["element"];
    }
    cairo_save(cr);
    if (pl.contains("matrix")) {
        const Json& m = pl["matrix"];
        cairo_matrix_t mx;
        cairo_matrix_init(&mx, m[0], m[1], m[2], m[3], m[4], m[5]);
        cairo_transform(cr, &mx);
    } else {
        // Reading inwards, a point is scaled first, then rotated, then moved. With x = 10,
        // rotation 90 and scaleX 2, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        cairo_translate(cr, pl.value("x", 0.0), pl.value("y", 0.0));
        cairo_rotate(cr, pl.value("rotation", 0.0) * kPi / 180);
        const double sx = pl.value("scaleX", 1.0);
        const double sy = pl.value("scaleY", 1.0);
        // A zero scale cannot be inverted and would put the cairo context into a lasting error
        // state, after which nothing more would be drawn. Such a placement is invisible anyway, so
        // it is left out, with the saved state restored first.
        if (sx == 0 || sy == 0) {
            cairo_restore(cr);
            return;
        }
        cairo_scale(cr, sx, sy);
    }
    const double alpha = pl.value("alpha", 1.0);
    // Hands the placement's name to drawSymbol, which copies it on entry, since deeper placements
    // overwrite this field. It must be set right before the call below.
    textName_ = pl.value("name", "");
    // Alpha plays no part in measuring, so an invisible hit area with alpha 0 still counts towards
    // the symbol's size.
    if (box != nullptr) {
        drawSymbol(cr, *symbol, 0, time, box);
    } else if (alpha > 0) {
        // The symbol is flattened before it is faded, so that overlapping children do not show
        // through each other.
        if (alpha < 1) {
            cairo_push_group(cr);
        }
        // Frame 0 tells a nested clip to choose its frame from the elapsed ticks instead of
        // showing a given one.
        drawSymbol(cr, *symbol, 0, time, nullptr);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    }
    cairo_restore(cr);
}

// Draws a child list from back to front and applies two kinds of mask: one named by a placement
// for itself, and clipMask for the whole list. A mask name that matches no child leaves the
// content unmasked.
void Preview::drawList(cairo_t* cr, const Json& list, int time, Box* box, const std::string& clipMask) {
    std::set<std::string> masks;
    if (!clipMask.empty()) {
        masks.insert(clipMask);
    }
    // Mask names are gathered before drawing because a mask may stand before or after the child it
    // cuts. The children so named serve as stencils and are not drawn as pictures.
    for (const Json& pl : list) {
        if (pl.contains("mask")) {
            masks.insert(pl["mask"].get<std::string>());
        }
    }
    auto find = [&](const std::string& name) -> const Json* {
        for (const Json& pl : list) {
            if (pl.value("name", "") == name) {
                return &pl;
            }
        }
        return nullptr;
    };
    const Json* clipMaskPl = clipMask.empty() ? nullptr : find(clipMask);
    // The whole list goes into a group that is popped after the loop. Both places test the same
    // condition, so that pushes and pops stay paired.
    if (clipMaskPl != nullptr && box == nullptr) {
        cairo_push_group(cr);
    }
    for (const Json& pl : list) {
        if (masks.contains(pl.value("name", ""))) {
            continue;
        }
        const Json* m = pl.contains("mask") ? find(pl["mask"].get<std::string>()) : nullptr;
        if (m != nullptr && box == nullptr) {
            // Content and stencil are rendered into separate groups, then the content is painted
            // through the stencil's alpha. The stencil's colour does not matter, and a
            // half-transparent stencil lets half of the content through.
            cairo_push_group(cr);
            drawPlacement(cr, pl, time, nullptr);
            cairo_pattern_t* content = cairo_pop_group(cr);
            cairo_push_group(cr);
            drawPlacement(cr, *m, time, nullptr);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(content);
            cairo_pattern_destroy(mask);
        } else {
            // While measuring, masked content lands here too and counts at its full, uncut extent;
            // the mask itself adds nothing.
            drawPlacement(cr, pl, time, box);
        }
    }
    if (clipMaskPl != nullptr && box == nullptr) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        drawPlacement(cr, *clipMaskPl, time, nullptr);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(content);
        cairo_pattern_destroy(mask);
    }
}

// Dispatches on the symbol's type. A frame above 0 counts from 1 and picks that frame of a clip,
// while 0 marks a nested clip that plays by itself. All nested clips receive the same tick count,
// as if they had started together with the outermost symbol.
void Preview::drawSymbol(cairo_t* cr, const Json& symbol, int frame, int time, Box* box) {
    const std::string type = symbol["type"];
    const std::string name = textName_;
    if (type == "shape") {
        drawShape(cr, symbol, box);
    } else if (type == "text") {
        drawText(cr, symbol, name, box);
    } else if (type == "button") {
        // A still picture shows a button at rest, so its other states are neither drawn nor
        // measured.
        drawList(cr, symbol["up"], time, box);
    } else if (type == "bitmap") {
        // Not used by the generated artwork.
    } else if (type == "clip") {
        if (symbol.contains("children")) {
            drawList(cr, symbol["children"], time, box, symbol.value("mask", ""));
            return;
        }
        const Json& frames = symbol["frames"];
        const int n = static_cast<int>(frames.size());
        int index = 0;
        if (frame > 0) {
            // A frame past the end shows the last one: frame 30 of a 20-frame clip gives index 19.
            index = std::clamp(frame - 1, 0, n - 1);
        } else if (!frames[0].value("stop", false)) {
            // A nested clip plays on its own: show where it would be after `time` ticks.
            index = time % n;
            for (int i = 0; i < std::min(time, n); ++i) {
                if (frames[i].value("stop", false) && i > 0) {
                    index = std::min(index, i);
                    break;
                }
            }
        }
        drawList(cr, frames[index]["children"], time, box, symbol.value("mask", ""));
    }
}

// Paints a symbol at the context's origin; an unknown name paints nothing. Frames count from 1, so
// frame 30 shows nested clips after 29 ticks.
void Preview::draw(cairo_t* cr, const std::string& name, int frame) {
    if (!symbols_.contains(name)) {
        return;
    }
    // Clears the name left by an earlier drawing, which could otherwise give sample text to a
    // top-level text symbol.
    textName_.clear();
    drawSymbol(cr, symbols_[name], frame, frame - 1, nullptr);
}

// Measures a symbol through the drawing walk without painting, and returns the box in the units of
// the context's current transform. An unknown or empty symbol returns an empty box, which callers
// test before dividing by its size.
Box Preview::bounds(cairo_t* cr, const std::string& name, int frame) {
    Box box;
    if (symbols_.contains(name)) {
        textName_.clear();
        drawSymbol(cr, symbols_[name], frame, frame - 1, &box);
    }
    // Back from device space to the caller's user space (no rotation in the callers).
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!box.empty()) {
        Box user;
        cairo_matrix_invert(&m);
        double xs[2] = {box.x0, box.x1};
        double ys[2] = {box.y0, box.y1};
        for (double x : xs) {
            // All four corners are mapped back and gathered anew, so the result stays ordered even
            // where an axis is flipped.
            for (double y : ys) {
                double ux = x, uy = y;
                cairo_matrix_transform_point(&m, &ux, &uy);
                user.add(ux, uy);
            }
        }
        return user;
    }
    return box;
}

// Draws a labelled grid with one symbol frame per cell, each scaled to fit and with 24 pixels
// below it for the label.
void Preview::sheet(const std::vector<std::pair<std::string, int>>& cells, const std::string& out, int cell,
                    int columns) {
    // Rounds up so that a partly filled last row gets its space: 10 cells in 4 columns need (10 +
    // 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    canvas(out, cell * columns, (cell + 24) * rows, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
    cairo_paint(cr);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = static_cast<int>(i) % columns * cell;
        const int cy = static_cast<int>(i) / columns * (cell + 24);
        // Checkerboard so white and transparent parts show.
        for (int y = 0; y < cell; y += 16) {
            for (int x = 0; x < cell; x += 16) {
                const bool dark = ((x + y) / 16) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
                cairo_rectangle(cr, cx + x, cy + y, 16, 16);
                cairo_fill(cr);
            }
        }
        const auto& [name, frame] = cells[i];
        cairo_save(cr);
        const Box b = bounds(cr, name, frame);
        if (!b.empty()) {
            // Fits the longer side and leaves 10 pixels on each side. In a cell of 200, a box of
            // 300 x 100 gets k = 180 / 300 = 0.6 and is drawn 180 x 60.
            const double k = (cell - 20) / std::max(b.w(), b.h());
            cairo_translate(cr, cx + cell / 2.0, cy + cell / 2.0);
            cairo_scale(cr, k, k);
            // Symbols need not be centred on their origin, so the middle of the box is shifted to
            // the origin before scaling and then to the cell's centre.
            cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
            draw(cr, name, frame);
        }
        // Drops the symbol's scale, so that labels come out the same size in each cell.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, cx + 4, cy + cell + 16);
        const std::string label = frame > 1 ? name + " #" + std::to_string(frame) : name;
        cairo_show_text(cr, label.c_str());
    }
    });
}

// Scales a symbol to the given height or, if that is 0, to the given width, and puts its origin,
// not the middle of its box, at (x, y). A positive sy sets the height separately, as for the
// header, which is 1280 x 108 on a 1280 x 720 stage. The returned size lets callers measure with
// drawIt false before they choose a position.
Preview::Placed Preview::place(cairo_t* cr, const std::string& name, double height, double width, double x, double y,
                               bool drawIt, double sy) {
    cairo_save(cr);
    // Under the identity the box comes out in the symbol's own units, whatever offset or scale the
    // caller has set.
    cairo_identity_matrix(cr);
    const Box b = bounds(cr, name);
    cairo_restore(cr);
    if (b.empty()) {
        // A missing symbol reports size 0 and scale 1, so layouts that depend on it still get
        // usable numbers.
        return {x, y, 1, 0, 0};
    }
    const double k = height > 0 ? height / b.h() : width / b.w();
    const double kY = sy > 0 ? sy / b.h() : k;
    if (drawIt) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, k, kY);
        draw(cr, name);
        cairo_restore(cr);
    }
    return {x, y, k, b.w() * k, b.h() * kY};
}

// Mocks up the drawing screen. Positions are chained from the right edge leftwards: the options
// palette, the glitter strip beside it, then the tick and camera buttons. Each item is therefore
// measured before the next can be placed.
void Preview::gameScreen(const std::string& out, int w, int h) {
    canvas(out, w, h, [&](cairo_t* cr) {
    const double W = w, H = h;
    place(cr, "bg", 1.1 * H, 0, W / 2, H / 2);
    Placed page{};
    if (has("Vantrel_1")) {
        const Placed probe = place(cr, "Vantrel_1", 0.75 * H, 0, 0, 0, false);
        page = place(cr, "Vantrel_1", 0.75 * H, 0, W / 2 - probe.w / 8, H - probe.h / 2 * 1.406);
    } else {
        // Without the page symbol, a white square of the same side marks its place, and its centre
        // still positions the glitter animation.
        const double side = 0.75 * H;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, W / 2 - side / 8 - side / 2, 0.47275 * H - side / 2, side, side);
        cairo_fill(cr);
        page = {W / 2 - side / 8, 0.47275 * H, 1, side, side};
    }
    place(cr, "GlitterAnim", 0.9 * H, 0, page.x, page.y);
    const Placed opt = place(cr, "OptionsPallete", 0.96 * H, 0, 0, 0, false);
    // Leaves a gap of 0.015 H to the right edge, 10.8 pixels at a height of 720, for a palette
    // centred on its origin.
    const double optX = W - opt.w / 2 - 0.015 * H;
    const Placed strip = place(cr, "GlitterPallette", 9.3 * H, 0, 0, 0, false);
    const double stripX = optX - opt.w - strip.w * 0.86;
    place(cr, "GlitterPallette", 9.3 * H, 0, stripX, 0);
    const Placed tick = place(cr, "TickMarkBtn", 0.1 * H, 0, 0, 0, false);
    place(cr, "TickMarkBtn", 0.1 * H, 0, stripX - tick.w * 0.95, tick.w * 0.51);
    const Placed cam = place(cr, "cameraButton", 0.1 * H, 0, 0, 0, false);
    place(cr, "cameraButton", 0.1 * H, 0, stripX - tick.w * 0.95 - tick.w * 1.2, cam.w * 0.51);
    const Placed home = place(cr, "HomeBtn", 0.1 * H, 0, 0, 0, false);
    place(cr, "HomeBtn", 0.1 * H, 0, home.w * 0.9, home.w * 0.51);
    // The marker stands level with the glitter strip's fifth item.
    double fifthY = 0;
    for (const Json& pl : symbols_["strip_GlitterPallette_scroller"]["children"]) {
        if (pl["name"] == "glitter_5") {
            // The item's y is in the strip's own units, so the strip's scale turns it into pixels.
            // No offset is added because the strip is placed at y = 0.
            fifthY = pl.value("y", 0.0) * strip.scale;
        }
    }
    place(cr, "colorSelector", 0.075 * H, 0, stripX + strip.w / 2, fifthY);
    place(cr, "OptionsPallete", 0.96 * H, 0, optX, H / 2);
    });
}

// Mocks up the tile grid, four tiles to a row, with the header and buttons drawn last so that they
// lie over the tiles.
void Preview::gridScreen(const std::string& out, int w, int h) {
    canvas(out, w, h, [&](cairo_t* cr) {
    const double W = w, H = h;
    place(cr, "selectionBG", 1.01 * H, 0, W / 2, H / 2);
    const Placed homeProbe = place(cr, "homeBtn", 0.1 * H, 0, 0, 0, false);
    const double L = 0.75 * homeProbe.w;
    // Wide stages start the grid lower: 1280 x 720 has a ratio of 1.78 and starts at 216, while
    // 2400 x 1000 has 2.4 and starts at 350.
    const double y0 = W / H >= 1.8 ? 0.35 * H : 0.30 * H;
    const std::vector<std::string> first{"Vantrel_1", "Vantrel_2", "Vantrel_3", "MoreApp_1", "MoreApp_2", "Vantrel_4",
                                         "Vantrel_5", "Vantrel_6", "Vantrel_7", "Vantrel_8", "Vantrel_9", "MoreApp_3",
                                         "Vantrel_10", "MoreApp_4", "Vantrel_11", "Vantrel_12"};
    double y = y0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::string& name = has(first[i]) ? first[i] : "Frame";
        const Placed probe = place(cr, name, 0, 0.2 * W, 0, 0, false);
        // Tiles are 0.2 W wide with gaps of 0.03 W. At W = 1280 that makes 256 + 38.4, so columns
        // lie 294.4 pixels apart.
        const double x = L + probe.w / 2 + static_cast<double>(i % 4) * (probe.w + 0.03 * W);
        if (i % 4 == 0 && i > 0) {
            // y is the row's centre line, so a new row adds half a tile, the gap and another half:
            // 128 + 128 + 128 = 384 for square tiles at W = 1280.
            y += probe.h / 2 + 0.1 * W + probe.h / 2;
        }
        if (i == 5) {
            // One picture tile: frame over a masked square of colour.
            const Placed mask = place(cr, "MaskFrame", 0, 0.19 * W, x, y, false);
            cairo_set_source_rgb(cr, 0.99, 0.7, 0.4);
            cairo_rectangle(cr, x - mask.w / 2, y - mask.h / 2, mask.w, mask.h);
            cairo_fill(cr);
            // Drawn after the colour so that the border covers its edges. MaskFrame is 190 units
            // wide and Frame 200, so widths of 0.19 W and 0.2 W give both the same scale.
            place(cr, "Frame", 0, 0.2 * W, x, y);
        } else {
            place(cr, name, 0, 0.2 * W, x, y);
        }
        if (i == 7) {
            place(cr, "adFrame", 0, 0.2 * W, x, y);
        }
    }
    // The header is stretched to the full width.
    place(cr, "_header", 0, W, W / 2, 0.075 * H, true, 0.15 * H);
    const Placed set = place(cr, "settingBtn", 0.1 * H, 0, 0, 0, false);
    // A centre 0.75 of the button's width from the edge leaves a quarter of its width free. The
    // next button sits 1.2 widths further left, which leaves a gap of 0.2 between buttons of equal
    // size.
    place(cr, "settingBtn", 0.1 * H, 0, W - 0.75 * set.w, 0.75 * set.h);
    const Placed con = place(cr, "consentBtn", 0.1 * H, 0, 0, 0, false);
    place(cr, "consentBtn", 0.1 * H, 0, W - 0.75 * set.w - 1.2 * con.w, 0.75 * set.h);
    place(cr, "homeBtn", 0.1 * H, 0, 0.75 * homeProbe.w, 0.75 * homeProbe.h);
    });
}

// Mocks up the home screen with the promotion strip flush with the right edge and coloured discs
// where the promoted apps appear.
void Preview::homeScreen(const std::string& out, int w, int h) {
    canvas(out, w, h, [&](cairo_t* cr) {
    const double W = w, H = h;
    place(cr, "home_Picture", H, 0, W / 2, H / 2);
    const Placed bg = place(cr, "MoreAppsPanelBG", H, 0, 0, 0, false);
    place(cr, "MoreAppsPanelBG", H, 0, W - bg.w / 2, H / 2);
    const Placed ads = place(cr, "Ads", 0, bg.w, W - bg.w / 2, 0);
    for (int k = 0; k < 4; ++k) {
        // The discs share the height left under the ribbon. With H = 720 and a ribbon 90 high, the
        // centres lie at 180, 337.5, 495 and 652.5.
        const double cy = ads.h + H / 8 + k * (H - ads.h) / 4;
        const double side = 0.15 * H;
        cairo_set_source_rgb(cr, 0.95, 0.6, 0.3 + 0.15 * k);
        // An arc is joined by a line to any point left on the path, so the path is cleared first.
        cairo_new_path(cr);
        cairo_arc(cr, W - bg.w / 2, cy, side / 2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    });
}

// Draws four stages on one sheet of twice the width and height. The top-left stage is not clipped
// and its background may run into its neighbours, so it has to come first and be painted over by
// the others.
void Preview::overlays(const std::string& out, int w, int h) {
    canvas(out, w * 2, h * 2, [&](cairo_t* cr) {
    const double W = w, H = h;
    // Top left: keypad over the grid.
    place(cr, "selectionBG", 1.01 * H, 0, W / 2, H / 2);
    place(cr, "cover", 1.01 * H, 0, W / 2, H / 2);
    place(cr, "parentalLock", 0.7 * H, 0, W / 2, H / 2);
    // Top right: settings.
    cairo_save(cr);
    quadrant(cr, W, H, 1, 0);
    place(cr, "settingsBG", 1.01 * H, 0, W / 2, H / 2);
    const Placed back = place(cr, "HomeBtn", 0.1 * H, 0, 0, 0, false);
    place(cr, "HomeBtn", 0.1 * H, 0, 0.75 * back.w, 0.75 * back.h);
    const Placed snd = place(cr, "soundBtn", 0.1 * H, 0, 0, 0, false);
    place(cr, "soundBtn", 0.1 * H, 0, W - 0.75 * snd.w, 0.75 * snd.h);
    place(cr, "supportBtn", 0.5 * H, 0, W / 2, H / 2);
    cairo_restore(cr);
    // Bottom left: the game with the permission pop-up and a toast.
    cairo_save(cr);
    quadrant(cr, W, H, 0, 1);
    place(cr, "bg", 1.1 * H, 0, W / 2, H / 2);
    place(cr, "cover", 1.01 * H, 0, W / 2, H / 2);
    place(cr, "permission", 0.4 * H, 0, W / 2, H / 2);
    const Placed toast = place(cr, "ToastClip", 0.1 * H, 0, 0, 0, false);
    place(cr, "ToastClip", 0.1 * H, 0, W / 2, 0.75 * toast.h);
    place(cr, "TavroLogo", 0.1 * H, 0, W * 0.8, H * 0.85);
    cairo_restore(cr);
    // Bottom right: loading overlay with confetti over it.
    cairo_save(cr);
    quadrant(cr, W, H, 1, 1);
    place(cr, "LoadingScreen", 1.02 * H, 0, W / 2, H / 2);
    cairo_save(cr);
    // Measures without drawing to get the scale that fits the stage height. The drawing is done by
    // hand below because place takes no frame number, and frame 30 shows the confetti in full
    // flight.
    const Placed conf = place(cr, "transition_1", H, 0, 0, 0, false);
    cairo_translate(cr, W / 2, H / 2);
    cairo_scale(cr, conf.scale, conf.scale);
    draw(cr, "transition_1", 30);
    cairo_restore(cr);
    cairo_restore(cr);
    });
}

} // namespace orvane::artwork
