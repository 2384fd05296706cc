/*
 * Turns the body of an SVG icon into a flat list of painted paths, all in icon coordinates.
 * parseIcon loads the text with pugixml and hands the tree to walk, which goes down the groups and
 * carries three things along: the inherited style, the opacity multiplied so far and the combined
 * matrix. For a shape, walk builds a Path, bakes the matrix into it and appends one IconElement,
 * so the list keeps document order. Tags, paints and transform names that the code does not handle
 * raise std::runtime_error and end the whole parse.
 */
#include "tools/artwork/pages/SvgIcon.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <stdexcept>

namespace orvane::artwork::pages {

// The buffer holds exactly '#', six digits and the terminating zero, so the mask that drops the
// bits above the low 24 keeps the text from being cut short. Small values are padded with zeros:
// 0xff7a gives #00ff7a.
std::string colorText(uint32_t rgb) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", rgb & 0xffffffu);
    return buffer;
}

namespace {

// The numbers of an SVG transform list, separated by spaces or commas.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void skipSeparators() {
        while (m_pos < m_text.size() &&
               (std::isspace(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == ','))
            ++m_pos;
    }
    bool atEnd() {
        skipSeparators();
        return m_pos >= m_text.size();
    }
    // Finds the end of one number by SVG's compact rules, where no separator is needed: 10-5 reads
    // as 10 and -5, and 1.5.5 reads as 1.5 and .5, because a second dot ends the number.
    double number() {
        skipSeparators();
        size_t start = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+'))
            ++m_pos;
        bool dot = false;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++m_pos;
            } else if (c == '.' && !dot) {
                dot = true;
                ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            // An 'e' belongs to the number only when digits follow it, perhaps after a sign.
            // Otherwise the position goes back to the 'e': 2e3 reads as 2000, but 2em stops after
            // the 2.
            size_t save = m_pos++;
            if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+'))
                ++m_pos;
            if (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
                while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                    ++m_pos;
            } else {
                m_pos = save;
            }
        }
        // Nothing was consumed, so the character cannot start a number. Without the throw, the
        // argument loop in parseTransform would ask again at the same position forever.
        if (m_pos == start)
            throw std::runtime_error("transform: number expected at " + std::to_string(start));
        // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
        return std::strtod(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr);
    }

private:
    // Borrowed, not owned: the text must outlive the scanner.
    std::string_view m_text;
    size_t m_pos = 0;
};

// Parses an SVG transform list (matrix, translate, scale, rotate, skewX, skewY).
Matrix parseTransform(std::string_view text) {
    Matrix result;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('(', pos);
        if (open == std::string_view::npos)
            break;
        size_t close = text.find(')', open);
        if (close == std::string_view::npos)
            throw std::runtime_error("transform: missing ')'");
        std::string name;
        // Takes only the letters before the bracket, so spaces or commas left between two items
        // stay out of the name.
        for (size_t i = pos; i < open; ++i)
            if (std::isalpha(static_cast<unsigned char>(text[i])))
                name += text[i];
        Scanner in(text.substr(open + 1, close - open - 1));
        std::vector<double> args;
        while (!in.atEnd())
            args.push_back(in.number());
        // Supplies the arguments that SVG lets a file leave out: translate(5) moves by 5 and 0,
        // and scale(2) reuses its x factor for y.
        auto arg = [&](size_t i, double fallback) { return i < args.size() ? args[i] : fallback; };
        Matrix m;
        if (name == "matrix" && args.size() == 6) {
            m = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate") {
            m = Matrix::translation(arg(0, 0), arg(1, 0));
        } else if (name == "scale") {
            m = Matrix::scaling(arg(0, 1), arg(1, arg(0, 1)));
        } else if (name == "rotate") {
            double cx = arg(1, 0), cy = arg(2, 0);
            // Reads from right to left: the centre moves to the origin, the turn happens there,
            // and the centre moves back. rotate(90 12 12) therefore leaves the point 12, 12 in
            // place.
            m = Matrix::translation(cx, cy) * Matrix::rotation(arg(0, 0)) * Matrix::translation(-cx, -cy);
        } else if (name == "skewX") {
            m.c = std::tan(arg(0, 0) * std::numbers::pi / 180);
        } else if (name == "skewY") {
            m.b = std::tan(arg(0, 0) * std::numbers::pi / 180);
        } else {
            throw std::runtime_error("transform: unsupported " + name);
        }
        // The item written last acts on the points first, so the order matters: translate(10 0)
        // scale(2) takes x = 3 to 6 and then to 16.
        result = result * m;
        pos = close + 1;
    }
    return result;
}

