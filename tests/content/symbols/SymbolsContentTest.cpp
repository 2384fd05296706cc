// Contract between the code and the packaged interface and game artwork: the symbol names the registries
// make, the child names and frames the screens read, and the asset files with their named children.
// Reads the JSON documents directly.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The build must supply ORVANE_SOURCE_DIR; every relative path in these tests is resolved below
// this folder.
const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

// A file that cannot be opened records a failure and gives an empty object, so a caller's later
// `at` throws and ends its test. Malformed text makes `parse` throw as well.
Json readJson(const fs::path& p) {
    std::ifstream f(p);
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
    // void.
    EXPECT_TRUE(f.good()) << p;
    return f.good() ? Json::parse(f) : Json::object();
}

// One document: its symbols, and how to look into them.
struct Doc {
    // Owns the parsed tree. References from `symbol`, and from `shown` when it follows a
    // reference, point into it, so the Doc must outlive them.
    Json json;

    // An unknown name throws from `at` and so fails the test; there is no null result to check
    // for, unlike with `child`.
    const Json& symbol(const std::string& name) const { return json.at("symbols").at(name); }
    // The symbol a placement shows, by reference or inline.
    const Json& shown(const Json& placement) const {
        // The reference wins when a placement has both keys, and a placement with neither throws.
        // A reference is looked up in this document only.
        return placement.contains("symbol") ? symbol(placement["symbol"]) : placement.at("element");
    }
    // Placements of every frame of a clip (the short form counts as one frame).
    std::vector<Json> frames(const Json& clip) const {
        // The short form gives a vector of one element, which is itself the whole placement array:
        // a clip with three children returns size 1, and its element 0 has size 3.
        if (clip.contains("children")) {
            return {clip["children"]};
        }
        // The placements are copied, so the result does not depend on the clip but has to be kept
        // alive by the caller while it reads them.
        std::vector<Json> out;
        for (const Json& f : clip.at("frames")) {
            out.push_back(f.at("children"));
        }
        return out;
    }
    // The first frame's placement named `name`, or null.
    const Json* child(const Json& clip, const std::string& name) const {
        // Bound by reference, not copied, because the returned pointer leads into `clip` itself
        // and is valid as long as that is. An empty `frames` array throws here.
        const Json& list =
            clip.contains("children") ? clip["children"] : clip.at("frames").at(0).at("children");
        for (const Json& p : list) {
            // A placement without a name reads as "", so it never matches a real name. Among equal
            // names the first in the list is returned.
            if (p.value("name", "") == name) {
                return &p;
            }
        }
        return nullptr;
    }
};

Doc load(const std::string& relative) {
    return {readJson(kData / relative)};
}

// A library: the union of the symbols of all documents in its folder.
std::map<std::string, std::string> libraryNames(const std::string& folder) {
    // Maps each symbol name to the file that defines it; the file name serves the duplicate
    // message below.
    std::map<std::string, std::string> names;
    // Subfolders are not entered. The iteration order is unspecified, which does not matter for a
    // union, though it decides which of two files a duplicate is reported against.
    for (const auto& entry : fs::directory_iterator(kData / folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const Json doc = readJson(entry.path());
        for (const auto& [name, symbol] : doc.at("symbols").items()) {
            // The message is evaluated only on failure, when the name is already in the map, so
            // `names[name]` reads the earlier file and inserts nothing.
            EXPECT_FALSE(names.contains(name))
                << name << " in " << entry.path().filename() << " and " << names[name];
            names[name] = entry.path().filename().string();
        }
    }
    return names;
}

// Both ends are included and numbers are not padded: ("MoreApp_", 1, 4) gives MoreApp_1 to
// MoreApp_4. The list is empty when `from` is above `to`.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(stem + std::to_string(i));
    }
    return out;
}

// One artwork folder with the symbol names its documents must define between them; which document
// holds which name is left open.
struct Registry {
    std::string folder;
    std::vector<std::string> names; // drawn by this generator
    std::string pageDoc;            // the pages or tiles, drawn by another generator
};

