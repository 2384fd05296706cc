/*
 * Tests the parser of clip documents from both sides: two tests read valid documents and compare
 * the resulting ClipData, and a table of faulty documents must be refused with messages that name
 * the fault. Small builders assemble the JSON: document() adds the header, withClip() and
 * withPath() set one fragment into an otherwise valid document, and others generate documents
 * large or deep enough to cross a limit. The tests call parseClipData() alone, and the picture
 * files they name need not exist.
 */
#include "platform/assets/ClipParser.h"

#include "AssetsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace orvane::assets {
namespace {

// `extra` goes between the header and the symbols, so unless it is empty it must end with a comma,
// as in "root": "Anim", with its trailing separator.
std::string document(const std::string& symbols, const std::string& extra = "") {
    return R"({"format": "orvane-clip", "version": 1, )" + extra + R"("symbols": {)" + symbols + "}}";
}

// The smallest useful symbol, a filled triangle. It is a bare key and value, so it can be joined
// to others with a comma, or to itself to make a duplicate key.
const char* kDot = R"("Dot": {"type": "shape", "paths": [{"d": "M0 0h1v1z", "fill": "#ff0000"}]})";

// Symbols live in one list and `names` maps a name to its index there. Both lookups use at(), so a
// missing name throws and fails the test instead of reading outside the list.
const Symbol& symbolNamed(const ClipData& data, const std::string& name) {
    return data.symbols.at(data.names.at(name));
}

// A slot is the identity of a placed object over time: the same slot in two frames means that one
// object stays on stage and only its properties change. The name or the id is the key that links
// placements, and the link holds only from one frame to the next. The document covers each case:
// "a" stays throughout, id 7 stays for two frames, one placement has no key, and "m" leaves and
// returns.
TEST(ClipParser, ReadsTimelinesWithIdentityAcrossFrames) {
    auto result = parseClipData(document(std::string(kDot) + R"(,
        "Anim": {"type": "clip", "mask": "m", "frames": [
            {"label": "start", "children": [
                {"symbol": "Dot", "name": "a", "x": 5},
                {"symbol": "Dot", "id": 7},
                {"symbol": "Dot"},
                {"symbol": "Dot", "name": "m"}]},
            {"stop": true, "children": [
                {"symbol": "Dot", "name": "a", "x": 6, "alpha": 0.5},
                {"symbol": "Dot", "id": 7},
                {"symbol": "Dot"}]},
            {"children": [{"symbol": "Dot", "name": "m"}, {"symbol": "Dot", "name": "a"}]}
        ]})",
                                         R"("root": "Anim", )"));
    ASSERT_TRUE(result.ok()) << result.error().message;
    const ClipData& data = result.value();
    // The root is an index into the symbols, and the lines below dereference it, so the test has
    // to stop here if it is absent.
    ASSERT_TRUE(data.root.has_value());
    const auto& clip = std::get<ClipSymbol>(data.symbols[*data.root].body);
    ASSERT_EQ(clip.frames.size(), 3u);
    EXPECT_EQ(clip.frames[0].label, "start");
    EXPECT_TRUE(clip.frames[1].stop);
    EXPECT_FALSE(clip.frames[0].stop);
    const auto& f1 = clip.frames[0].children;
    const auto& f2 = clip.frames[1].children;
    const auto& f3 = clip.frames[2].children;
    // Frame 2 gives "a" a new x and alpha, yet it keeps its slot: changed properties do not make a
    // new object.
    EXPECT_EQ(f2[0].slot, f1[0].slot) << "same name in consecutive frames";
    EXPECT_EQ(f2[1].slot, f1[1].slot) << "same id in consecutive frames";
    EXPECT_NE(f2[2].slot, f1[2].slot) << "unkeyed placements are new in every frame";
    EXPECT_NE(f3[0].slot, f1[3].slot) << "absent from frame 2, so new in frame 3";
    // "a" is second in frame 3 and first in frame 1, so the slot follows the name and not the
    // position in the list.
    EXPECT_EQ(f3[1].slot, f1[0].slot);
    EXPECT_EQ(f2[0].x, 6);
    EXPECT_EQ(f2[0].alpha, 0.5);
    // The clip, then six children: "a", the id, two unkeyed ones, "m" and the "m" that returns.
    EXPECT_EQ(data.symbols[*data.root].objectCount, 7u);
    EXPECT_EQ(data.symbols[*data.root].timelineEntries, 9u) << "4 + 3 + 2 placements over the frames";
}