// Paint state while walking the tree. A child starts from a copy of its parent's values; the
// defaults here apply at the root. An empty fill or stroke means that part is not painted.
struct Style {
    std::optional<uint32_t> fill = 0x000000u; // SVG paints black by default
    std::optional<uint32_t> stroke;
    double strokeWidth = 1;
    std::string cap = "butt";
    std::string join = "miter";
    double miterLimit = 4;
    bool evenOdd = false;
    double opacity = 1;
    double fillOpacity = 1;
    double strokeOpacity = 1;
};

std::optional<uint32_t> parsePaint(const std::string& text) {
    if (text == "none")
        return std::nullopt;
    static const std::map<std::string, uint32_t> named{{"black", 0x000000u}, {"white", 0xffffffu}};
    if (auto it = named.find(text); it != named.end())
        return it->second;
    if (text.size() == 4 && text[0] == '#') {
        // In the short form each digit stands for itself twice, which is a multiplication by 17:
        // #f80 splits into 15, 8 and 0 and becomes 0xff8800.
        uint32_t v = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
        uint32_t r = (v >> 8) & 0xf, g = (v >> 4) & 0xf, b = v & 0xf;
        return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
    }
    if (text.size() == 7 && text[0] == '#')
        return static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    throw std::runtime_error("unsupported paint " + text);
}

double number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Called for XML attributes and for CSS declarations alike, so a later call for the same paint key
// replaces the earlier value. Keys that would change the drawing in a way IconElement has no field
// for throw instead of being dropped silently.
void applyProperty(Style& style, const std::string& key, const std::string& value) {
    if (key == "fill")
        style.fill = parsePaint(value);
    else if (key == "stroke")
        style.stroke = parsePaint(value);
    else if (key == "stroke-width")
        style.strokeWidth = number(value);
    else if (key == "stroke-linecap")
        style.cap = value;
    else if (key == "stroke-linejoin")
        style.join = value == "miter-clip" || value == "arcs" ? "miter" : value;
    else if (key == "stroke-miterlimit")
        style.miterLimit = number(value);
    else if (key == "fill-rule")
        style.evenOdd = value == "evenodd";
    else if (key == "fill-opacity")
        style.fillOpacity = number(value);
    else if (key == "stroke-opacity")
        style.strokeOpacity = number(value);
    else if (key == "opacity")
        style.opacity *= number(value);
    else if (key == "stroke-dasharray" || key == "paint-order" || key == "clip-path" || key == "mask" ||
             key == "filter")
        throw std::runtime_error("unsupported attribute " + key);
    // Other keys (ids, classes, clip-rule, geometry) carry no paint.
}

std::string trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// Takes the inherited style by value, so changes for one element do not reach its siblings.
Style styleOf(const pugi::xml_node& node, Style style) {
    // Opacity does not inherit: it multiplies down the tree, which the caller already did.
    style.opacity = 1;
    for (auto attribute : node.attributes())
        applyProperty(style, attribute.name(), attribute.value());
    // Runs after the attributes because CSS declarations win over them: fill="#fff" with
    // style="fill:none" ends up unfilled.
    if (auto css = node.attribute("style")) {
        std::string text = css.value();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find(';', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string item = text.substr(pos, end - pos);
            size_t colon = item.find(':');
            if (colon != std::string::npos)
                applyProperty(style, trim(item.substr(0, colon)), trim(item.substr(colon + 1)));
            // Steps over the semicolon. For "fill:none;stroke:#000" the first item ends at 9 and
            // the next starts at 10; after the last item, pos passes the end and the loop stops.
            pos = end + 1;
        }
    }
    return style;
}

double attr(const pugi::xml_node& node, const char* name, double fallback = 0) {
    auto a = node.attribute(name);
    return a ? number(a.value()) : fallback;
}