const std::vector<Registry>& registries() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid.
    static const std::vector<Registry> r = [] {
        Registry ui{"artwork/interface",
                    {"ToastClip",   "adFrame",      "TavroLogo",    "MoreAppsPanelBG", "Ads",
                     "selectionBG", "settingBtn",   "consentBtn",   "homeBtn",         "parentalLock",
                     "cover",       "transition_1", "_header",      "settingsBG",      "supportBtn",
                     "MaskFrame",   "Frame",        "extraSpace",   "soundBtn",        "shapes",
                     "Particle",    "rocket",       "LoadingScreen"},
                    "tiles.json"};
        for (const std::string& n : numbered("MoreApp_", 1, 4)) {
            ui.names.push_back(n);
        }
        Registry game{"artwork/game",
                      {"OptionsPallete", "GlitterPallette", "PatternPallette", "ShapePallette",
                       "colorSelector", "TickMarkBtn", "cameraButton", "HomeBtn", "bg", "GlitterAnim",
                       "permission"},
                      "pages.json"};
        return std::vector<Registry>{ui, game};
    }();
    return r;
}

TEST(SymbolsLibraries, EveryRegistryNameIsDefinedOnceAcrossItsFolder) {
    for (const Registry& reg : registries()) {
        // `libraryNames` itself fails on a name defined twice, which covers the "once" of this
        // test; the loops below cover only presence.
        const auto names = libraryNames(reg.folder);
        for (const std::string& n : reg.names) {
            EXPECT_TRUE(names.contains(n)) << reg.folder << " lacks " << n;
        }
        // The numbered names are demanded only when the page document is there, but they are then
        // looked up in the whole folder's union, not in that document alone.
        if (fs::exists(kData / reg.folder / reg.pageDoc)) {
            for (const std::string& n : numbered("Vantrel_", 1, 50)) {
                EXPECT_TRUE(names.contains(n)) << reg.folder << " lacks " << n;
            }
        }
    }
}

// Every document this generator writes: well-formed header, and every reference resolves in its own document.
TEST(SymbolsLibraries, DocumentsReferOnlyToTheirOwnSymbols) {
    // The flag tells whether the document must have a `root`, the symbol an asset file opens with;
    // for the library documents a `root` is an error.
    const std::vector<std::pair<std::string, bool>> docs{{"artwork/interface/ui.json", false},
                                                         {"artwork/interface/effects.json", false},
                                                         {"artwork/game/tools.json", false},
                                                         {"artwork/game/strips.json", false},
                                                         {"artwork/game/scene.json", false},
                                                         {"AppLogo.json", true},
                                                         {"HomeScreen.json", true},
                                                         {"MoreAppClip_1.json", true},
                                                         {"MoreAppClip_2.json", true},
                                                         {"MoreAppClip_3.json", true},
                                                         {"MoreAppClip_4.json", true}};
    for (const auto& [path, isAssetFile] : docs) {
        SCOPED_TRACE(path);
        const Json doc = readJson(kData / path);
        EXPECT_EQ(doc.value("format", ""), "orvane-clip");
        EXPECT_EQ(doc.value("version", 0), 1);
        EXPECT_EQ(doc.contains("root"), isAssetFile);
        const Json& symbols = doc.at("symbols");
        if (isAssetFile) {
            EXPECT_TRUE(symbols.contains(doc.value("root", "")));
        }
        // Walk every placement list, inline elements included.
        std::vector<const Json*> stack;
        // Every symbol starts on the stack, so a reference needs only a name check and is not
        // followed. Only inline elements are pushed later, which lets the walk end even if symbols
        // refer to each other in a circle.
        for (const auto& [name, symbol] : symbols.items()) {
            stack.push_back(&symbol);
        }
        while (!stack.empty()) {
            const Json& s = *stack.back();
            stack.pop_back();
            std::vector<const Json*> lists;
            // A button's four states are placement lists just like a clip's `children`. An element
            // with none of these keys and no frames adds no list and ends its branch.
            for (const char* key : {"children", "up", "over", "down", "hit"}) {
                if (s.contains(key)) {
                    lists.push_back(&s[key]);
                }
            }
            if (s.contains("frames")) {
                for (const Json& f : s["frames"]) {
                    lists.push_back(&f["children"]);
                }
            }
            for (const Json* list : lists) {
                for (const Json& p : *list) {
                    if (p.contains("symbol")) {
                        EXPECT_TRUE(symbols.contains(p["symbol"].get<std::string>())) << p["symbol"];
                    } else {
                        // Fatal, because the next line's `[]` on a const object requires the key
                        // to exist.
                        ASSERT_TRUE(p.contains("element"));
                        stack.push_back(&p["element"]);
                    }
                }
            }
        }
    }
}

