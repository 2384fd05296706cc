/*
 * Turns the JSON text of a clip document into a ClipData, whose flat tables of symbols and bitmaps
 * refer to one another by index. parseClipData bounds the byte size, streams the text through
 * PreCheck, and only then builds the JSON tree and hands it to a one-shot Reader. Reader registers
 * the symbol names, reads the bodies recursively while it appends inline elements and bitmaps to
 * the same tables, and last measures the finished reference graph. Failed checks throw from any
 * level and become an error result in parseClipData.
 */
#include "platform/assets/ClipParser.h"

#include <algorithm>
#include <cmath>
#include <glib.h>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace orvane::assets {
namespace {

using nlohmann::json;

// Thrown inside the reader and turned into the Result at its edge; the reader is deep and every
// check would otherwise need its own early return.
struct Invalid {
    std::string message;
};

// Being noreturn, this may stand as the last statement of a function that returns a value, as in
// choice and color. An empty where drops the prefix, which run uses for the top level of the
// document.
[[noreturn]] void invalid(const std::string& where, const std::string& what) {
    throw Invalid{where.empty() ? what : where + ": " + what};
}

// Each placement level costs at most four JSON levels (element, frames, frame, children), plus the
// few levels of the document, a path's fill and stroke; anything deeper breaks the nesting limit.
constexpr int kJsonDepth = 4 * limits::kNestingDepth + 12;

std::string inQuotes(std::string_view text) {
    return std::string("'").append(text).append("'");
}

// Written as ASCII ranges, so the answer does not depend on the locale and the bytes of a UTF-8
// letter are refused.
bool validSymbolName(std::string_view name) {
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Returns 0 to 15, or -1 for a character that is no hex digit; color relies on the sign to spot
// bad input.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Accepts only the standard alphabet in whole groups of four, without line breaks. An empty text
// passes.
bool validBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return false;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/';
        // Once one '=' has been seen only more of them may follow, so "AB==" passes and "AB=C"
        // fails.
        if (c == '=') {
            ++padding;
        } else if (!alphabet || padding > 0) {
            return false;
        }
    }
    // A group of four can end in at most two '='. This refuses "A===", which passes the length and
    // order tests above.
    return padding <= 2;
}

// Checks a JSON text without building it: its nesting, and that no object repeats a key (the
// parser would keep the last one silently, hiding a symbol defined twice).
struct PreCheck : nlohmann::json_sax<json> {
    std::vector<std::unordered_set<std::string>> keys; // one per open object or array
    std::string error;

    // Arrays push a set as well, though they never fill it, so that close can pop without knowing
    // which kind ended and the size of the stack equals the nesting depth.
    bool open() {
        keys.emplace_back();
        if (keys.size() <= static_cast<size_t>(kJsonDepth))
            return true;
        error = "nesting depth of placements exceeds the limit of " + std::to_string(limits::kNestingDepth);
        return false;
    }
    bool close() {
        keys.pop_back();
        return true;
    }
    // Scalar values are let through unseen; Reader checks their types and ranges once the tree
    // exists.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t& key) override {
        if (keys.back().insert(key).second)
            return true;
        error = "duplicate key " + inQuotes(key);
        return false;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    // Returning false stops the parse. Like open and key, this sets error first, because
    // parseClipData reports that text whenever the parse returns false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = std::string("not a valid JSON document: ") + e.what();
        return false;
    }
};

// Holds the tables while they grow. One Reader serves one document: run moves the result out at
// the end, and the lookup maps hold indices that mean something only for that result.
class Reader {
public:
    // The order matters: checkKeys proves that doc is an object before find is used on it, all
    // names are registered before the first body is read, and the graph is measured only when
    // every body is in place.
    ClipData run(const json& doc) {
        checkKeys(doc, "", {"format", "version", "root", "symbols"});
        const json* format = find(doc, "format");
        if (!format || !format->is_string() || format->get_ref<const std::string&>() != "orvane-clip")
            invalid("format", "must be \"orvane-clip\"");
        const json* version = find(doc, "version");
        // Compared as a double, so both 1 and 1.0 are accepted.
        if (!version || !version->is_number() || version->get<double>() != 1)
            invalid("version", "must be 1");
        const json* symbols = find(doc, "symbols");
        if (!symbols || !symbols->is_object())
            invalid("symbols", "must be an object");
        // Counts the named symbols only; inline elements join the same table later, while the
        // bodies are read.
        if (symbols->size() > limits::kSymbols)
            invalid("symbols", "more than the limit of " + std::to_string(limits::kSymbols) + " symbols");

        // Names first, so placements can refer to symbols defined further down.
        for (auto it = symbols->begin(); it != symbols->end(); ++it) {
            if (!validSymbolName(it.key()))
                invalid("symbols",
                        "invalid symbol name " + inQuotes(it.key()) + " (letters, digits and _ only)");
            // The index is the table's size before the push, so the two lines must stay in this
            // order. Named symbols thereby fill the front of the table, and inline elements are
            // appended behind them.
            m_data.names.emplace(it.key(), static_cast<std::uint32_t>(m_data.symbols.size()));
            m_data.symbols.push_back(Symbol{it.key(), ClipSymbol{}, 1, 0, 0});
        }
        for (auto it = symbols->begin(); it != symbols->end(); ++it) {
            std::uint32_t index = m_data.names.at(it.key());
            // Reading a body can append inline symbols and so move the vector's storage. The body
            // therefore goes into a local first, and the entry is looked up by index afterwards; a
            // reference taken before the call could dangle.
            auto body = readSymbolBody(it.value(), "symbol " + inQuotes(it.key()), 0);
            m_data.symbols[index].body = std::move(body);
        }
        // The root is optional. Without the key m_data.root keeps its default.
        if (const json* root = find(doc, "root")) {
            if (!root->is_string())
                invalid("root", "must be a symbol name");
            auto found = m_data.names.find(root->get_ref<const std::string&>());
            if (found == m_data.names.end())
                invalid("root", "unknown symbol " + inQuotes(root->get_ref<const std::string&>()));
            m_data.root = found->second;
        }
        analyseGraph();
        // A member is not moved implicitly on return, so without std::move the whole table set
        // would be copied.
        return std::move(m_data);
    }

private:
    using Body = decltype(Symbol::body);

