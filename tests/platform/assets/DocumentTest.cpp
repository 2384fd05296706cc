/*
 * Feeds small JSON documents to the decoder and checks the display trees built from them. Most
 * tests follow one path: a fragment of symbol entries goes through document() and decodeOk(),
 * make() or makeRoot() builds an instance, and the test reads its properties or the pixels that
 * draw() returns. The refusal cases call decode() directly, because they need the error and not a
 * Document. Pictures come from the fixture's m_folder, where pics/checker.png must be red at (0,
 * 0) and (1, 1) and blue at (1, 0) for the expected colours to hold.
 */
#include "AssetsFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/files/Files.h"
#include "platform/input/PointerInput.h"

#include <glib.h>
#include <memory>

namespace orvane::assets {
namespace {

// A chain of symbols, Home to Play to PlayBtn to Inner to Pic. A child refers to its definition by
// symbol and is looked up by name, so the path playMc.playBtn._inner uses the names. The x of 4
// and the two frames of PlayBtn and Inner are relied on by the tests below.
const char* kHome = R"(
    "Home": {"type": "clip", "children": [{"symbol": "Play", "name": "playMc"}]},
    "Play": {"type": "clip", "children": [{"symbol": "PlayBtn", "name": "playBtn", "x": 4}]},
    "PlayBtn": {"type": "clip", "frames": [{"children": [{"symbol": "Inner", "name": "_inner"}]}, {}]},
    "Inner": {"type": "clip", "frames": [{"label": "play1", "children": [{"symbol": "Pic"}]}, {"label": "play2"}]},
    "Pic": {"type": "bitmap", "src": "pics/checker.png"})";

// One pixel to check in one symbol. The position is in the buffer, not in the symbol: with the
// origin drawn at (10, 10), buffer pixel (15, 15) shows the symbol's point (5, 5). Alpha is the
// top byte of argb, so 0 means nothing was drawn there.
struct PixelCase {
    const char* symbol;
    int x, y;
    std::uint32_t argb;
    int tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PixelCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.symbol << " at " << c.x << "," << c.y;
}

class DocumentDraws : public AssetsFixture, public testing::WithParamInterface<PixelCase> {};

// Each kind of element, drawn with its origin at (10, 10) of a 40 x 40 buffer.
TEST_P(DocumentDraws, ElementKinds) {
    // The same picture is used twice, from disk by Pic and as base64 text by Embedded, so both can
    // be checked against the same checker colours. GLib allocates the encoded text, hence the
    // g_free deleter.
    auto png = files::readRegularFile(m_folder / "pics/checker.png");
    ASSERT_TRUE(png.ok());
    std::unique_ptr<gchar, decltype(&g_free)> base64(g_base64_encode(png.value().data(), png.value().size()),
                                                     &g_free);
    std::string square = "M0 0h10v10h-10z";
    // All symbols share one document that is decoded again for each case, so an entry that fails
    // to decode fails the whole suite and not just its own pixels.
    Document doc = decodeOk(document(R"(
        "Fill": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(", "fill": "#ff0000"}]},
        "Faded": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(", "fill": "#ff0000", "opacity": 0.5}]},
        "Stroke": {"type": "shape", "paths": [{"d": "M0 5h10", "stroke": {"width": 4, "color": "#00ff00", "cap": "butt"}}]},
        "Linear": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(",
                   "fill": {"linear": [0, 0, 10, 0], "stops": [[0, "#000000"], [1, "#ffffff"]]}}]},
        "Radial": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(",
                   "fill": {"radial": [5, 5, 5], "stops": [[0, "#ffffff"], [1, "#0000ff"]]}}]},
        "Textured": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(",
                     "fill": {"bitmap": "pics/checker.png", "matrix": [5, 0, 0, 5, 0, 0], "smooth": false}}]},
        "FadedTexture": {"type": "shape", "paths": [{"d": ")" +
                                     square + R"(", "opacity": 0.5,
                         "fill": {"bitmap": "pics/checker.png", "matrix": [5, 0, 0, 5, 0, 0], "smooth": false}}]},
        "Holed": {"type": "shape", "paths": [{"d": "M0 0h10v10h-10z M3 3h4v4h-4z", "fill": "#ff0000", "fillRule": "evenodd"}]},
        "Arc": {"type": "shape", "paths": [{"d": "M0 5a5 5 0 0 0 10 0z", "fill": "#ff0000"}]},
        "Pic": {"type": "bitmap", "src": "pics/checker.png", "x": -1, "y": -1, "smooth": false},
        "Embedded": {"type": "bitmap", "png": ")" +
                                     std::string(base64.get()) + R"(", "smooth": false},
        "Placed": {"type": "clip", "children": [{"symbol": "Fill", "x": 10, "scaleX": 0.5, "alpha": 0.5}]},
        "Turned": {"type": "clip", "children": [{"symbol": "Fill", "rotation": 90}]},
        "Skewed": {"type": "clip", "children": [{"symbol": "Fill", "matrix": [1, 0, 0, 1, -10, -10]}]},
        "Hidden": {"type": "clip", "children": [{"symbol": "Fill", "visible": false}]})"));
    const PixelCase& c = GetParam();
    auto object = doc.make(c.symbol);
    ASSERT_NE(object, nullptr);
    // The offset of 10 leaves room for content at negative coordinates: Pic starts at -1, Skewed
    // is moved by -10, and Turned swings to the left of its origin.
    PixelBuffer pixels = draw(*object, 40, 40, 10, 10);
    EXPECT_TRUE(closeColor(pixels.getPixel(c.x, c.y), c.argb, c.tolerance))
        << std::hex << "pixel " << pixels.getPixel(c.x, c.y) << " expected " << c.argb;
}

