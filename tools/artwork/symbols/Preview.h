// Preview of generated documents with Cairo, for checking the artwork by eye. It reads the documents the
// generator wrote (only the path commands the generator emits: M, L, C, Z) and draws symbols, contact
// sheets and stage mock-ups into PNG files. Never part of the app.
#pragma once

#include "tools/artwork/symbols/Doc.h"

#include <cairo.h>
#include <map>
#include <string>
#include <vector>

namespace orvane::artwork {

struct Box {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    bool empty() const { return x0 > x1; }
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    void add(double x, double y);
};

class Preview {
public:
    // `dataDir` is the install folder: documents' bitmap paths are resolved inside it.
    explicit Preview(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    ~Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Adds every symbol of a written document to the set that can be drawn.
    void load(const std::string& path);
    bool has(const std::string& name) const { return symbols_.contains(name); }

    // Draws a symbol at the current transform, showing `frame` (from 1) of its own timeline.
    void draw(cairo_t* cr, const std::string& name, int frame = 1);
    // Geometric bounds of the symbol in the current user space.
    Box bounds(cairo_t* cr, const std::string& name, int frame = 1);

    // A grid of symbols, each fitted into its cell with its name underneath.
    void sheet(const std::vector<std::pair<std::string, int>>& cells, const std::string& out, int cell = 260,
               int columns = 6);

    // Stage mock-ups at the given size laid out as the screens do.
    void gameScreen(const std::string& out, int w, int h);
    void gridScreen(const std::string& out, int w, int h);
    void homeScreen(const std::string& out, int w, int h);
    void overlays(const std::string& out, int w, int h);

private:
    void drawSymbol(cairo_t* cr, const Json& symbol, int frame, int time, Box* box);
    void drawList(cairo_t* cr, const Json& list, int time, Box* box, const std::string& clipMask = {});
    void drawPlacement(cairo_t* cr, const Json& placement, int time, Box* box);
    void drawShape(cairo_t* cr, const Json& shape, Box* box);
    void drawText(cairo_t* cr, const Json& text, const std::string& name, Box* box);
    cairo_pattern_t* paint(const Json& fill);
    cairo_surface_t* image(const std::string& src);

    // Places a symbol on the stage, scaled to `height` px (or `width` when height is 0) at (x, y).
    struct Placed {
        double x, y, scale, w, h;
    };
    Placed place(cairo_t* cr, const std::string& name, double height, double width, double x, double y,
                 bool drawIt = true, double sy = 0);

    std::string dataDir_;
    Json symbols_ = Json::object();
    std::map<std::string, cairo_surface_t*> images_;
    std::string textName_;
};

} // namespace orvane::artwork
