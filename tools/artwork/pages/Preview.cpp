/*
 * Draws the page and tile documents and the texture images onto PNG contact sheets with cairo, so
 * they can be judged by eye. writePreviews loads the two symbol documents and asks for one sheet
 * after another. For each sheet of symbols a Renderer walks the symbol tree: draw handles a
 * symbol, drawPlacement sets up its position and opacity and calls draw again, down to shapes,
 * whose path data is parsed and traced. Masks and painted parts work through cairo's group stack,
 * so each pushed group has to be popped by the matching step.
 */
#include "tools/artwork/pages/Preview.h"

#include "tools/artwork/pages/PathData.h"
#include "tools/artwork/pages/Textures.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orvane::artwork::pages {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// Expects "#" and six hex digits, or eight with the alpha last. In "#ff000080" the low byte gives
// alpha 128/255, and the shift leaves ff0000 for the colour. The opacity multiplies that alpha.
void setColor(cairo_t* cr, const std::string& text, double opacity)
{
    unsigned long v = std::strtoul(text.c_str() + 1, nullptr, 16);
    double alpha = 1;
    if (text.size() == 9) {
        alpha = static_cast<double>(v & 0xff) / 255;
        v >>= 8;
    }
    cairo_set_source_rgba(cr, static_cast<double>((v >> 16) & 0xff) / 255, static_cast<double>((v >> 8) & 0xff) / 255,
                          static_cast<double>(v & 0xff) / 255, alpha * opacity);
}

void tracePath(cairo_t* cr, const Path& path)
{
    cairo_new_path(cr);
    for (const auto& sub : path.subpaths) {
        cairo_move_to(cr, sub.start.x, sub.start.y);
        for (const auto& seg : sub.segments) {
            if (seg.straight)
                cairo_line_to(cr, seg.to.x, seg.to.y);
            else
                cairo_curve_to(cr, seg.c1.x, seg.c1.y, seg.c2.x, seg.c2.y, seg.to.x, seg.to.y);
        }
        if (sub.closed)
            cairo_close_path(cr);
    }
}

// How the parts of a page are shown: as the child first sees them, covered with palette textures, or
// each in a flat colour of its own so that a reviewer sees at a glance where one part ends.
enum class Paint { None, Textures, Parts };

// A small renderer of the clip documents: enough of the format to look at pages and tiles.
class Renderer {
public:
    Renderer(const json& symbols, Paint paint, const fs::path& images) : m_symbols(symbols), m_paint(paint), m_images(images) {}
    // The map may hold null for images that failed to load, which cairo_surface_destroy accepts.
    ~Renderer()
    {
        for (auto& [name, surface] : m_textures)
            cairo_surface_destroy(surface);
    }
    // A copy would hold the same surfaces, and both destructors would release them.
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Shapes are drawn at once, clips through their children, and other types are skipped.
    void draw(cairo_t* cr, const json& symbol, const std::string& name)
    {
        std::string type = symbol.at("type");
        if (type == "shape") {
            drawShape(cr, symbol);
            return;
        }
        if (type != "clip")
            return;
        // Children stand either on the clip itself or in its frames. Of a clip with frames only
        // the first is shown.
        const json& children = symbol.contains("children") ? symbol["children"] : symbol["frames"][0]["children"];
        std::string maskName = symbol.value("mask", "");
        if (maskName.empty()) {
            drawChildren(cr, children, "");
        } else {
            // Collects the content apart from the sheet, so the mask cuts only this clip and not
            // what is already drawn beneath it. applyMask pops this group.
            cairo_push_group(cr);
            drawChildren(cr, children, maskName);
            applyMask(cr, children, maskName);
        }
        (void)name;
    }

private:
    // Pops the content group and paints it through the child named `maskName`.
    void applyMask(cairo_t* cr, const json& children, const std::string& maskName)
    {
        // The caller must have pushed the content group last, as this takes the top of the stack.
        // The mask is then drawn into a group of its own, and cairo_mask uses just its alpha, so
        // the mask's colour does not matter. If no child has the name, the mask stays empty and
        // nothing appears.
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        for (const auto& child : children)
            if (child.value("name", "") == maskName)
                drawPlacement(cr, child, true);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(content);
        cairo_pattern_destroy(mask);
    }