// Colours are taken at pixel centres. Linear at x 10 is 0.5 into a ramp of 10, and 0.05 * 255 is
// about 13, or 0x0d. Radial at (15, 15) lies 0.71 from the centre, 14% of the radius, which leaves
// red and green near 0xdb; its corner is beyond the radius and keeps the last stop. Several
// symbols have a second pixel that must stay empty: Placed covers x 20 to 25, so 27 would be
// filled if scaleX were ignored, and Holed is empty at (15, 15) only under evenodd, as both its
// outlines run the same way.
INSTANTIATE_TEST_SUITE_P(
    Pixels, DocumentDraws,
    testing::Values(PixelCase{"Fill", 15, 15, 0xffff0000, 0}, PixelCase{"Fill", 25, 15, 0, 0},
                    PixelCase{"Faded", 15, 15, 0x80ff0000, 2}, PixelCase{"Stroke", 15, 15, 0xff00ff00, 0},
                    PixelCase{"Stroke", 15, 11, 0, 0}, PixelCase{"Linear", 10, 15, 0xff0d0d0d, 10},
                    PixelCase{"Linear", 19, 15, 0xfff2f2f2, 10}, PixelCase{"Radial", 15, 15, 0xffdbdbff, 10},
                    PixelCase{"Radial", 10, 10, 0xff0000ff, 8}, PixelCase{"Textured", 12, 12, 0xffff0000, 0},
                    PixelCase{"Textured", 17, 12, 0xff0000ff, 0},
                    PixelCase{"Textured", 17, 17, 0xffff0000, 0},
                    PixelCase{"FadedTexture", 17, 12, 0x800000ff, 2},
                    PixelCase{"Holed", 11, 11, 0xffff0000, 0}, PixelCase{"Holed", 15, 15, 0, 0},
                    PixelCase{"Arc", 15, 18, 0xffff0000, 0}, PixelCase{"Arc", 15, 12, 0, 0},
                    PixelCase{"Pic", 9, 9, 0xffff0000, 0}, PixelCase{"Pic", 10, 9, 0xff0000ff, 0},
                    PixelCase{"Embedded", 11, 10, 0xff0000ff, 0},
                    PixelCase{"Embedded", 11, 11, 0xffff0000, 0}, PixelCase{"Placed", 22, 15, 0x80ff0000, 2},
                    PixelCase{"Placed", 27, 15, 0, 0}, PixelCase{"Turned", 5, 15, 0xffff0000, 0},
                    PixelCase{"Turned", 15, 15, 0, 0}, PixelCase{"Skewed", 5, 5, 0xffff0000, 0},
                    PixelCase{"Hidden", 15, 15, 0, 0}));

