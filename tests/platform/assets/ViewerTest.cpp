/*
 * Runs showArtwork against small JSON artwork written under m_folder, asking for a symbol by name
 * or for a file by path. A successful call leaves the artwork on the shared 200 x 100 m_stage, so
 * render() has to come after it. The result is judged by the object's bounds and by single pixels,
 * and a refused request by its error result and by the stage staying empty.
 */
#include "platform/assets/Viewer.h"

#include "AssetsFixture.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace orvane::assets {
namespace {

ViewRequest symbolRequest(const std::string& name, int frame = 1) {
    ViewRequest request;
    request.symbol = name;
    request.frame = frame;
    return request;
}

ViewRequest fileRequest(const std::filesystem::path& file,
                        ViewBackground background = ViewBackground::Checkerboard) {
    ViewRequest request;
    request.file = file;
    request.background = background;
    return request;
}

class ViewerTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        std::filesystem::create_directories(m_folder / "artwork/game");
        // A 10 x 10 square whose origin is its top-left corner: red on frame 1, blue on frame 2.
        std::ofstream(m_folder / "artwork/game/art.json") << document(R"(
            "Red": {"type": "shape", "paths": [{"d": "M0 0h10v10h-10z", "fill": "#ff0000"}]},
            "Blue": {"type": "shape", "paths": [{"d": "M0 0h10v10h-10z", "fill": "#0000ff"}]},
            "Sq": {"type": "clip", "frames": [{"children": [{"symbol": "Red"}]}, {"children": [{"symbol": "Blue"}]}]})");
        std::ofstream(m_folder / "file.json")
            << document(R"("Pic": {"type": "bitmap", "src": "pics/checker.png", "smooth": false})", "Pic");
    }

    // Draws the whole stage into a fresh buffer, so the pixel coordinates in the tests are stage
    // coordinates.
    PixelBuffer render() {
        PixelBuffer target;
        Renderer().render(m_stage, target);
        return target;
    }

    Stage m_stage{200, 100};
};

TEST_F(ViewerTest, CentresTheSymbolScaledToFitOnTheRequestedFrame) {
    auto shown = showArtwork(m_stage, symbolRequest("Sq", 2), m_folder);
    ASSERT_TRUE(shown.ok()) << shown.error().message;
    EXPECT_EQ(dynamic_cast<Clip&>(*shown.value()).currentFrame(), 2);
    EXPECT_FALSE(dynamic_cast<Clip&>(*shown.value()).isPlaying());
    // The height decides the scale: (100 - 2 * 5) / 10 gives 9, while the width would allow (200 -
    // 2 * 5) / 10 = 19. The square then covers x 55 to 145 and y 5 to 95.
    Rect bounds = shown.value()->bounds(nullptr);
    EXPECT_NEAR(bounds.height, 90, 1e-9) << "a margin of 5 on a 100 high stage";
    EXPECT_NEAR(bounds.x + bounds.width / 2, 100, 1e-9);
    EXPECT_NEAR(bounds.y + bounds.height / 2, 50, 1e-9);

    PixelBuffer pixels = render();
    EXPECT_EQ(pixels.getPixel(100, 50), kBlue);
    // The checkerboard around it: white and light grey squares.
    EXPECT_EQ(pixels.getPixel(2, 2), 0xffe4e4e4u);
    // Moving from 2 to 18 on either axis changes the colour, so a square's edge lies between them.
    // These samples are all left of x 55, outside the artwork.
    EXPECT_EQ(pixels.getPixel(18, 2), 0xffffffffu);
    EXPECT_EQ(pixels.getPixel(2, 18), 0xffffffffu);
}

TEST_F(ViewerTest, ShowsAFileRootWithItsOwnFolder) {
    // The folder argument differs from the file's own, so the relative src "pics/checker.png" has
    // to be resolved against the folder that holds file.json.
    auto shown =
        showArtwork(m_stage, fileRequest(m_folder / "file.json", ViewBackground::Plain), m_folder / "none");
    ASSERT_TRUE(shown.ok()) << shown.error().message;
    PixelBuffer pixels = render();
    // The 2 x 2 checker fills 90 x 90 in the middle: its top-left quarter is red.
    EXPECT_EQ(pixels.getPixel(60, 20), kRed);
    // The picture covers x 55 to 145 and changes colour at x 100, so 60 and 130 fall in different
    // quarters of the top row. x 10 lies beside it and shows the plain background.
    EXPECT_EQ(pixels.getPixel(130, 20), kBlue);
    EXPECT_EQ(pixels.getPixel(10, 50), 0xfff0f0f0u);
}

TEST_F(ViewerTest, RefusesWhatItCannotShow) {
    EXPECT_FALSE(showArtwork(m_stage, symbolRequest("Nope"), m_folder).ok());
    // "Sq" has two frames. A request for frame 3 is refused, not clamped as Clip::gotoAndStop
    // does.
    EXPECT_FALSE(showArtwork(m_stage, symbolRequest("Sq", 3), m_folder).ok());
    EXPECT_FALSE(showArtwork(m_stage, fileRequest(m_folder / "missing.json"), m_folder).ok());
    EXPECT_EQ(m_stage.numChildren(), 0);
}

} // namespace
} // namespace orvane::assets