    // Leaves the mask child out, since it shapes the content and is not itself shown. An empty
    // mask name draws all children.
    void drawChildren(cairo_t* cr, const json& children, const std::string& maskName)
    {
        for (const auto& child : children)
            if (maskName.empty() || child.value("name", "") != maskName)
                drawPlacement(cr, child, false);
    }

    // Draws one child in its own coordinates and, in the painting modes, covers it if its name
    // contains "part". A child drawn as a mask is not painted and keeps its alpha even when it is
    // named "area".
    void drawPlacement(cairo_t* cr, const json& placement, bool asMask)
    {
        if (!placement.value("visible", true))
            return;
        std::string name = placement.value("name", "");
        double alpha = placement.value("alpha", 1.0);
        // The game makes every hit area transparent; the preview shows what the child sees.
        if (name == "area" && !asMask)
            alpha = 0;
        // Ends before the symbol is looked up, so a transparent child costs nothing and is not
        // painted either.
        if (alpha <= 0)
            return;
        cairo_save(cr);
        // A matrix takes precedence over the single values. Without one, a point is scaled first,
        // then turned, then moved: with x 100, rotation 90 and scaleX 2, the point (10, 0) goes to
        // (100, 20).
        if (placement.contains("matrix")) {
            const json& m = placement["matrix"];
            cairo_matrix_t matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
            cairo_transform(cr, &matrix);
        } else {
            cairo_translate(cr, placement.value("x", 0.0), placement.value("y", 0.0));
            cairo_rotate(cr, placement.value("rotation", 0.0) * std::numbers::pi / 180);
            cairo_scale(cr, placement.value("scaleX", 1.0), placement.value("scaleY", 1.0));
        }
        // A placement either contains its symbol inline or names one in the document. An unknown
        // name makes at() throw.
        const json& symbol = placement.contains("element") ? placement["element"] : m_symbols.at(placement["symbol"].get<std::string>());
        // The group lets the whole symbol fade as one picture. Fading each shape by itself would
        // let overlapping shapes show through each other.
        if (alpha < 1)
            cairo_push_group(cr);
        draw(cr, symbol, name);
        // A painted part: as if the child had covered all of it with one texture.
        if (m_paint != Paint::None && name.find("part") != std::string::npos && !asMask)
            paintPart(cr, symbol);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
    }