using DocumentTest = AssetsFixture;

TEST_F(DocumentTest, TextFieldsTakeTheirStyleAndDrawInTheirBox) {
    Document doc = decodeOk(document(R"("T": {"type": "text", "font": "Comfortaa", "size": 20, "bold": true,
        "color": "#102030", "align": "center", "box": [0, 0, 60, 30], "text": "Hi"})"));
    auto object = doc.make("T");
    auto* field = dynamic_cast<TextField*>(object.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->font(), "Comfortaa");
    EXPECT_EQ(field->size(), 20);
    EXPECT_TRUE(field->bold());
    EXPECT_EQ(field->align(), TextAlign::Center);
    EXPECT_EQ(field->box(), (Rect{0, 0, 60, 30}));
    // The mask drops the alpha byte, so only the RGB part given in the document is compared.
    EXPECT_EQ(field->color() & 0xffffff, 0x102030u);
    PixelBuffer pixels = draw(*object, 60, 30);
    // Counts the pixels that are more than half opaque. A low threshold of 10 shows that text was
    // drawn inside the box without tying the test to exact glyph shapes, which vary with font
    // rendering.
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            inked += (pixels.getPixel(x, y) >> 24) > 128;
    EXPECT_GT(inked, 10);
}

// Covers both ways to look up a child: getChildByName() on a direct parent, and findChild() with a
// dotted path that descends one name at a time.
TEST_F(DocumentTest, NamedChildrenAreReachableByNameAndPath) {
    Document doc = decodeOk(document(kHome, "Home"));
    auto root = doc.makeRoot();
    ASSERT_NE(root, nullptr);
    auto* playMc = dynamic_cast<Container&>(*root).getChildByName("playMc");
    ASSERT_NE(playMc, nullptr);
    auto* inner = dynamic_cast<Clip*>(findChild(*root, "playMc.playBtn._inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->totalFrames(), 2);
    EXPECT_EQ(findChild(*root, "playMc.playBtn")->x(), 4);
    // A missing name in the middle of the path must give null, even though a later part of it
    // exists elsewhere in the tree.
    EXPECT_EQ(findChild(*root, "playMc.nothing._inner"), nullptr);

    EXPECT_TRUE(doc.has("Inner"));
    EXPECT_FALSE(doc.has("Nothing"));
    EXPECT_EQ(doc.make("Nothing"), nullptr);
    // The names come back in alphabetical order, not in the order of the document, where Play
    // stands before Inner.
    EXPECT_EQ(doc.names(), (std::vector<std::string>{"Home", "Inner", "Pic", "Play", "PlayBtn"}));
}

TEST_F(DocumentTest, TimelinesKeepLabelsStopsAndIdentity) {
    // In Anim the first two frames place the same three Dots, told apart by how they are keyed:
    // one by name, one by id and one by neither. A keyed child must remain the same object from
    // frame to frame and just take the new placement, while the unkeyed one is created anew. That
    // matters to code that holds a pointer to a named child.
    Document doc = decodeOk(document(R"(
        "Dot": {"type": "shape", "paths": [{"d": "M0 0h1v1z", "fill": "#ff0000"}]},
        "Anim": {"type": "clip", "frames": [
            {"label": "start", "children": [{"symbol": "Dot", "name": "star"}, {"symbol": "Dot", "id": "k"}, {"symbol": "Dot"}]},
            {"stop": true, "children": [{"symbol": "Dot", "name": "star", "x": 3}, {"symbol": "Dot", "id": "k"}, {"symbol": "Dot"}]},
            {"label": "end", "children": []}]},
        "Still": {"type": "clip", "frames": [{"stop": true}, {}]},
        "Single": {"type": "clip", "children": [{"symbol": "Dot"}]})"));
    auto object = doc.make("Anim");
    auto& clip = dynamic_cast<Clip&>(*object);
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_EQ(clip.currentLabel(), "start");
    ASSERT_EQ(clip.numChildren(), 3);
    // These pointers are taken on frame 1 so that the identity of each child can be compared after
    // the step to frame 2.
    DisplayObject* star = clip.getChildByName("star");
    DisplayObject* keyed = clip.childAt(1);
    DisplayObject* unkeyed = clip.childAt(2);

    clip.step();
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_FALSE(clip.isPlaying()) << "frame 2 stops";
    EXPECT_EQ(clip.getChildByName("star"), star);
    EXPECT_EQ(star->x(), 3);
    EXPECT_EQ(clip.childAt(1), keyed);
    EXPECT_NE(clip.childAt(2), unkeyed);
    // A further step must not advance, since the stop on frame 2 holds until something moves the
    // clip.
    clip.step();
    EXPECT_EQ(clip.currentFrame(), 2);

    // Labels work as jump targets, and frames count from 1, so "end" is frame 3. Its empty child
    // list must also clear away the keyed children of frame 2.
    clip.gotoAndStop("end");
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(clip.numChildren(), 0);

    // Still has two frames, so it would play if its stop were ignored. Single has no stop but
    // nothing to advance to. The temporary instances live until the end of each statement, long
    // enough for the check.
    EXPECT_FALSE(dynamic_cast<Clip&>(*doc.make("Still")).isPlaying()) << "frame 1 has stop";
    EXPECT_FALSE(dynamic_cast<Clip&>(*doc.make("Single")).isPlaying()) << "one frame";
}

// The parameter is the JSON entry for a symbol named Masked, which must use Big for the content
// and Small for the mask.
class DocumentMasks : public AssetsFixture, public testing::WithParamInterface<const char*> {};

// A 20 x 20 red square seen through a 10 x 10 green mask: red inside, nothing outside, no green.
TEST_P(DocumentMasks, ShowOnlyThroughTheMask) {
    // The leading std::string makes the concatenation possible, and the shared entries end in a
    // comma because the parameter follows as the next entry.
    Document doc = decodeOk(document(std::string(R"(
        "Big": {"type": "shape", "paths": [{"d": "M0 0h20v20h-20z", "fill": "#ff0000"}]},
        "Small": {"type": "shape", "paths": [{"d": "M0 0h10v10h-10z", "fill": "#00ff00"}]},)") +
                                     GetParam()));
    auto object = doc.make("Masked");
    ASSERT_NE(object, nullptr);
    PixelBuffer pixels = draw(*object, 20, 20);
    // (5, 5) is covered by both squares and must be red; green there would mean the mask was
    // painted as an ordinary child. The other two points lie in Big but outside Small. (15, 5)
    // shares its row with the mask, so it also catches clipping that works in height alone.
    EXPECT_EQ(pixels.getPixel(5, 5), kRed);
    EXPECT_EQ(pixels.getPixel(15, 15), 0u);
    EXPECT_EQ(pixels.getPixel(15, 5), 0u);
}

// Three places for a mask: a later sibling, a child named by the clip itself, and an earlier
// sibling within a button state. Together they show that the mask may be listed before or after
// what it masks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentMasks,
    testing::Values(
        R"("Masked": {"type": "clip", "children": [
                        {"symbol": "Big", "mask": "m"}, {"symbol": "Small", "name": "m"}]})",
        R"("Masked": {"type": "clip", "mask": "outline", "children": [
                        {"symbol": "Big"}, {"symbol": "Small", "name": "outline"}]})",
        R"("Masked": {"type": "button", "up": [{"symbol": "Small", "name": "m"}, {"symbol": "Big", "mask": "m"}]})"));