std::vector<Point> parsePoints(const std::string& text) {
    std::vector<double> values;
    const char* p = text.c_str();
    char* end = nullptr;
    while (*p) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') {
            ++p;
            continue;
        }
        double v = std::strtod(p, &end);
        // strtod did not move, so the text holds something other than a number; going on would
        // loop without end.
        if (end == p)
            throw std::runtime_error("bad points list");
        values.push_back(v);
        p = end;
    }
    std::vector<Point> points;
    // Pairs the values up and drops an odd one at the end: 0,0 10,0 5 gives two points.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        points.push_back({values[i], values[i + 1]});
    return points;
}

void walk(const pugi::xml_node& node, const Style& inherited, double opacity, const Matrix& parentMatrix,
          Icon& icon) {
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        std::string tag = child.name();
        Style style = styleOf(child, inherited);
        // A group's opacity reaches its shapes through this product: 0.5 on the group and 0.5 on
        // the shape give 0.25.
        double childOpacity = opacity * style.opacity;
        Matrix matrix = parentMatrix;
        if (auto t = child.attribute("transform"))
            matrix = parentMatrix * parseTransform(t.value());
        if (tag == "g") {
            walk(child, style, childOpacity, matrix, icon);
            continue;
        }
        Path path;
        if (tag == "path") {
            path = pathFromData(child.attribute("d").value());
        } else if (tag == "circle") {
            double r = attr(child, "r");
            path = ellipsePath(attr(child, "cx"), attr(child, "cy"), r, r);
        } else if (tag == "ellipse") {
            path = ellipsePath(attr(child, "cx"), attr(child, "cy"), attr(child, "rx"), attr(child, "ry"));
        } else if (tag == "rect") {
            // Here -1 marks a missing radius. SVG lets one radius stand for both, so rx = 3 alone
            // gives 3 and 3; with both missing, the -1 is raised to 0 and the corners are square.
            double rx = attr(child, "rx", -1), ry = attr(child, "ry", -1);
            if (rx < 0)
                rx = ry;
            if (ry < 0)
                ry = rx;
            path = rectPath(attr(child, "x"), attr(child, "y"), attr(child, "width"), attr(child, "height"),
                            std::max(rx, 0.0), std::max(ry, 0.0));
        } else if (tag == "polygon" || tag == "polyline") {
            path = polyPath(parsePoints(child.attribute("points").value()), tag == "polygon");
        } else if (tag == "line") {
            path = polyPath({{attr(child, "x1"), attr(child, "y1")}, {attr(child, "x2"), attr(child, "y2")}},
                            false);
        } else {
            throw std::runtime_error("unsupported element <" + tag + ">");
        }
        if (path.empty() || (!style.fill && !style.stroke))
            continue;
        // The points now carry the matrix, so the stroke width must be scaled by it too. With
        // scale(2 8) the determinant is 16 and a width of 1 becomes 4; the absolute value keeps
        // the root real for mirrored shapes.
        path.transform(matrix);
        IconElement element;
        element.path = std::move(path);
        element.fill = style.fill;
        element.evenOdd = style.evenOdd;
        element.stroke = style.stroke;
        // Lengths scale by the square root of the area scale, on average over both axes.
        element.strokeWidth = style.strokeWidth * std::sqrt(std::abs(matrix.determinant()));
        element.cap = style.cap;
        element.join = style.join;
        element.miterLimit = style.miterLimit;
        // The converter draws a path with one opacity; OpenMoji never mixes the two.
        element.opacity = childOpacity * (style.fill ? style.fillOpacity : style.strokeOpacity);
        icon.elements.push_back(std::move(element));
    }
}

} // namespace

Icon parseIcon(std::string name, std::string_view body, double width, double height) {
    // The added root gives walk a single parent for however many top-level elements the body has.
    std::string document = "<svg>" + std::string(body) + "</svg>";
    pugi::xml_document xml;
    auto result = xml.load_buffer(document.data(), document.size());
    if (!result)
        throw std::runtime_error(std::string("icon XML: ") + result.description());
    Icon icon;
    icon.name = std::move(name);
    // Width and height are stored as given; they do not rescale the paths.
    icon.width = width;
    icon.height = height;
    walk(xml.child("svg"), Style{}, 1, Matrix{}, icon);
    return icon;
}

} // namespace orvane::artwork::pages