    // Fills a group with a colour or texture and cuts it to the part's own mask. The group pushed
    // here is popped by applyMask, so a path that returns early must do so before the push.
    void paintPart(cairo_t* cr, const json& part)
    {
        if (m_paint == Paint::Parts) {
            // Hues a golden angle apart, so neighbouring parts never look alike.
            double hue = std::fmod(m_partCount++ * 137.508, 360.0) / 60;
            // Hue to RGB at full saturation: `hue` counts sixths of the circle, and x is the
            // channel between full and zero. The second part has 137.508 degrees, so hue is about
            // 2.29, x about 0.29, and row 2 gives a green with some blue.
            double x = 1 - std::abs(std::fmod(hue, 2) - 1);
            double rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
            const double* c = rgb[static_cast<int>(hue) % 6];
            cairo_push_group(cr);
            // Keeps each channel between 0.35 and 0.95, so no part comes out black like the line
            // art.
            cairo_set_source_rgb(cr, 0.35 + 0.6 * c[0], 0.35 + 0.6 * c[1], 0.35 + 0.6 * c[2]);
            cairo_paint(cr);
            applyMask(cr, part["children"], part.value("mask", ""));
            return;
        }
        static const char* kinds[] = {"glitter_", "pattern_glitter_", "shape_glitter_"};
        static const int counts[] = {kGlitterCount, kPatternCount, kShapeCount};
        // Parts take the three kinds in turn. The file number runs from 1 to that kind's count,
        // and since it depends only on the running count, the same documents give the same picture
        // each time.
        int kind = m_partCount % 3;
        std::string file = std::string(kinds[kind]) + std::to_string(1 + (m_partCount * 7) % counts[kind]) + ".png";
        // Counted before the image is looked up, so a missing file does not shift the textures of
        // the parts after it.
        ++m_partCount;
        cairo_surface_t* texture = textureFor(file);
        if (!texture)
            return;
        // The same as a stroke inside the part: masked by the part's outline.
        cairo_push_group(cr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(texture);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        // A pattern matrix maps from the page to the texture, so shrinking the texture takes a
        // factor of 2, not 0.5: x = 10 on the page reads column 20 of the image.
        cairo_matrix_init_scale(&m, 2, 2); // the game draws textures at half size
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
        applyMask(cr, part["children"], part.value("mask", ""));
    }

    // Loads each image once. A failure is stored as null, so it is not tried again for later
    // parts, and the caller leaves the part unpainted. The map owns the surfaces, so callers must
    // not destroy them.
    cairo_surface_t* textureFor(const std::string& file)
    {
        auto it = m_textures.find(file);
        if (it != m_textures.end())
            return it->second;
        cairo_surface_t* surface = cairo_image_surface_create_from_png((m_images / file).string().c_str());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
        m_textures[file] = surface;
        return surface;
    }

    // Paths are drawn in document order, each with its fill first, so that its stroke covers the
    // edge of the fill. Width is in the symbol's units and scales with the placement.
    void drawShape(cairo_t* cr, const json& shape)
    {
        for (const auto& path : shape["paths"]) {
            tracePath(cr, parsePathData(path["d"].get<std::string>()));
            double opacity = path.value("opacity", 1.0);
            if (path.contains("fill")) {
                cairo_set_fill_rule(cr, path.value("fillRule", "nonzero") == "evenodd" ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
                setColor(cr, path["fill"].get<std::string>(), opacity);
                cairo_fill_preserve(cr);
            }
            if (path.contains("stroke")) {
                const json& s = path["stroke"];
                cairo_set_line_width(cr, s["width"].get<double>());
                std::string cap = s.value("cap", "round"), join = s.value("join", "round");
                cairo_set_line_cap(cr, cap == "butt" ? CAIRO_LINE_CAP_BUTT : cap == "square" ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, join == "miter" ? CAIRO_LINE_JOIN_MITER : join == "bevel" ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND);
                cairo_set_miter_limit(cr, s.value("miterLimit", 4.0));
                setColor(cr, s.value("color", "#000000"), opacity);
                cairo_stroke_preserve(cr);
            }
            // The preserve calls keep the outline for the stroke, so it has to be dropped here.
            cairo_new_path(cr);
        }
    }

    // Held by reference: the document must outlive the renderer.
    const json& m_symbols;
    Paint m_paint;
    fs::path m_images;
    std::map<std::string, cairo_surface_t*> m_textures;
    // Parts painted so far. It runs on from page to page within a sheet, so the same part can look
    // different on another sheet.
    int m_partCount = 0;
};

// The number of the first page, how many follow, and the grid. A cell is a square, measured in
// pixels.
struct SheetLayout {
    int first = 1, count = 50, columns = 10, cell = 220;
};

void sheetOfSymbols(const json& symbols, const fs::path& images, Paint paint, double unitSize, const fs::path& out,
                    SheetLayout layout = {})
{
    // Rows are rounded up so that a part row still gets space: 10 pages in 5 columns need 2 rows.
    const int columns = layout.columns, cell = layout.cell, rows = (layout.count + columns - 1) / columns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * cell);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.88);
    cairo_paint(cr);
    // One renderer serves the whole sheet, so pages share the loaded textures.
    Renderer renderer(symbols, paint, images);
    for (int n = layout.first; n < layout.first + layout.count; ++n) {
        std::string name = "Vantrel_" + std::to_string(n);
        if (!symbols.contains(name))
            continue;
        // Counts from the first page of this sheet: on a sheet that starts at 11 with 5 columns,
        // page 17 is at column 1, row 1. A number without a symbol leaves its cell empty.
        int col = (n - layout.first) % columns, row = (n - layout.first) / columns;
        cairo_save(cr);
        // Symbols are drawn around their origin, so it moves to the middle of the cell, slightly
        // raised.
        cairo_translate(cr, col * cell + cell / 2.0, row * cell + cell / 2.0 - 6);
        // Fits unitSize into the cell less a margin of 30 pixels: a page of 600 in a cell of 220
        // is drawn at about 0.32.
        double scale = (cell - 30) / unitSize;
        cairo_scale(cr, scale, scale);
        renderer.draw(cr, symbols[name], name);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, out.string().c_str());
    cairo_surface_destroy(surface);
}