// Drives a button through its states with pointer events. At (10, 10) its hit area spans 10 to 50
// on the stage but its visible square only 10 to 30, so the point (45, 45) reacts solely because
// of the hit area.
TEST_F(DocumentTest, ButtonsSwitchStatesOnPointerEvents) {
    Document doc = decodeOk(document(R"(
        "Red": {"type": "shape", "paths": [{"d": "M0 0h20v20h-20z", "fill": "#ff0000"}]},
        "Green": {"type": "shape", "paths": [{"d": "M0 0h20v20h-20z", "fill": "#00ff00"}]},
        "Blue": {"type": "shape", "paths": [{"d": "M0 0h20v20h-20z", "fill": "#0000ff"}]},
        "Area": {"type": "shape", "paths": [{"d": "M0 0h40v40h-40z", "fill": "#000000"}]},
        "Btn": {"type": "button", "up": [{"symbol": "Red"}], "over": [{"symbol": "Green"}],
                "down": [{"symbol": "Blue"}], "hit": [{"symbol": "Area"}]},
        "Plain": {"type": "button", "up": [{"symbol": "Red"}]})"));
    Stage stage(100, 100);
    auto object = doc.make("Btn");
    auto& button = dynamic_cast<Button&>(*object);
    stage.addChild(object);
    button.setPosition(10, 10);
    PointerInput pointer(stage);

    EXPECT_EQ(button.state(), ButtonState::Up);
    // The button stands at (10, 10), yet its pixel (5, 5) is expected to be filled: draw() works
    // in the object's own coordinates and leaves out its position on the stage.
    EXPECT_EQ(draw(button, 20, 20).getPixel(5, 5), kRed);
    pointer.move(45, 45); // outside the up state, inside the hit area
    EXPECT_EQ(button.state(), ButtonState::Over);
    EXPECT_EQ(draw(button, 20, 20).getPixel(5, 5), 0xff00ff00);
    pointer.press(45, 45);
    EXPECT_EQ(button.state(), ButtonState::Down);
    EXPECT_EQ(draw(button, 20, 20).getPixel(5, 5), kBlue);
    // A release leads to Up and not back to Over, although the pointer is still inside the hit
    // area.
    pointer.release(45, 45);
    EXPECT_EQ(button.state(), ButtonState::Up);
    pointer.move(60, 60);
    EXPECT_EQ(button.state(), ButtonState::Up);

    // Without over, down and hit, the up look serves for all of them.
    auto plain = doc.make("Plain");
    // Placed at 60 to 80, clear of the first button's hit area, so the press at (65, 65) can reach
    // only this one. Its state still becomes Down while the picture stays red.
    stage.addChild(plain);
    plain->setPosition(60, 60);
    pointer.press(65, 65);
    EXPECT_EQ(dynamic_cast<Button&>(*plain).state(), ButtonState::Down);
    EXPECT_EQ(draw(*plain, 20, 20).getPixel(5, 5), kRed);
}

// Changes one instance and checks that its twin is untouched, then checks that what is costly to
// copy, the decoded pixels, is shared.
TEST_F(DocumentTest, EachInstanceIsANewTreeSharingOnlyPixels) {
    Document doc = decodeOk(document(kHome, "Home"));
    auto first = doc.makeRoot();
    auto second = doc.makeRoot();
    ASSERT_NE(first, second);
    DisplayObject* firstBtn = findChild(*first, "playMc.playBtn");
    DisplayObject* secondBtn = findChild(*second, "playMc.playBtn");
    ASSERT_NE(firstBtn, secondBtn);
    firstBtn->setX(50);
    dynamic_cast<Clip&>(*firstBtn).step();
    EXPECT_EQ(secondBtn->x(), 4);
    EXPECT_EQ(dynamic_cast<Clip&>(*secondBtn).currentFrame(), 1);

    // The bitmap inside _inner has no name, so it is reached by index.
    auto* secondPic = dynamic_cast<Bitmap*>(
        dynamic_cast<Container*>(findChild(*second, "playMc.playBtn._inner"))->childAt(0));
    auto third = doc.make("Pic");
    ASSERT_NE(secondPic, nullptr);
    EXPECT_NE(secondPic, third.get());
    // Compares the pixel pointers, not the colours: two separate Bitmap objects, one nested and
    // one made directly from Pic, must refer to the same buffer.
    EXPECT_EQ(secondPic->pixels(), dynamic_cast<Bitmap&>(*third).pixels());
}

// A document that must be refused. The error is a fragment to be found in the message, so the rest
// of the wording may change freely; what serves to identify the case in test output.
struct BadFile {
    const char* what;
    const char* symbols;
    const char* error;
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.what;
}

class DocumentRefuses : public AssetsFixture, public testing::WithParamInterface<BadFile> {};

TEST_P(DocumentRefuses, PicturesItCannotUse) {
    // The sibling folder's name begins with the full name of m_folder. A containment check that
    // merely compared path text by prefix would take it for a folder inside.
    std::filesystem::path outside = m_folder.parent_path() / (m_folder.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    // A valid picture, so that a refusal through either link can come only from where it lies and
    // not from its content.
    writePng(outside / "secret.png", PixelBuffer(1, 1, kRed));
    std::filesystem::create_symlink(outside / "secret.png", m_folder / "pics/link.png");
    std::filesystem::create_directory_symlink(outside, m_folder / "elsewhere");
    writePng(m_folder / "pics/wide.png", PixelBuffer(9000, 1, kRed));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // decoding starts.
    std::ofstream(m_folder / "pics/broken.png") << "not a png";

    auto result = decode(document(GetParam().symbols), m_folder);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave this
    // folder behind; it lies outside m_folder.
    std::filesystem::remove_all(outside);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find(GetParam().error), std::string::npos) << result.error().message;
}

// FolderLinkOut goes through a shape's bitmap fill, which shows that fills obey the same folder
// rule as bitmap symbols. An embedded picture has no path to report, so its message must say
// "embedded bitmap", whereas NotPng has to name the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentRefuses,
    testing::Values(
        BadFile{"Missing", R"("B": {"type": "bitmap", "src": "pics/none.png"})", "not found"},
        BadFile{"LinkOut", R"("B": {"type": "bitmap", "src": "pics/link.png"})", "outside"},
        BadFile{
            "FolderLinkOut",
            R"("S": {"type": "shape", "paths": [{"d": "M0 0h1", "fill": {"bitmap": "elsewhere/secret.png"}}]})",
            "outside"},
        BadFile{"Folder", R"("B": {"type": "bitmap", "src": "pics"})", "not a file"},
        BadFile{"TooWide", R"("B": {"type": "bitmap", "src": "pics/wide.png"})", "8192"},
        BadFile{"NotPng", R"("B": {"type": "bitmap", "src": "pics/broken.png"})", "pics/broken.png"},
        BadFile{"EmbeddedNotPng", R"("B": {"type": "bitmap", "png": "AAAAAAAA"})", "embedded bitmap"}),
    caseName<BadFile>);

// The counterpart to the refused links: what counts is where a link leads, not that it is one. The
// red pixel at (0, 0) shows that the target was really read.
TEST_F(DocumentTest, LinksThatStayInsideTheFolderAreFollowed) {
    std::filesystem::create_symlink(m_folder / "pics/checker.png", m_folder / "pics/inside.png");
    Document doc = decodeOk(document(R"("B": {"type": "bitmap", "src": "pics/inside.png"})"));
    EXPECT_EQ(dynamic_cast<Bitmap&>(*doc.make("B")).pixels()->getPixel(0, 0), kRed);
}

} // namespace
} // namespace orvane::assets