// Ties a strip to its tool: `strip` is a symbol of strips.json, `tool` a child of OptionsPallete
// in tools.json, and `stem` with 1 to `count` gives both the item names and the icon's frame
// labels.
struct StripCase {
    std::string strip;
    std::string tool;
    std::string stem;
    int count;
};

// Found by GoogleTest through the argument's type, so a failure shows the strip's name as the
// parameter.
void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.strip;
}

class Strips : public ::testing::TestWithParam<StripCase> {};

// The strip holds exactly its items, top to bottom at one pitch; each item is a clip of shapes only (so a tap
// on it targets the item itself) and each is a frame label of its tool's `innerColor`.
TEST_P(Strips, HoldItsItemsAndMatchTheToolIcon) {
    const StripCase& c = GetParam();
    const Doc strips = load("artwork/game/strips.json");
    const Json* scrollerPl = strips.child(strips.symbol(c.strip), "colorScroller");
    ASSERT_NE(scrollerPl, nullptr);
    const Json& items = strips.shown(*scrollerPl).at("children");

    std::set<std::string> names;
    std::vector<double> ys;
    for (const Json& item : items) {
        names.insert(item.at("name").get<std::string>());
        ys.push_back(item.value("y", 0.0));
        const std::vector<Json> itemFrames = strips.frames(strips.shown(item));
        for (const Json& inner : itemFrames[0]) {
            EXPECT_NE(strips.shown(inner).at("type"), "clip") << item["name"];
        }
    }
    const auto expected = numbered(c.stem, 1, c.count);
    // The size check complements the set comparison, which would not notice a repeated name: 67
    // items with one name twice still make a set of 66.
    EXPECT_EQ(items.size(), expected.size());
    EXPECT_EQ(names, std::set<std::string>(expected.begin(), expected.end()));
    // The first gap sets the pitch and each later gap is compared with it, hence the start at 2.
    // Positions 0, 50 and 100.01 pass, as the gaps differ by 0.01.
    for (std::size_t i = 2; i < ys.size(); ++i) {
        EXPECT_NEAR(ys[i] - ys[i - 1], ys[1] - ys[0], 0.02) << "item " << i;
    }
    EXPECT_GT(ys[1] - ys[0], 0) << "items run top to bottom";

    const Doc tools = load("artwork/game/tools.json");
    const Json* tool = tools.child(tools.symbol("OptionsPallete"), c.tool);
    ASSERT_NE(tool, nullptr);
    const Json* inner = tools.child(tools.shown(*tool), "innerColor");
    ASSERT_NE(inner, nullptr);
    std::set<std::string> labels;
    for (const Json& f : tools.shown(*inner).at("frames")) {
        labels.insert(f.value("label", ""));
        // Each frame must stop, or the icon would run on from the chosen colour to the next.
        EXPECT_TRUE(f.value("stop", false));
        // The texture is read from one fixed place: the first placement, inline, with a bitmap
        // fill on its first path. Label glitter_5 must then show Images/glitter_5.png.
        const std::string texture = f["children"][0]["element"]["paths"][0]["fill"]["bitmap"];
        EXPECT_EQ(texture, "Images/" + f.value("label", "") + ".png");
    }
    // One direction only: each strip item needs a label, while extra labels on the icon are
    // allowed.
    for (const std::string& n : expected) {
        EXPECT_TRUE(labels.contains(n)) << n;
    }
}