// Leaves out the optional keys and checks what the parser puts in their place. The picture
// Images/a.png appears twice, once as a fill and once as a bitmap symbol, to show that it is
// stored once.
TEST(ClipParser, FillsDefaultsAndSharesRepeatedPictures) {
    auto result = parseClipData(document(R"(
        "Btn": {"type": "button", "up": [{"element": {"type": "text", "box": [0, 0, 10, 10]}, "name": "label"}],
                "down": []},
        "Art": {"type": "shape", "paths": [
            {"d": "M0 0h4v4z", "fill": {"bitmap": "Images/a.png"}, "stroke": {"width": 2}},
            {"d": "M0 0h4", "stroke": {"width": 1, "cap": "butt", "color": "#00ff0080"},
             "fill": {"linear": [0, 0, 4, 0], "stops": [[0, "#ffffff"], [1, "#000000"]]}}]},
        "Pic": {"type": "bitmap", "src": "Images/a.png", "x": -2})"));
    ASSERT_TRUE(result.ok()) << result.error().message;
    const ClipData& data = result.value();

    const auto& button = std::get<ButtonSymbol>(symbolNamed(data, "Btn").body);
    // The button gives only "up" and "down". An omitted state is filled in, whereas the empty
    // "down" counts as given and stays empty.
    ASSERT_EQ(button.over.size(), 1u) << "over defaults to up";
    EXPECT_EQ(button.over[0].name, "label");
    EXPECT_TRUE(button.down.empty()) << "a given state is kept, even empty";
    // One child although "down" is empty, so an omitted "hit" does not take its content from
    // "down".
    ASSERT_EQ(button.hit.size(), 1u);
    // The text was written inline as an element. It still becomes an entry in the symbol list,
    // which the placement refers to by index just as it would to a named symbol.
    const auto& text = std::get<TextSymbol>(data.symbols[button.up[0].symbol].body);
    EXPECT_EQ(text.align, TextAlign::Left);
    EXPECT_EQ(text.text, "");

    const auto& shape = std::get<ShapeSymbol>(symbolNamed(data, "Art").body);
    ASSERT_EQ(shape.paths.size(), 2u);
    // This stroke gives only its width, so the cap, the join, the miter limit and the opaque black
    // come from the parser.
    const StrokeData& stroke = *shape.paths[0].stroke;
    EXPECT_EQ(stroke.cap, LineCap::Round);
    EXPECT_EQ(stroke.join, LineJoin::Round);
    EXPECT_EQ(stroke.miterLimit, 4);
    EXPECT_EQ(stroke.color, (Rgba{0, 0, 0, 255}));
    // Eight digits are read as red, green, blue and alpha: the last pair of #00ff0080 is
    // hexadecimal 80, which is 128.
    EXPECT_EQ(shape.paths[1].stroke->color, (Rgba{0, 255, 0, 128}));
    const auto& fill = std::get<BitmapFillData>(*shape.paths[0].fill);
    EXPECT_TRUE(fill.repeat);
    EXPECT_TRUE(fill.smooth);
    ASSERT_EQ(data.bitmaps.size(), 1u) << "one picture for both uses";
    // Both symbols hold the same index into data.bitmaps.
    EXPECT_EQ(std::get<BitmapSymbol>(symbolNamed(data, "Pic").body).bitmap, fill.bitmap);
}

// Symbols that place the next one ten times: 10^n objects without ever being expanded.
std::string multiplying(int levels) {
    // Counting the clips themselves, L1 holds 11 objects, L2 111 and L5 111111, which is still
    // under the limit of 200000. L6 holds 1111111, so six levels are the fewest that go over it.
    std::string symbols = R"("L0": {"type": "shape", "paths": [{"d": "M0 0h1", "stroke": {"width": 1}}]})";
    for (int i = 1; i <= levels; ++i) {
        std::string children;
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? "," : "") + R"({"symbol": "L)" + std::to_string(i - 1) + "\"}";
        symbols += ",\"L" + std::to_string(i) + R"(": {"type": "clip", "children": [)" + children + "]}";
    }
    return document(symbols);
}