    // The pointer leads into the JSON tree and stays valid as long as the tree is alive and
    // unchanged; null means that the key is absent.
    static const json* find(const json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // Also proves that the value is an object, so callers run it before they look up keys. A
    // misspelt optional key is reported here instead of silently leaving a default in place.
    static void checkKeys(const json& object, const std::string& where,
                          std::initializer_list<std::string_view> allowed) {
        if (!object.is_object())
            invalid(where, "must be an object");
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                invalid(where, "unknown key " + inQuotes(it.key()));
        }
    }

    static const json& require(const json& object, const std::string& where, const char* key) {
        const json* found = find(object, key);
        if (!found)
            invalid(where, "missing key '" + std::string(key) + "'");
        return *found;
    }

    // The two keys of which an object must hold one and only one.
    static std::pair<const json*, const json*> exactlyOne(const json& object, const std::string& where,
                                                          const char* a, const char* b) {
        const json* first = find(object, a);
        const json* second = find(object, b);
        // The two sides are equal both when neither key is there and when both are. After this
        // test exactly one pointer of the pair is null, so callers need to test only one of them.
        if ((first != nullptr) == (second != nullptr))
            invalid(where, "needs exactly one of '" + std::string(a) + "' and '" + std::string(b) + "'");
        return {first, second};
    }

    // Reads key when present; out keeps its default otherwise.
    template <typename T, typename Read>
    static void optional(const json& object, const std::string& where, const char* key, T& out, Read read) {
        // An explicit null is a present value: it reaches read and is judged by its type check,
        // and does not count as an absent key.
        if (const json* v = find(object, key))
            out = read(*v, at(where, key));
    }

    // With item this builds the place named in an error, step by step on the way down, for example
    // "symbol 'hero'.frames[2].children[0].x".
    static std::string at(const std::string& where, std::string_view key) {
        return where + "." + std::string(key);
    }
    static std::string item(const std::string& where, size_t index) {
        return where + "[" + std::to_string(index) + "]";
    }

    // Both bounds are inclusive, and integers are accepted and converted to double.
    static double number(const json& value, const std::string& where, double low, double high) {
        if (!value.is_number())
            invalid(where, "must be a number");
        double v = value.get<double>();
        if (!std::isfinite(v) || v < low || v > high)
            invalid(where, "must lie within " + trimmed(low) + " and " + trimmed(high));
        return v;
    }