// The last argument names each case after its strip. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, Strips,
                         ::testing::Values(StripCase{"GlitterPallette", "glitter", "glitter_", 66},
                                           StripCase{"PatternPallette", "pattern_glitter", "pattern_glitter_",
                                                     91},
                                           StripCase{"ShapePallette", "shape_glitter", "shape_glitter_", 42}),
                         [](const ::testing::TestParamInfo<StripCase>& param) { return param.param.strip; });

TEST(SymbolsGame, ToolPaletteHasTheSixToolsWithTheirHighlights) {
    const Doc tools = load("artwork/game/tools.json");
    const Json& palette = tools.symbol("OptionsPallete");
    for (const std::string tool :
         {"glitter", "pattern_glitter", "shape_glitter", "eraser", "cleanAll", "undo"}) {
        const Json* t = tools.child(palette, tool);
        ASSERT_NE(t, nullptr) << tool;
        EXPECT_EQ(tools.shown(*t).at("type"), "clip");
        // The eraser counts as a drawing tool. The comparison below works both ways: these four
        // must have both highlights, and cleanAll and undo must have neither.
        const bool drawing = tool != "cleanAll" && tool != "undo";
        for (const std::string h : {"highlight_1", "highlight_2"}) {
            EXPECT_EQ(tools.child(tools.shown(*t), h) != nullptr, drawing) << tool << " " << h;
        }
    }
    const Doc strips = load("artwork/game/strips.json");
    EXPECT_NE(strips.child(strips.shown(*strips.child(strips.symbol("GlitterPallette"), "colorScroller")),
                           "glitter_5"),
              nullptr);
    const Doc scene = load("artwork/game/scene.json");
    const Json* close = scene.child(scene.symbol("permission"), "close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(scene.shown(*close).at("type"), "clip");
}

// Every direct clip child of the keypad is taken for a key, so they must be exactly the eleven keys.
TEST(SymbolsInterface, KeypadClipChildrenAreExactlyTheElevenKeys) {
    const Doc ui = load("artwork/interface/ui.json");
    const Json& pad = ui.symbol("parentalLock");
    std::set<std::string> keys;
    std::set<std::string> texts;
    // All frames are searched, so a clip that appears only on a later frame counts as a key too.
    for (const Json& list : ui.frames(pad)) {
        for (const Json& p : list) {
            const std::string type = ui.shown(p).at("type");
            if (type == "clip") {
                // An unnamed clip enters the set under a placeholder, so it breaks the comparison
                // below instead of passing unseen.
                keys.insert(p.value("name", "<unnamed>"));
            } else if (type == "text") {
                texts.insert(p.value("name", ""));
            }
        }
    }
    EXPECT_EQ(keys, (std::set<std::string>{"one", "two", "three", "four", "five", "six", "seven", "eight",
                                           "nine", "zero", "close"}));
    // Other text fields may exist beside these two; only the clips are held to an exact set.
    EXPECT_TRUE(texts.contains("quesTxt"));
    EXPECT_TRUE(texts.contains("answer"));
}

TEST(SymbolsInterface, MessageClipsCarryTheFourTextFields) {
    const Doc ui = load("artwork/interface/ui.json");
    for (const std::string clip : {"ToastClip", "Ads"}) {
        for (const std::string field : {"txtcjk", "txtarab", "txtthai", "txtrest"}) {
            const Json* f = ui.child(ui.symbol(clip), field);
            ASSERT_NE(f, nullptr) << clip << " " << field;
            EXPECT_EQ(ui.shown(*f).at("type"), "text") << clip << " " << field;
        }
        // An absent `visible` counts as true, so the artwork must hide this field explicitly. The
        // loop above has already asserted that the field exists, which makes the dereference
        // valid.
        EXPECT_FALSE(ui.child(ui.symbol(clip), "txtarab")->value("visible", true)) << clip;
    }
}

TEST(SymbolsInterface, ButtonsHaveAllFourStatesAndTheSwitchTwoFrames) {
    const Doc ui = load("artwork/interface/ui.json");
    for (const std::string name : {"settingBtn", "consentBtn", "homeBtn"}) {
        const Json& b = ui.symbol(name);
        EXPECT_EQ(b.at("type"), "button") << name;
        // A missing state reads as an empty array and fails just like one that is present but
        // empty.
        for (const char* state : {"up", "over", "down", "hit"}) {
            EXPECT_FALSE(b.value(state, Json::array()).empty()) << name << " " << state;
        }
    }
    const Json& sound = ui.symbol("soundBtn");
    ASSERT_EQ(sound.at("frames").size(), 2u);
    for (const Json& f : sound["frames"]) {
        EXPECT_TRUE(f.value("stop", false)) << "the switch must not play through its frames";
    }
}

// The grid reads a tapped tile's own name, so a promotion tile holds no clip that could take the tap.
TEST(SymbolsInterface, PromotionTilesHoldShapesOnly) {
    const Doc ui = load("artwork/interface/ui.json");
    for (const std::string& tile : numbered("MoreApp_", 1, 4)) {
        // Kept in a variable because, before C++23, looping directly over `ui.frames(...)[0]`
        // would read from a vector already destroyed.
        const std::vector<Json> tileFrames = ui.frames(ui.symbol(tile));
        for (const Json& p : tileFrames[0]) {
            // Stricter than the check on strip items, which bars clips only: here text is refused
            // as well.
            EXPECT_EQ(ui.shown(p).at("type"), "shape") << tile;
        }
    }
}

// Counts the shown symbol's own timeline. Anything without `frames`, such as a shape or a clip in
// the short form, counts as 1.
int frameCount(const Doc& doc, const Json& placement) {
    const Json& s = doc.shown(placement);
    return s.contains("frames") ? static_cast<int>(s["frames"].size()) : 1;
}

TEST(SymbolsAssetFiles, SplashAndHomeHaveTheirNamedChildren) {
    const Doc logo = load("AppLogo.json");
    const Json* main = logo.child(logo.symbol(logo.json.at("root")), "mainLogo");
    ASSERT_NE(main, nullptr);
    // A minimum, so the animation may grow longer without a change here.
    EXPECT_GE(frameCount(logo, *main), 45);

    const Doc home = load("HomeScreen.json");
    const Json* playMc = home.child(home.symbol(home.json.at("root")), "playMc");
    ASSERT_NE(playMc, nullptr);
    const Json* playBtn = home.child(home.shown(*playMc), "playBtn");
    ASSERT_NE(playBtn, nullptr);
    EXPECT_GT(frameCount(home, *playBtn), 1) << "playBtn animates on its own timeline";
    // `_inner` keeps its identity through the button's timeline, so the frame code sets on it sticks.
    for (const Json& frame : home.frames(home.shown(*playBtn))) {
        int inner = 0;
        for (const Json& p : frame) {
            // The comparison adds 0 or 1, so `inner` counts the placements of that name on this
            // frame; a frame that drops the child gives 0 and fails.
            inner += p.value("name", "") == "_inner";
        }
        EXPECT_EQ(inner, 1);
    }
    const Json* inner = home.child(home.shown(*playBtn), "_inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(frameCount(home, *inner), 2);
    // Without a stop on the first frame, `_inner` would play on to its second by itself.
    EXPECT_TRUE(home.shown(*inner)["frames"][0].value("stop", false));
}

TEST(SymbolsAssetFiles, PromotionClipFilesNamedInTheSettingsHaveClipAndClose) {
    const Json settings = readJson(kData / "settings" / "default.json");
    ASSERT_TRUE(settings.contains("promotionTiles"));
    for (const std::string& tile : numbered("MoreApp_", 1, 4)) {
        SCOPED_TRACE(tile);
        // The settings hold the clip's name without extension, and the file lies directly in the
        // data folder.
        const std::string file = settings["promotionTiles"][tile].at("clip").get<std::string>() + ".json";
        ASSERT_TRUE(fs::exists(kData / file)) << file;
        const Doc promo = load(file);
        const Json& root = promo.symbol(promo.json.at("root"));
        const Json* clip = promo.child(root, "clip");
        const Json* close = promo.child(root, "closeBtn");
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(close, nullptr);
        EXPECT_GE(frameCount(promo, *clip), 60);
    }
}

} // namespace