// Shows each texture repeated two by two, so that a visible seam between the repeats stands out.
void sheetOfTextures(const fs::path& images, const std::string& stem, int count, const fs::path& out)
{
    constexpr int columns = 8, cell = 2 * kTextureSize + 8;
    int rows = (count + columns - 1) / columns;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * cell);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int n = 1; n <= count; ++n) {
        // cairo returns a surface with an error status, not null, for an unreadable file. That is
        // why it is destroyed below in either case, while its cell stays white.
        cairo_surface_t* tile = cairo_image_surface_create_from_png((images / (stem + std::to_string(n) + ".png")).string().c_str());
        if (cairo_surface_status(tile) == CAIRO_STATUS_SUCCESS) {
            int col = (n - 1) % columns, row = (n - 1) / columns;
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // Shifts the pattern so that the image's first pixel falls on the corner of the
            // square. Without this the repeats would start at the sheet's corner and be cut at a
            // different place in each cell.
            cairo_matrix_init_translate(&m, -(col * cell + 4), -(row * cell + 4));
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, col * cell + 4, row * cell + 4, 2 * kTextureSize, 2 * kTextureSize);
            cairo_fill(cr);
            cairo_pattern_destroy(pattern);
        }
        cairo_surface_destroy(tile);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, out.string().c_str());
    cairo_surface_destroy(surface);
}

} // namespace

// Creates the output directory if needed and replaces earlier previews. A document that cannot be
// read or parsed throws before any sheet is drawn.
int writePreviews(const fs::path& dataDir, const fs::path& outDir)
{
    fs::create_directories(outDir);
    fs::path images = dataDir / "Images";
    // The symbols are copied out of the temporary document. A reference would dangle after this
    // line, and the renderers read from these objects.
    json pages = readJson(dataDir / "artwork/game/pages.json")["symbols"];
    json tiles = readJson(dataDir / "artwork/interface/tiles.json")["symbols"];
    sheetOfSymbols(pages, images, Paint::None, 600, outDir / "pages.png");
    sheetOfSymbols(pages, images, Paint::Textures, 600, outDir / "pages_painted.png");
    sheetOfSymbols(pages, images, Paint::Parts, 600, outDir / "pages_parts.png");
    // Tiles are drawn in a box of 300 units, half that of a page, so they need their own unit size
    // to fill the cell.
    sheetOfSymbols(tiles, images, Paint::None, 300, outDir / "tiles.png");
    // Larger views, ten pages a sheet, to judge line weight and where each part ends.
    for (int first = 1; first <= 50; first += 10) {
        // Ten pages in 5 columns of 420 pixels make a sheet of 2100 by 840, with pages at 0.65 of
        // their size.
        sheetOfSymbols(pages, images, Paint::Textures, 600, outDir / ("pages_painted_" + std::to_string(first) + ".png"),
                       {first, 10, 5, 420});
        sheetOfSymbols(pages, images, Paint::Parts, 600, outDir / ("pages_parts_" + std::to_string(first) + ".png"),
                       {first, 10, 5, 420});
    }
    sheetOfTextures(images, "glitter_", kGlitterCount, outDir / "glitter.png");
    sheetOfTextures(images, "pattern_glitter_", kPatternCount, outDir / "pattern.png");
    sheetOfTextures(images, "shape_glitter_", kShapeCount, outDir / "shape.png");
    // Releases cairo's own caches, which leak checkers would otherwise report. It must come after
    // the last cairo object is destroyed.
    cairo_debug_reset_static_data();
    std::cout << "previews in " << outDir.string() << "\n";
    return 0;
}

} // namespace orvane::artwork::pages