    // Shortens a bound for an error message. std::to_string writes six decimals, so 0.5 becomes
    // "0.500000" and then "0.5", while 100 becomes "100.000000", then "100." and then "100".
    static std::string trimmed(double v) {
        std::string text = std::to_string(v);
        // The decimal point stops this search, so zeros that belong to the whole part are kept.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }

    static double coordinate(const json& value, const std::string& where) {
        return number(value, where, -limits::kCoordinate, limits::kCoordinate);
    }
    // Zero is allowed; a caller that needs more than zero, such as readText, tests for it itself.
    static double size(const json& value, const std::string& where) {
        return number(value, where, 0, limits::kCoordinate);
    }
    static double unit(const json& value, const std::string& where) { return number(value, where, 0, 1); }

    static bool boolean(const json& value, const std::string& where) {
        if (!value.is_boolean())
            invalid(where, "must be true or false");
        return value.get<bool>();
    }

    // Returns a reference into the JSON tree, not a copy, so it must not outlive the tree.
    static const std::string& string(const json& value, const std::string& where) {
        if (!value.is_string())
            invalid(where, "must be a string");
        return value.get_ref<const std::string&>();
    }

    // The length is tested before any element is read, so an oversized list costs no further work.
    // The plural noun in what completes the error message.
    static const json& array(const json& value, const std::string& where, size_t maxSize, const char* what) {
        if (!value.is_array())
            invalid(where, "must be an array");
        if (value.size() > maxSize)
            invalid(where, "more than the limit of " + std::to_string(maxSize) + " " + what);
        return value;
    }

    template <typename E>
    static E choice(const json& value, const std::string& where,
                    std::initializer_list<std::pair<const char*, E>> options) {
        // A value that is no string and a string that matches no option both fall through to the
        // same message, which lists the options in the order given. The match is case sensitive.
        if (value.is_string()) {
            for (auto& [text, e] : options) {
                if (value.get_ref<const std::string&>() == text)
                    return e;
            }
        }
        std::string list;
        for (auto& option : options)
            list += (list.empty() ? "\"" : ", \"") + std::string(option.first) + "\"";
        invalid(where, "must be one of " + list);
    }

    static Rgba color(const json& value, const std::string& where) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // The length test leaves an even number of digits after '#', so the loop below always
            // finds complete pairs.
            if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
                std::uint8_t channels[4] = {0, 0, 0, 255};
                bool ok = true;
                // i stands on the first digit of a pair and i / 2 gives its channel: 1, 3, 5 and 7
                // map to 0, 1, 2 and 3. "#ff8000" yields 255, 128 and 0, and the alpha keeps its
                // preset 255.
                for (size_t i = 1; i + 1 < text.size() && ok; i += 2) {
                    int hi = hexValue(text[i]), lo = hexValue(text[i + 1]);
                    ok = hi >= 0 && lo >= 0;
                    // For a bad digit this stores a meaningless value, but ok is then already
                    // false and the channels are never returned.
                    channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
                }
                if (ok)
                    return {channels[0], channels[1], channels[2], channels[3]};
            }
        }
        invalid(where, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }

    // The first four entries are bounded as scale factors and the last two as coordinates.
    static Matrix matrix(const json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 6)
            invalid(where, "must be [a, b, c, d, tx, ty]");
        Matrix m;
        m.a = number(value[0], item(where, 0), -limits::kScale, limits::kScale);
        m.b = number(value[1], item(where, 1), -limits::kScale, limits::kScale);
        m.c = number(value[2], item(where, 2), -limits::kScale, limits::kScale);
        m.d = number(value[3], item(where, 3), -limits::kScale, limits::kScale);
        m.tx = coordinate(value[4], item(where, 4));
        m.ty = coordinate(value[5], item(where, 5));
        return m;
    }

    // depth counts the inline elements around this body and is 0 for a named symbol. A reference
    // by name does not raise it, so the full depth across references is known only to
    // analyseGraph.
    Body readSymbolBody(const json& value, const std::string& where, int depth) {
        if (!value.is_object())
            invalid(where, "must be an object");
        // The type is read before the keys are checked, since each type has its own list of
        // allowed keys; the readers called below do that check.
        const json* type = &require(value, where, "type");
        enum class Type { Clip, Button, Shape, Bitmap, Text };
        switch (choice<Type>(*type, at(where, "type"),
                             {{"clip", Type::Clip},
                              {"button", Type::Button},
                              {"shape", Type::Shape},
                              {"bitmap", Type::Bitmap},
                              {"text", Type::Text}})) {
        case Type::Clip:
            return readClip(value, where, depth);
        case Type::Button:
            return readButton(value, where, depth);
        case Type::Shape:
            return readShape(value, where);
        case Type::Bitmap:
            return readBitmap(value, where);
        case Type::Text:
            return readText(value, where);
        }
        invalid(where, "unknown type");
    }

    ClipSymbol readClip(const json& value, const std::string& where, int depth) {
        checkKeys(value, where, {"type", "frames", "children", "mask"});
        ClipSymbol clip;
        const json* frames = find(value, "frames");
        const json* children = find(value, "children");
        if (frames && children)
            invalid(where, "has both 'frames' and 'children'");
        if (children) {
            // 'children' is the short form for a clip with a single frame that has no label and
            // does not stop.
            clip.frames.push_back(Frame{"", false, readPlacements(*children, at(where, "children"), depth)});
        } else {
            if (!frames)
                invalid(where, "missing key 'frames'");
            array(*frames, at(where, "frames"), limits::kFrames, "frames");
            if (frames->empty())
                invalid(at(where, "frames"), "needs at least one frame");
            for (size_t i = 0; i < frames->size(); ++i) {
                std::string here = item(at(where, "frames"), i);
                const json& f = (*frames)[i];
                checkKeys(f, here, {"label", "stop", "children"});
                Frame frame;
                optional(f, here, "label", frame.label, string);
                optional(f, here, "stop", frame.stop, boolean);
                // A frame without 'children' is valid and shows nothing.
                if (const json* list = find(f, "children"))
                    frame.children = readPlacements(*list, at(here, "children"), depth);
                clip.frames.push_back(std::move(frame));
            }
        }
        if (const json* mask = find(value, "mask")) {
            clip.mask = string(*mask, at(where, "mask"));
            // One frame with a child of that name is enough; the mask need not be present in every
            // frame.
            bool found = std::any_of(clip.frames.begin(), clip.frames.end(), [&](const Frame& frame) {
                return std::any_of(frame.children.begin(), frame.children.end(),
                                   [&](const Placement& p) { return p.name == clip.mask; });
            });
            if (!found)
                invalid(at(where, "mask"), "no child named " + inQuotes(clip.mask));
        }
        // Runs once all frames are complete, because slots are paired across neighbouring frames.
        assignSlots(clip);
        return clip;
    }

    // A keyed placement keeps its display object from one frame to the next when the same key
    // appears again; the n-th use of a key pairs with the n-th use in the frame before.
    void assignSlots(ClipSymbol& clip) {
        // Example: frame one holds a, a and an unkeyed placement, and they get slots 0, 1 and 2.
        // Frame two holds a, an unkeyed one, a and a, and they get 0, 3, 1 and 4, so slotCount
        // ends as 5.
        std::uint32_t next = 0;
        // The maps point at placements inside the frames' vectors, so those vectors must not grow
        // or shrink during this loop.
        std::unordered_map<std::string, std::vector<const Placement*>> previous;
        for (Frame& frame : clip.frames) {
            std::unordered_map<std::string, std::vector<const Placement*>> current;
            for (Placement& p : frame.children) {
                // Names and ids live in separate key spaces: an id is marked by a leading '#'.
                std::string key = !p.name.empty() ? p.name : p.id.empty() ? std::string() : "#" + p.id;
                // Without a name or id nothing ties the placement to an earlier frame, so it gets
                // a fresh slot in every frame.
                if (key.empty()) {
                    p.slot = next++;
                    continue;
                }
                auto& uses = current[key];
                size_t occurrence = uses.size();
                uses.push_back(&p);
                auto before = previous.find(key);
                // Pairing by occurrence gives each use in a frame a different earlier partner, so
                // no two placements of one frame share a slot.
                if (before != previous.end() && occurrence < before->second.size()) {
                    p.slot = before->second[occurrence]->slot;
                } else {
                    p.slot = next++;
                }
            }
            // Only the frame directly before is remembered. A key that skips a frame starts over
            // with a new slot when it returns.
            previous = std::move(current);
        }
        clip.slotCount = next;
    }

    ButtonSymbol readButton(const json& value, const std::string& where, int depth) {
        checkKeys(value, where, {"type", "up", "over", "down", "hit"});
        ButtonSymbol button;
        const json* up = &require(value, where, "up");
        button.up = readPlacements(*up, at(where, "up"), depth);
        // A state that is left out gets its own copy of the placements of up, so up must be read
        // first. An empty array is different: it gives a state with nothing in it.
        auto state = [&](const char* key) {
            const json* list = find(value, key);
            return list ? readPlacements(*list, at(where, key), depth) : button.up;
        };
        button.over = state("over");
        button.down = state("down");
        button.hit = state("hit");
        return button;
    }

    std::vector<Placement> readPlacements(const json& value, const std::string& where, int depth) {
        array(value, where, limits::kPlacements, "placements");
        std::vector<Placement> list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            list.push_back(readPlacement(value[i], item(where, i), depth));
        // Masks are resolved after the whole list has been read, so a placement may name a sibling
        // that comes later. Only this list is searched, so in a clip the mask must be in the same
        // frame.
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string& mask = list[i].mask;
            if (mask.empty())
                continue;
            bool found = false;
            for (size_t j = 0; j < list.size() && !found; ++j)
                found = j != i && list[j].name == mask;
            if (!found)
                invalid(at(item(where, i), "mask"), "no sibling named " + inQuotes(mask));
        }
        return list;
    }

    Placement readPlacement(const json& value, const std::string& where, int depth) {
        checkKeys(value, where,
                  {"symbol", "element", "name", "id", "x", "y", "scaleX", "scaleY", "rotation", "matrix",
                   "alpha", "visible", "mask"});
        Placement p;
        auto [symbol, element] = exactlyOne(value, where, "symbol", "element");
        if (symbol) {
            const std::string& name = string(*symbol, at(where, "symbol"));
            // Works for symbols whose bodies are still unread, because run has registered all
            // names by now. Only the index is stored; a cycle made this way is found in
            // analyseGraph.
            auto found = m_data.names.find(name);
            if (found == m_data.names.end())
                invalid(at(where, "symbol"), "unknown symbol " + inQuotes(name));
            p.symbol = found->second;
        } else {
            p.symbol = readElement(*element, at(where, "element"), depth + 1);
        }
        if (const json* name = find(value, "name")) {
            p.name = string(*name, at(where, "name"));
            if (p.name.empty())
                invalid(at(where, "name"), "must not be empty");
        }
        // The integer 7 and the string "7" give the same id, as dump writes plain digits. A
        // fraction is refused, even 7.0.
        if (const json* idValue = find(value, "id")) {
            if (idValue->is_string() && !idValue->get_ref<const std::string&>().empty())
                p.id = idValue->get<std::string>();
            else if (idValue->is_number_integer())
                p.id = idValue->dump();
            else
                invalid(at(where, "id"), "must be a non-empty string or an integer");
        }
        // A matrix replaces the five separate position, scale and rotation keys. Mixing them is
        // refused, so no rule is needed on which one wins.
        if (const json* m = find(value, "matrix")) {
            for (const char* key : {"x", "y", "scaleX", "scaleY", "rotation"}) {
                if (find(value, key))
                    invalid(where, "has both 'matrix' and " + inQuotes(key));
            }
            p.hasMatrix = true;
            p.matrix = matrix(*m, at(where, "matrix"));
        }
        optional(value, where, "x", p.x, coordinate);
        optional(value, where, "y", p.y, coordinate);
        if (const json* v = find(value, "scaleX"))
            p.scaleX = number(*v, at(where, "scaleX"), -limits::kScale, limits::kScale);
        if (const json* v = find(value, "scaleY"))
            p.scaleY = number(*v, at(where, "scaleY"), -limits::kScale, limits::kScale);
        optional(value, where, "rotation", p.rotation, coordinate);
        optional(value, where, "alpha", p.alpha, unit);
        optional(value, where, "visible", p.visible, boolean);
        // An empty mask string is accepted and means no mask; readPlacements skips it.
        if (const json* v = find(value, "mask")) {
            p.mask = string(*v, at(where, "mask"));
            if (!p.mask.empty() && p.mask == p.name)
                invalid(at(where, "mask"), "a placement cannot mask itself");
        }
        return p;
    }

    // Inline elements become unnamed symbols; identical ones share a symbol, so an element repeated
    // in consecutive frames keeps its identity like a named symbol would.
    std::uint32_t readElement(const json& value, const std::string& where, int depth) {
        // Stops the recursion through readSymbolBody and readPlacements before it goes any deeper.
        if (depth > limits::kNestingDepth)
            invalid(where, "nesting depth of placements exceeds the limit of " +
                               std::to_string(limits::kNestingDepth));
        // The library keeps object keys sorted, so two elements that differ only in key order or
        // whitespace give the same text. Numbers are compared as written: 1 and 1.0 give different
        // texts.
        std::string key = value.dump();
        auto found = m_interned.find(key);
        // A hit returns the symbol without reading the body again at the present depth. That is
        // enough here, since analyseGraph measures the real depth of every symbol later.
        if (found != m_interned.end())
            return found->second;
        Body body = readSymbolBody(value, where, depth);
        // The index is taken only after the body has been read, because elements nested inside it
        // append themselves first. Taken earlier, it could point at one of those.
        auto index = static_cast<std::uint32_t>(m_data.symbols.size());
        m_data.symbols.push_back(Symbol{"", std::move(body), 1, 0, 0});
        m_interned.emplace(std::move(key), index);
        return index;
    }

    ShapeSymbol readShape(const json& value, const std::string& where) {
        checkKeys(value, where, {"type", "paths"});
        ShapeSymbol shape;
        const json* paths = &require(value, where, "paths");
        array(*paths, at(where, "paths"), limits::kPlacements, "paths");
        for (size_t i = 0; i < paths->size(); ++i)
            shape.paths.push_back(readPath((*paths)[i], item(at(where, "paths"), i)));
        return shape;
    }

    ShapePath readPath(const json& value, const std::string& where) {
        checkKeys(value, where, {"d", "fill", "fillRule", "stroke", "opacity"});
        ShapePath path;
        const json* d = &require(value, where, "d");
        const std::string& data = string(*d, at(where, "d"));
        // Counts bytes, and comes before the parse so that oversized data is never parsed.
        if (data.size() > limits::kPathBytes)
            invalid(at(where, "d"), "path data longer than the limit of 1 MiB");
        auto segments = parsePathData(data);
        if (!segments)
            invalid(at(where, "d"), segments.error().message);
        path.segments = std::move(segments).value();
        // To leave a path unfilled the key must be absent; null is refused by paint.
        if (const json* fill = find(value, "fill"))
            path.fill = paint(*fill, at(where, "fill"));
        if (const json* rule = find(value, "fillRule"))
            path.fillRule =
                choice<FillRule>(*rule, at(where, "fillRule"),
                                 {{"nonzero", FillRule::NonZero}, {"evenodd", FillRule::EvenOdd}});
        optional(value, where, "stroke", path.stroke, readStroke);
        optional(value, where, "opacity", path.opacity, unit);
        // A path that would draw nothing is treated as a mistake in the document.
        if (!path.fill && !path.stroke)
            invalid(where, "has neither 'fill' nor 'stroke'");
        return path;
    }

    // Only the width is required, and it may be 0; the other members keep their defaults when
    // absent.
    static StrokeData readStroke(const json& value, const std::string& where) {
        checkKeys(value, where, {"width", "color", "cap", "join", "miterLimit"});
        StrokeData stroke;
        const json* width = &require(value, where, "width");
        stroke.width = size(*width, at(where, "width"));
        optional(value, where, "color", stroke.color, color);
        if (const json* cap = find(value, "cap"))
            stroke.cap = choice<LineCap>(
                *cap, at(where, "cap"),
                {{"butt", LineCap::Butt}, {"round", LineCap::Round}, {"square", LineCap::Square}});
        if (const json* join = find(value, "join"))
            stroke.join = choice<LineJoin>(
                *join, at(where, "join"),
                {{"miter", LineJoin::Miter}, {"round", LineJoin::Round}, {"bevel", LineJoin::Bevel}});
        if (const json* miter = find(value, "miterLimit"))
            stroke.miterLimit = number(*miter, at(where, "miterLimit"), 1, limits::kCoordinate);
        return stroke;
    }

    // The form of the value decides its kind: a string is a colour, an object with 'bitmap' is a
    // bitmap fill, and any other object has to be a gradient. Not static, as a bitmap fill may add
    // an entry to the bitmap table.
    PaintData paint(const json& value, const std::string& where) {
        if (value.is_string())
            return color(value, where);
        if (!value.is_object())
            invalid(where, "must be a colour, a gradient or a bitmap fill");
        if (find(value, "bitmap")) {
            checkKeys(value, where, {"bitmap", "matrix", "repeat", "smooth"});
            BitmapFillData fill;
            fill.bitmap =
                bitmapBySource(string(*find(value, "bitmap"), at(where, "bitmap")), at(where, "bitmap"));
            optional(value, where, "matrix", fill.matrix, matrix);
            optional(value, where, "repeat", fill.repeat, boolean);
            optional(value, where, "smooth", fill.smooth, boolean);
            return fill;
        }
        checkKeys(value, where, {"linear", "radial", "stops"});
        GradientData gradient;
        // coords is shared by both kinds: a linear gradient fills four entries with its two end
        // points, a radial one fills three with the centre and the radius and leaves the fourth at
        // its default.
        auto [linear, radial] = exactlyOne(value, where, "linear", "radial");
        if (linear) {
            if (!linear->is_array() || linear->size() != 4)
                invalid(at(where, "linear"), "must be [x1, y1, x2, y2]");
            gradient.kind = GradientData::Kind::Linear;
            for (size_t i = 0; i < 4; ++i)
                gradient.coords[i] = coordinate((*linear)[i], item(at(where, "linear"), i));
        } else {
            if (!radial->is_array() || radial->size() != 3)
                invalid(at(where, "radial"), "must be [cx, cy, r]");
            gradient.kind = GradientData::Kind::Radial;
            gradient.coords[0] = coordinate((*radial)[0], item(at(where, "radial"), 0));
            gradient.coords[1] = coordinate((*radial)[1], item(at(where, "radial"), 1));
            gradient.coords[2] = size((*radial)[2], item(at(where, "radial"), 2));
        }
        const json* stops = &require(value, where, "stops");
        array(*stops, at(where, "stops"), 256, "stops");
        if (stops->empty())
            invalid(at(where, "stops"), "needs at least one stop");
        for (size_t i = 0; i < stops->size(); ++i) {
            std::string here = item(at(where, "stops"), i);
            const json& stop = (*stops)[i];
            if (!stop.is_array() || stop.size() != 2)
                invalid(here, "must be [offset, colour]");
            // Each offset is held within 0 and 1, but no order is demanded; the stops are kept as
            // the document lists them.
            gradient.stops.push_back({unit(stop[0], item(here, 0)), color(stop[1], item(here, 1))});
        }
        return gradient;
    }

    // Bitmap fills and bitmap symbols share this table, so a source used by both gets one index.
    // The path is only checked and recorded here, not opened. Paths are compared as text, so
    // "a.png" and "./a.png" get two entries.
    std::uint32_t bitmapBySource(const std::string& src, const std::string& where) {
        if (auto check = checkResourcePath(src); !check)
            invalid(where, check.error().message);
        auto found = m_bitmapBySrc.find(src);
        if (found != m_bitmapBySrc.end())
            return found->second;
        auto index = static_cast<std::uint32_t>(m_data.bitmaps.size());
        // An entry made from a path carries no bytes; an embedded PNG in readBitmap has bytes and
        // no path.
        m_data.bitmaps.push_back(BitmapSource{src, {}});
        m_bitmapBySrc.emplace(src, index);
        return index;
    }

    BitmapSymbol readBitmap(const json& value, const std::string& where) {
        checkKeys(value, where, {"type", "src", "png", "x", "y", "smooth"});
        BitmapSymbol bitmap;
        auto [src, png] = exactlyOne(value, where, "src", "png");
        if (src) {
            bitmap.bitmap = bitmapBySource(string(*src, at(where, "src")), at(where, "src"));
        } else {
            const std::string& text = string(*png, at(where, "png"));
            // Every 4 characters decode to at most 3 bytes, so 8 characters count as 6. The size
            // is thus bounded before the text is scanned and before memory is allocated for the
            // result.
            if (text.size() / 4 * 3 > limits::kEmbeddedPngBytes)
                invalid(at(where, "png"), "embedded PNG larger than the limit of 16 MiB");
            // Has to come before decoding, since g_base64_decode has no way to report malformed
            // input. It also rules out a NUL inside the text, at which the decoder, given a C
            // string, would stop early.
            if (!validBase64(text))
                invalid(at(where, "png"), "not valid base64");
            gsize length = 0;
            // GLib allocates the buffer, so it must be released with g_free and not with delete.
            std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(text.c_str(), &length), &g_free);
            bitmap.bitmap = static_cast<std::uint32_t>(m_data.bitmaps.size());
            // The explicit length matters: decoded image data contains zero bytes, at which a
            // string built from the pointer alone would end. These entries stay out of
            // m_bitmapBySrc, which is keyed by path.
            m_data.bitmaps.push_back(
                BitmapSource{{}, std::string(reinterpret_cast<const char*>(bytes.get()), length)});
        }
        optional(value, where, "x", bitmap.x, coordinate);
        optional(value, where, "y", bitmap.y, coordinate);
        optional(value, where, "smooth", bitmap.smooth, boolean);
        return bitmap;
    }

    TextSymbol readText(const json& value, const std::string& where) {
        checkKeys(value, where, {"type", "font", "size", "bold", "color", "align", "box", "text"});
        TextSymbol text;
        if (const json* v = find(value, "font")) {
            text.font = string(*v, at(where, "font"));
            if (text.font.empty())
                invalid(at(where, "font"), "must not be empty");
        }
        if (const json* v = find(value, "size")) {
            text.size = size(*v, at(where, "size"));
            // size lets 0 through, so the stricter rule for fonts is applied here.
            if (text.size == 0)
                invalid(at(where, "size"), "must be above 0");
        }
        optional(value, where, "bold", text.bold, boolean);
        optional(value, where, "color", text.color, color);
        if (const json* v = find(value, "align"))
            text.align = choice<TextAlign>(
                *v, at(where, "align"),
                {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        // Position may be negative, but width and height go through size and so start at 0.
        const json* box = &require(value, where, "box");
        if (!box->is_array() || box->size() != 4)
            invalid(at(where, "box"), "must be [x, y, width, height]");
        text.box[0] = coordinate((*box)[0], item(at(where, "box"), 0));
        text.box[1] = coordinate((*box)[1], item(at(where, "box"), 1));
        text.box[2] = size((*box)[2], item(at(where, "box"), 2));
        text.box[3] = size((*box)[3], item(at(where, "box"), 3));
        optional(value, where, "text", text.text, string);
        return text;
    }

    // Visits every use, so a child that stays for ten frames is visited ten times. Shapes, bitmaps
    // and texts hold no placements and give no visits.
    static void forEachPlacement(const Symbol& symbol, const std::function<void(const Placement&)>& visit) {
        if (auto* clip = std::get_if<ClipSymbol>(&symbol.body)) {
            for (const Frame& frame : clip->frames) {
                for (const Placement& p : frame.children)
                    visit(p);
            }
        } else if (auto* button = std::get_if<ButtonSymbol>(&symbol.body)) {
            for (auto* list : {&button->up, &button->over, &button->down, &button->hit}) {
                for (const Placement& p : *list)
                    visit(p);
            }
        }
    }

    std::string describe(std::uint32_t index) const {
        const Symbol& s = m_data.symbols[index];
        return s.name.empty() ? std::string("an inline element") : "symbol " + inQuotes(s.name);
    }

    // Refuses cycles, then computes each symbol's nesting depth and object count children first.
    // Counting per symbol, never by expansion, keeps references that multiply (ten of B in A, ten of
    // C in B, ...) cheap to measure. Iterative, so a long chain of references cannot exhaust the stack.
    void analyseGraph() {
        const size_t n = m_data.symbols.size();
        // edges[i] lists the symbols that symbol i places, with repeats. A repeat costs one step
        // in the walk, since its target is then already Done.
        std::vector<std::vector<std::uint32_t>> edges(n);
        for (size_t i = 0; i < n; ++i)
            forEachPlacement(m_data.symbols[i], [&](const Placement& p) { edges[i].push_back(p.symbol); });

        // Open means that the symbol is on the path now being walked, Done that everything below
        // it has been walked.
        enum class Mark : std::uint8_t { New, Open, Done };
        std::vector<Mark> marks(n, Mark::New);
        std::vector<std::uint32_t> order;
        order.reserve(n);
        std::vector<std::pair<std::uint32_t, size_t>> stack;
        for (std::uint32_t start = 0; start < n; ++start) {
            if (marks[start] != Mark::New)
                continue;
            stack.push_back({start, 0});
            marks[start] = Mark::Open;
            while (!stack.empty()) {
                // These are references into the top entry of stack, and a push may move it. So
                // next is advanced before the push and neither name is used after it.
                auto& [node, next] = stack.back();
                if (next < edges[node].size()) {
                    std::uint32_t child = edges[node][next++];
                    // An Open child is an ancestor on the current path or the symbol itself, so
                    // following this reference would never end.
                    if (marks[child] == Mark::Open)
                        invalid(describe(child), "is part of a cycle of symbol references");
                    if (marks[child] == Mark::New) {
                        marks[child] = Mark::Open;
                        stack.push_back({child, 0});
                    }
                } else {
                    marks[node] = Mark::Done;
                    // A symbol is added only after all its children: if A places B and B places C,
                    // the order is C, B, A. The loop below relies on this to find each child's
                    // totals finished.
                    order.push_back(node);
                    stack.pop_back();
                }
            }
        }

        // Sums stop one above the larger limit. That is still enough to fail either test below,
        // and it keeps long runs of additions from overflowing.
        constexpr std::uint64_t cap =
            std::max(limits::kObjectsPerInstance, limits::kTimelineEntriesPerInstance) + 1;
        for (std::uint32_t index : order) {
            Symbol& symbol = m_data.symbols[index];
            // The symbol counts itself as one object. With C a plain shape, ten of C in B make 11
            // objects, and ten of B in A make 1 + 10 * 11 = 111.
            std::uint64_t count = 1, entries = 0;
            int depth = 0;
            auto add = [&](const Placement& p) {
                const Symbol& child = m_data.symbols[p.symbol];
                count = std::min(count + child.objectCount, cap);
                entries = std::min(entries + child.timelineEntries, cap);
            };
            if (auto* clip = std::get_if<ClipSymbol>(&symbol.body)) {
                // A placement that keeps its slot from the frame before is the same object.
                std::vector<bool> counted(clip->slotCount, false);
                for (const Frame& frame : clip->frames) {
                    // Each frame stores its own list, so every placement in it counts, while a
                    // child's own timelines are added once per slot. Three frames with the same
                    // named child, itself one frame of two shapes, give 3 + 2 = 5 entries and 1 +
                    // 3 = 4 objects.
                    entries = std::min<std::uint64_t>(entries + frame.children.size(), cap);
                    for (const Placement& p : frame.children) {
                        // A maximum cannot count anything twice, so the depth is taken from every
                        // placement, outside the slot test. A symbol without placements has depth
                        // 0.
                        depth = std::max(depth, m_data.symbols[p.symbol].depth + 1);
                        if (!counted[p.slot]) {
                            counted[p.slot] = true;
                            add(p);
                        }
                    }
                }
            } else if (auto* button = std::get_if<ButtonSymbol>(&symbol.body)) {
                // The lists of a button have no slots, so a symbol placed in all four states
                // counts four times. Its placements are not timeline entries of the button; only
                // the entries of the children are added.
                count += 4; // a container per state
                for (auto* list : {&button->up, &button->over, &button->down, &button->hit}) {
                    for (const Placement& p : *list) {
                        depth = std::max(depth, m_data.symbols[p.symbol].depth + 1);
                        add(p);
                    }
                }
            }
            // Stored before the tests, though a symbol that fails them ends the whole read. The
            // totals a parent adds up therefore come from children that are within all limits.
            symbol.objectCount = count;
            symbol.timelineEntries = entries;
            symbol.depth = depth;
            if (depth > limits::kNestingDepth)
                invalid(describe(index), "nesting depth of placements exceeds the limit of " +
                                             std::to_string(limits::kNestingDepth));
            if (count > limits::kObjectsPerInstance)
                invalid(describe(index), "an instance would make more than the limit of " +
                                             std::to_string(limits::kObjectsPerInstance) +
                                             " display objects");
            if (entries > limits::kTimelineEntriesPerInstance)
                invalid(describe(index), "an instance's timelines would hold more than the limit of " +
                                             std::to_string(limits::kTimelineEntriesPerInstance) +
                                             " placements");
        }
    }

    ClipData m_data;
    // Maps the dumped JSON text of an inline element to its index in m_data.symbols.
    std::unordered_map<std::string, std::uint32_t> m_interned;
    // Maps a bitmap's path, as written in the document, to its index in m_data.bitmaps.
    std::unordered_map<std::string, std::uint32_t> m_bitmapBySrc;
};

} // namespace