// A long animation of one object, placed ten times, a hundred, a thousand: few objects, but every
// instance copies a million timeline entries.
std::string multiplyingTimelines() {
    // All 1000 frames place the same name, so T1 has a thousand timeline entries but only one
    // child object. This keeps the object count low and leaves the placement limit as the one that
    // is crossed.
    std::string frames;
    for (int i = 0; i < 1000; ++i)
        frames += std::string(i ? "," : "") + R"({"children": [{"symbol": "T0", "name": "a"}]})";
    std::string symbols = R"("T0": {"type": "shape", "paths": [{"d": "M0 0h1", "stroke": {"width": 1}}]},
                             "T1": {"type": "clip", "frames": [)" +
                          frames + "]}";
    // Each level multiplies the entries by ten: about 10000 in T2, 100000 in T3 and a million in
    // T4. Only T4 passes 200000, while its objects number little more than two thousand.
    for (int i = 2; i <= 4; ++i) {
        std::string children;
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? "," : "") + R"({"symbol": "T)" + std::to_string(i - 1) + "\"}";
        symbols += ",\"T" + std::to_string(i) + R"(": {"type": "clip", "children": [)" + children + "]}";
    }
    return document(symbols);
}

// Builds `length` clips in which each places the one before it, so the last is the deepest:
// chain(40) runs from S39 down to S0. There is no cycle, so depth is the only thing to object to.
std::string chain(int length) {
    std::string symbols = R"("S0": {"type": "clip", "children": []})";
    for (int i = 1; i < length; ++i)
        symbols += ",\"S" + std::to_string(i) + R"(": {"type": "clip", "children": [{"symbol": "S)" +
                   std::to_string(i - 1) + "\"}]}";
    return document(symbols);
}

// Wraps from the inside out, so `depth` clips surround the innermost empty one. The nesting is
// made of inline elements, where chain() uses references between named symbols.
std::string nestedElements(int depth) {
    std::string element = R"({"type": "clip", "children": []})";
    for (int i = 0; i < depth; ++i)
        element = R"({"type": "clip", "children": [{"element": )" + element + "}]}";
    return document("\"Deep\": " + element);
}

// Empty frames keep the document small and add no placements, so the number of frames is the only
// limit in reach.
std::string manyFrames(size_t count) {
    std::string frames;
    for (size_t i = 0; i < count; ++i)
        frames += i ? ",{}" : "{}";
    return document(R"("F": {"type": "clip", "frames": [)" + frames + "]}");
}

// Each symbol has its own name and refers to no other, so neither the duplicate check nor the
// depth limit can answer first.
std::string manySymbols(size_t count) {
    std::string symbols;
    for (size_t i = 0; i < count; ++i)
        symbols += (i ? ",\"S" : "\"S") + std::to_string(i) + R"(": {"type": "clip", "children": []})";
    return document(symbols);
}

// Dot is defined here, so a placement of it is valid unless the fragment itself is at fault.
std::string withClip(const std::string& placement) {
    return document(std::string(kDot) + R"(, "C": {"type": "clip", "children": [)" + placement + "]}");
}

// Takes a whole path object, so a case can leave out or spoil any of its keys.
std::string withPath(const std::string& path) {
    return document(R"("P": {"type": "shape", "paths": [)" + path + "]}");
}

// `doc` owns its text because many documents are built at run time; `error` is only matched as a
// part of the message, so the wording around it may change.
struct Hostile {
    const char* what;
    std::string doc;
    const char* error; // part of the expected message
};

// Prints the name alone. Without this, googletest would describe a failing case by the bytes of
// the struct.
void PrintTo(const Hostile& c, std::ostream* out) {
    *out << c.what;
}

class ClipParserRefuses : public testing::TestWithParam<Hostile> {};

// The assertion ends the test if the document is accepted, since there would be no error to read
// on the next line.
TEST_P(ClipParserRefuses, WithAMessageNamingTheFault) {
    auto result = parseClipData(GetParam().doc);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(GetParam().error), std::string::npos) << result.error().message;
}

// The size cases go one past a limit, so they also fix where it lies: limits::kFrames + 1 frames
// must be refused as too many. HugeNumber and InfiniteNumber take different paths: 1e300 fits a
// double and fails the range check, while 1e999 exceeds the largest double, about 1.8e308, and is
// refused as an overflow. DeepJson closes each bracket it opens, so its depth is the fault and not
// its syntax. Cycle passes through a button, so references in button states have to be followed as
// well as those in clips.
INSTANTIATE_TEST_SUITE_P(
    Documents, ClipParserRefuses,
    testing::Values(
        Hostile{"NotJson", "{\"format\": ", "not a valid JSON"},
        Hostile{"NotAnObject", "[1, 2]", "must be an object"},
        Hostile{"WrongFormat", R"({"format": "svg", "version": 1, "symbols": {}})", "format"},
        Hostile{"WrongVersion", R"({"format": "orvane-clip", "version": 2, "symbols": {}})", "version"},
        Hostile{"SymbolDefinedTwice", document(std::string(kDot) + "," + kDot), "duplicate key 'Dot'"},
        Hostile{"UnknownTopKey", document("", R"("author": "x", )"), "unknown key 'author'"},
        Hostile{"UnknownPlacementKey", withClip(R"({"symbol": "Dot", "colour": 1})"), "unknown key 'colour'"},
        Hostile{"UnknownRoot", document(kDot, R"("root": "Nope", )"), "unknown symbol 'Nope'"},
        Hostile{"BadSymbolName", document(R"("bad-name": {"type": "clip", "children": []})"),
                "invalid symbol name"},
        Hostile{"UnknownType", document(R"("X": {"type": "movie"})"), "must be one of"},
        Hostile{"StringForNumber", withClip(R"({"symbol": "Dot", "x": "10"})"), "x: must be a number"},
        Hostile{"NaNText", withClip(R"({"symbol": "Dot", "y": "NaN"})"), "y: must be a number"},
        Hostile{"HugeNumber", withClip(R"({"symbol": "Dot", "x": 1e300})"), "must lie within"},
        Hostile{"InfiniteNumber", withClip(R"({"symbol": "Dot", "x": 1e999})"), "number overflow"},
        Hostile{"HugeScale", withClip(R"({"symbol": "Dot", "scaleX": 20000})"), "scaleX: must lie within"},
        Hostile{"AlphaAboveOne", withClip(R"({"symbol": "Dot", "alpha": 2})"), "alpha: must lie within"},
        Hostile{"BoolForNumber", withClip(R"({"symbol": "Dot", "rotation": true})"), "must be a number"},
        Hostile{"MatrixAndPosition", withClip(R"({"symbol": "Dot", "matrix": [1,0,0,1,0,0], "x": 1})"),
                "both 'matrix' and 'x'"},
        Hostile{"ShortMatrix", withClip(R"({"symbol": "Dot", "matrix": [1,0,0,1]})"), "matrix"},
        Hostile{"SymbolAndElement",
                withClip(R"({"symbol": "Dot", "element": {"type": "clip", "children": []}})"),
                "exactly one of 'symbol' and 'element'"},
        Hostile{"UnknownReference", withClip(R"({"symbol": "Missing"})"), "unknown symbol 'Missing'"},
        Hostile{"MissingMaskSibling", withClip(R"({"symbol": "Dot", "mask": "ghost"})"),
                "no sibling named 'ghost'"},
        Hostile{"ClipMaskNotAChild", document(std::string(kDot) + R"(, "C": {"type": "clip", "mask": "m",
                    "children": [{"symbol": "Dot", "name": "n"}]})"),
                "no child named 'm'"},
        Hostile{"NoFrames", document(R"("C": {"type": "clip", "frames": []})"), "at least one frame"},
        Hostile{"FramesAndChildren", document(R"("C": {"type": "clip", "frames": [{}], "children": []})"),
                "both 'frames' and 'children'"},
        Hostile{"ButtonWithoutUp", document(R"("B": {"type": "button", "over": []})"), "missing key 'up'"},
        Hostile{"SelfCycle", document(R"("A": {"type": "clip", "children": [{"symbol": "A"}]})"), "cycle"},
        Hostile{"Cycle", document(R"("A": {"type": "clip", "children": [{"symbol": "B"}]},
                                     "B": {"type": "button", "up": [{"symbol": "A"}]})"),
                "cycle"},
        Hostile{"DeepReferences", chain(40), "nesting depth"},
        Hostile{"DeepElements", nestedElements(40), "nesting depth"},
        Hostile{"DeepJson", std::string(100000, '[') + std::string(100000, ']'), "nesting depth"},
        Hostile{"ExponentialExpansion", multiplying(6), "200000 display objects"},
        Hostile{"ExpandingTimelines", multiplyingTimelines(), "200000 placements"},
        Hostile{"TooManyFrames", manyFrames(limits::kFrames + 1), "10000 frames"},
        Hostile{"TooManySymbols", manySymbols(limits::kSymbols + 1), "20000 symbols"},
        Hostile{"DocumentTooLarge", std::string(limits::kDocumentBytes + 1, ' '), "64 MiB"},
        Hostile{"BrokenPathData", withPath(R"({"d": "M0 0 L10", "fill": "#000000"})"), "path data"},
        Hostile{
            "PathTooLong",
            withPath(R"({"d": ")" + std::string(limits::kPathBytes + 1, ' ') + R"(", "fill": "#000000"})"),
            "1 MiB"},
        Hostile{"NoFillNoStroke", withPath(R"({"d": "M0 0h1"})"), "neither 'fill' nor 'stroke'"},
        Hostile{"BadColour", withPath(R"({"d": "M0 0h1", "fill": "#12345"})"), "colour"},
        Hostile{"BadFillRule", withPath(R"({"d": "M0 0h1", "fill": "#123456", "fillRule": "odd"})"),
                "fillRule"},
        Hostile{"StrokeWithoutWidth", withPath(R"({"d": "M0 0h1", "stroke": {"color": "#000000"}})"),
                "missing key 'width'"},
        Hostile{"GradientWithoutStops", withPath(R"({"d": "M0 0h1", "fill": {"radial": [0, 0, 5]}})"),
                "missing key 'stops'"},
        Hostile{"StopOffsetOutOfRange",
                withPath(R"({"d": "M0 0h1", "fill": {"linear": [0,0,1,0], "stops": [[1.5, "#ffffff"]]}})"),
                "must lie within"},
        Hostile{"BitmapOutsideFolder", document(R"("B": {"type": "bitmap", "src": "../secret.png"})"),
                "leaves the resource folder"},
        Hostile{"BitmapAbsolute", document(R"("B": {"type": "bitmap", "src": "/etc/passwd"})"), "absolute"},
        Hostile{"BitmapEmptyStep", withPath(R"({"d": "M0 0h1", "fill": {"bitmap": "Images//a.png"}})"),
                "empty step"},
        Hostile{"BitmapBothSources", document(R"("B": {"type": "bitmap", "src": "a.png", "png": "AAAA"})"),
                "exactly one of 'src' and 'png'"},
        Hostile{"BadBase64", document(R"("B": {"type": "bitmap", "png": "not base64!"})"), "base64"},
        Hostile{"TextWithoutBox", document(R"("T": {"type": "text", "size": 10})"), "missing key 'box'"},
        Hostile{"BadAlign", document(R"("T": {"type": "text", "box": [0,0,1,1], "align": "middle"})"),
                "align"}),
    caseName<Hostile>);

} // namespace
} // namespace orvane::assets
