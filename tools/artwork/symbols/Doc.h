// Builders for clip-format documents: symbols, placements, paint, and the writer that prints a document
// with one symbol per line, so the files stay small and their diffs readable.
#pragma once

#include "tools/artwork/symbols/SymbolPath.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvane::artwork {

using Json = nlohmann::ordered_json;

// A number as JSON: whole values as integers, others rounded to two decimals.
Json num(double v);

// Paint.
Json linear(double x1, double y1, double x2, double y2,
            const std::vector<std::pair<double, std::string>>& stops);
Json radial(double cx, double cy, double r, const std::vector<std::pair<double, std::string>>& stops);
Json bitmapFill(const std::string& src, double scale, double tx = 0, double ty = 0);

struct Stroke {
    double width = 0;
    std::string color = "#000000";
};

// One entry of a shape's "paths".
Json fillPath(const Path& p, const Json& fill, double opacity = 1, bool evenOdd = false);
Json strokePath(const Path& p, const Stroke& s, const Json& fill = nullptr, double opacity = 1);

Json shape(std::vector<Json> paths);
Json clip(std::vector<Json> children);

struct Frame {
    std::vector<Json> children;
    std::string label;
    bool stop = false;
};
Json clipFrames(const std::vector<Frame>& frames, const std::string& mask = {});
Json button(std::vector<Json> up, std::vector<Json> over, std::vector<Json> down, std::vector<Json> hit);

struct TextStyle {
    std::string font = "Comfortaa";
    double size = 28;
    bool bold = true;
    std::string color = "#ffffff";
    std::string align = "center";
};
Json textField(const TextStyle& style, double x, double y, double w, double h, const std::string& text = "");

// Placements.
struct Place {
    double x_ = 0, y_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    std::string name_;
    std::string id_;
    std::string mask_;

    Place& x(double v) {
        x_ = v;
        return *this;
    }
    Place& y(double v) {
        y_ = v;
        return *this;
    }
    Place& scaleX(double v) {
        scaleX_ = v;
        return *this;
    }
    Place& scaleY(double v) {
        scaleY_ = v;
        return *this;
    }
    Place& rotation(double v) {
        rotation_ = v;
        return *this;
    }
    Place& alpha(double v) {
        alpha_ = v;
        return *this;
    }
    Place& visible(bool v) {
        visible_ = v;
        return *this;
    }
    Place& name(std::string v) {
        name_ = std::move(v);
        return *this;
    }
    Place& id(std::string v) {
        id_ = std::move(v);
        return *this;
    }
    Place& mask(std::string v) {
        mask_ = std::move(v);
        return *this;
    }
};
Json use(const std::string& symbol, const Place& at = {});
Json inlined(const Json& element, const Place& at = {});

// A document under construction.
class Document {
public:
    explicit Document(std::string root = {}) : root_(std::move(root)) {}
    // Adds a symbol; a second symbol of the same name is a generator bug and aborts.
    void add(const std::string& name, Json symbol);
    std::string text() const;
    // Writes the document, creating missing folders.
    void write(const std::string& path) const;

private:
    std::string root_;
    Json symbols_ = Json::object();
};

} // namespace orvane::artwork