// Accepts a relative path of non-empty steps split by '/', none of which is "..". It looks at the
// text alone and never touches the file system.
Result<void> checkResourcePath(std::string_view path) {
    if (path.empty())
        return makeError("empty bitmap path");
    if (path.front() == '/')
        return makeError("bitmap path " + inQuotes(path) + " is absolute");
    // Code that takes C strings would stop at the NUL and see a shorter path than the one checked
    // here.
    if (path.find('\0') != std::string_view::npos)
        return makeError("bitmap path contains a NUL character");
    size_t start = 0;
    while (true) {
        // "img/a.png" is taken as "img" and then "a.png". The last step has no '/' after it, so
        // end is npos and the loop returns once that step has passed.
        size_t end = path.find('/', start);
        std::string_view step =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches "a//b" and also "a/": there start equals the length, for which substr returns an
        // empty view and does not throw.
        if (step.empty())
            return makeError("bitmap path " + inQuotes(path) + " has an empty step");
        // Compares the whole step, so a name such as "..a" passes, while "a/../b" is refused
        // although it would stay inside the folder.
        if (step == "..")
            return makeError("bitmap path " + inQuotes(path) + " leaves the resource folder");
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
}

// Bad input comes back as an error result. Exceptions other than the two caught below, such as
// std::bad_alloc, pass through to the caller.
Result<ClipData> parseClipData(std::string_view bytes) {
    if (bytes.size() > limits::kDocumentBytes)
        return makeError("document larger than the limit of 64 MiB");
    try {
        // A first pass that builds nothing, so a deeply nested document never becomes a deep tree
        // in memory.
        PreCheck check;
        if (!json::sax_parse(bytes.begin(), bytes.end(), &check))
            return makeError(check.error);
        // The temporary tree lives until this full expression ends, which keeps the pointers and
        // references that Reader takes into it valid for the whole of run.
        return Reader().run(json::parse(bytes.begin(), bytes.end()));
    } catch (const Invalid& e) {
        return makeError(e.message);
    } catch (const json::exception& e) {
        return makeError(std::string("not a valid JSON document: ") + e.what());
    }
}

} // namespace orvane::assets
