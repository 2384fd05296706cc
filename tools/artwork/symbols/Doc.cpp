/*
 * Builds JSON values for vector artwork and prints them as a document of named symbols. Paint and
 * paths go into shapes, shapes and placements become the children of clips, frames or buttons, and
 * each finished symbol is handed to a Document, which holds the only lasting state. Coordinates,
 * sizes and opacities written here pass through num, while path data comes ready from Path. A
 * placement stores its symbol's name without looking it up, so a symbol may be placed before it is
 * added.
 */
#include "tools/artwork/symbols/Doc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orvane::artwork {

// Rounding comes before the whole-number test, so 0.996 becomes the integer 1, 2.346 becomes 2.35,
// and -0.004 becomes 0 without a minus sign.
Json num(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    if (r == std::round(r)) {
        return static_cast<long long>(std::llround(r));
    }
    return r;
}

namespace {

Json stopsJson(const std::vector<std::pair<double, std::string>>& stops) {
    Json out = Json::array();
    for (const auto& [at, color] : stops) {
        out.push_back(Json::array({num(at), color}));
    }
    return out;
}

// Writes only what differs from the defaults of Place, so a reader has to assume the same
// defaults, and a default changed there needs its test changed here. The tests see the unrounded
// value: a scale of 0.999 is still written, as 1.
void putPlacement(Json& j, const Place& at) {
    if (!at.name_.empty()) {
        j["name"] = at.name_;
    }
    if (!at.id_.empty()) {
        j["id"] = at.id_;
    }
    if (at.x_ != 0) {
        j["x"] = num(at.x_);
    }
    if (at.y_ != 0) {
        j["y"] = num(at.y_);
    }
    if (at.scaleX_ != 1) {
        j["scaleX"] = num(at.scaleX_);
    }
    if (at.scaleY_ != 1) {
        j["scaleY"] = num(at.scaleY_);
    }
    if (at.rotation_ != 0) {
        j["rotation"] = num(at.rotation_);
    }
    if (at.alpha_ != 1) {
        // Computed fades may overshoot; 1.2 is written as 1 and -0.1 as 0.
        j["alpha"] = num(std::clamp(at.alpha_, 0.0, 1.0));
    }
    if (!at.visible_) {
        j["visible"] = false;
    }
    if (!at.mask_.empty()) {
        j["mask"] = at.mask_;
    }
}

} // namespace

Json linear(double x1, double y1, double x2, double y2,
            const std::vector<std::pair<double, std::string>>& stops) {
    return Json{{"linear", {num(x1), num(y1), num(x2), num(y2)}}, {"stops", stopsJson(stops)}};
}

Json radial(double cx, double cy, double r, const std::vector<std::pair<double, std::string>>& stops) {
    return Json{{"radial", {num(cx), num(cy), num(r)}}, {"stops", stopsJson(stops)}};
}

Json bitmapFill(const std::string& src, double scale, double tx, double ty) {
    // Equal scale on both axes and no rotation or skew. The scale is rounded too, so 0.456 is
    // stored as 0.46.
    return Json{{"bitmap", src}, {"matrix", {num(scale), 0, 0, num(scale), num(tx), num(ty)}}};
}

Json fillPath(const Path& p, const Json& fill, double opacity, bool evenOdd) {
    Json j{{"d", p.d()}, {"fill", fill}};
    if (evenOdd) {
        j["fillRule"] = "evenodd";
    }
    if (opacity != 1) {
        j["opacity"] = num(opacity);
    }
    return j;
}

Json strokePath(const Path& p, const Stroke& s, const Json& fill, double opacity) {
    Json j{{"d", p.d()}};
    // The default nullptr arrives as a null Json, and then no fill key is written at all.
    if (!fill.is_null()) {
        j["fill"] = fill;
    }
    j["stroke"] = Json{{"width", num(s.width)}, {"color", s.color}};
    if (opacity != 1) {
        j["opacity"] = num(opacity);
    }
    return j;
}

Json shape(std::vector<Json> paths) {
    return Json{{"type", "shape"}, {"paths", std::move(paths)}};
}

Json clip(std::vector<Json> children) {
    return Json{{"type", "clip"}, {"children", std::move(children)}};
}

Json clipFrames(const std::vector<Frame>& frames, const std::string& mask) {
    Json j{{"type", "clip"}};
    if (!mask.empty()) {
        j["mask"] = mask;
    }
    Json list = Json::array();
    for (const Frame& f : frames) {
        Json fj = Json::object();
        if (!f.label.empty()) {
            fj["label"] = f.label;
        }
        if (f.stop) {
            fj["stop"] = true;
        }
        // Children are written even when the list is empty, unlike the label and the stop flag.
        fj["children"] = f.children;
        list.push_back(std::move(fj));
    }
    j["frames"] = std::move(list);
    return j;
}

Json button(std::vector<Json> up, std::vector<Json> over, std::vector<Json> down, std::vector<Json> hit) {
    return Json{{"type", "button"},
                {"up", std::move(up)},
                {"over", std::move(over)},
                {"down", std::move(down)},
                {"hit", std::move(hit)}};
}

Json textField(const TextStyle& style, double x, double y, double w, double h, const std::string& text) {
    return Json{{"type", "text"},
                {"font", style.font},
                {"size", num(style.size)},
                {"bold", style.bold},
                {"color", style.color},
                {"align", style.align},
                {"box", {num(x), num(y), num(w), num(h)}},
                {"text", text}};
}

Json use(const std::string& symbol, const Place& at) {
    Json j{{"symbol", symbol}};
    putPlacement(j, at);
    return j;
}

Json inlined(const Json& element, const Place& at) {
    Json j{{"element", element}};
    putPlacement(j, at);
    return j;
}

void Document::add(const std::string& name, Json symbol) {
    // operator[] would silently replace the earlier symbol, so the name is checked before the
    // assignment.
    if (symbols_.contains(name)) {
        std::fprintf(stderr, "symbol defined twice: %s\n", name.c_str());
        std::abort();
    }
    symbols_[name] = std::move(symbol);
}

std::string Document::text() const {
    std::string out = "{\"format\":\"orvane-clip\",\"version\":1,";
    if (!root_.empty()) {
        out += "\"root\":" + Json(root_).dump() + ",";
    }
    out += "\"symbols\":{\n";
    bool first = true;
    // An unindented dump has no line breaks, which keeps each symbol on one line. The comma
    // precedes every symbol but the first, because JSON allows none after the last.
    for (const auto& [name, symbol] : symbols_.items()) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        out += Json(name).dump() + ":" + symbol.dump();
    }
    out += "\n}}\n";
    return out;
}

void Document::write(const std::string& path) const {
    const std::filesystem::path p(path);
    // A bare file name has an empty parent path, which leaves no folder to create.
    if (p.has_parent_path()) {
        std::filesystem::create_directories(p.parent_path());
    }
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text();
    // A failed open is caught here as well, because the stream stays failed through the insertion.
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace orvane::artwork
