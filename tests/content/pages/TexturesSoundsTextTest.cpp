// The palette textures, the sounds and the localisation file that the app loads by name.

#include "platform/sound/SdlAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <png.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ORVANE_SOURCE_DIR has to arrive as a string macro from the build, so the assets are found in the
// source tree whatever directory the test is started from.
const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

// A failed read leaves ok false, the sizes 0 and rgb empty, so ok must be checked before a pixel
// is indexed. Rows are packed without padding: channel c of pixel (x, y) sits at (y * width + x) *
// 3 + c.
struct Picture {
    int width = 0;
    int height = 0;
    bool ok = false;
    bool opaque = true;
    std::vector<unsigned char> rgb; // 3 bytes a pixel
};

// Reads through libpng's simplified interface in two steps: the first call opens the file and
// learns its size, the second decodes into a buffer of that size. Either failure returns a picture
// whose ok is still false.
Picture readPng(const fs::path& file) {
    Picture picture;
    png_image image{};
    // libpng refuses an image struct whose version is not set to this value, so it must come
    // before the first read call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str()))
        return picture;
    // The format is chosen between the two read calls: it makes libpng convert greyscale, palette
    // or 16-bit files to four bytes a pixel, and PNG_IMAGE_SIZE depends on it. A 128 x 128 picture
    // then needs 65536 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.ok = true;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // One pixel with alpha below 255 clears opaque for good. The colour is copied as stored,
        // not blended with a background, so rgb alone can't show that a pixel was transparent.
        picture.opaque = picture.opaque && rgba[i + 3] == 255;
        picture.rgb.insert(picture.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return picture;
}

// Mean colour difference between neighbouring columns x and x+1 (wrapping), and the same for rows.
double columnStep(const Picture& p, int x) {
    // The bytes are promoted to int before the subtraction, so a darker right-hand neighbour gives
    // a negative difference for abs and not a wrapped one. At x = 127 in a 128 pixel wide picture
    // the neighbour is column 128 % 128 = 0, which is the seam between two repeats.
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(p.rgb[static_cast<size_t>((y * p.width + x) * 3 + c)] -
                            p.rgb[static_cast<size_t>((y * p.width + (x + 1) % p.width) * 3 + c)]);
    return sum / (p.height * 3);
}

double rowStep(const Picture& p, int y) {
    // The row number is wrapped before it is multiplied by the width, so the last row is compared
    // with row 0 and the index stays inside rgb.
    double sum = 0;
    for (int x = 0; x < p.width; ++x)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(p.rgb[static_cast<size_t>((y * p.width + x) * 3 + c)] -
                            p.rgb[static_cast<size_t>((((y + 1) % p.height) * p.width + x) * 3 + c)]);
    return sum / (p.width * 3);
}

// Stands for a numbered run of files, stem + 1 to stem + count, without gaps: a missing number
// fails the tests that read it.
struct TextureKind {
    const char* stem;
    int count;
};

TEST(TexturesTest, EveryItemHasAnOpaqueSeamless128Tile) {
    for (TextureKind kind : {TextureKind{"glitter_", 66}, TextureKind{"pattern_glitter_", 91},
                             TextureKind{"shape_glitter_", 42}}) {
        for (int n = 1; n <= kind.count; ++n) {
            std::string name = kind.stem + std::to_string(n) + ".png";
            SCOPED_TRACE(name);
            Picture p = readPng(kData / "Images" / name);
            ASSERT_TRUE(p.ok);
            EXPECT_EQ(p.width, 128);
            EXPECT_EQ(p.height, 128);
            EXPECT_TRUE(p.opaque);
            // Repeated as a fill, the step across the wrap is no harder than the hardest edge inside.
            double columns = 0, rows = 0;
            // Stops at 126, so the maxima hold only the 127 steps inside the picture. Step 127 is
            // the wrap and is kept out, or it would be measured against itself.
            for (int i = 0; i + 1 < 128; ++i) {
                columns = std::max(columns, columnStep(p, i));
                rows = std::max(rows, rowStep(p, i));
            }
            // The allowance is 5 percent plus 2 levels. A hardest inner step of 20 permits 23 at
            // the wrap, while a flat picture, with inner steps of 0, still permits 2.
            EXPECT_LE(columnStep(p, 127), columns * 1.05 + 2);
            EXPECT_LE(rowStep(p, 127), rows * 1.05 + 2);
        }
    }
}

using Lab = std::array<double, 3>;

// Straight-line distance in CIELAB, where equal distances look roughly equally different; the
// thresholds 10 and 12 below are in these units.
double distance(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The mean colour of the w x h block of a picture at (x, y), in CIELAB.
Lab meanLab(const Picture& p, int x0, int y0, int w, int h) {
    // The stored sRGB values are averaged first and made linear afterwards. A block half black and
    // half white averages 0.5, becomes about 0.214 linear and ends near L = 53; averaging the
    // light itself would give about 76. The block must lie inside the picture, as the indices are
    // not checked.
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += p.rgb[static_cast<size_t>((y * p.width + x) * 3 + c)];
    auto linear = [&](int c) {
        double v = sum[c] / (w * h) / 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double r = linear(0), g = linear(1), b = linear(2);
    // Linear RGB to XYZ, with X and Z divided by the D65 white point, so that pure white comes out
    // near 1, 1, 1 and greys get a and b near 0.
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
           z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Near black the cube root gives way to a straight line; the two meet at about 0.207. For t =
    // 0 it yields 16 / 116, which makes L exactly 0 for black.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Glitter items are one colour each, told apart by their mean colour. The strip opens on glitter_1 to
// glitter_9: saturated colours, no greys or beiges.
TEST(TexturesTest, GlitterColoursAreDistinctAndTheFirstScreenfulIsBright) {
    std::vector<Lab> colours;
    for (int n = 1; n <= 66; ++n) {
        Picture p = readPng(kData / "Images" / ("glitter_" + std::to_string(n) + ".png"));
        ASSERT_TRUE(p.ok) << n;
        colours.push_back(meanLab(p, 0, 0, p.width, p.height));
    }
    // Each pair is compared once, 66 * 65 / 2 = 2145 in total. Index i holds glitter_(i + 1),
    // hence the + 1 in the messages.
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_GE(distance(colours[i], colours[j]), 10)
                << "glitter_" << i + 1 << " and glitter_" << j + 1;
    // The length of (a, b) is the chroma: 0 for a grey, larger for a purer colour. Lightness plays
    // no part, so a dark but saturated colour can pass.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_GE(std::hypot(colours[i][1], colours[i][2]), 55) << "glitter_" << i + 1;
}

// Pattern and shape items mix colours and designs: two look alike when their pictures, seen blurred to
// 16 x 16 blocks, have nearly the same colour block by block.
TEST(TexturesTest, NoTwoPatternOrShapeItemsLookAlike) {
    for (TextureKind kind : {TextureKind{"pattern_glitter_", 91}, TextureKind{"shape_glitter_", 42}}) {
        // Filled anew for each kind, so patterns are compared with patterns and shapes with
        // shapes, not one with the other.
        std::vector<std::vector<Lab>> blurred;
        for (int n = 1; n <= kind.count; ++n) {
            Picture p = readPng(kData / "Images" / (kind.stem + std::to_string(n) + ".png"));
            ASSERT_TRUE(p.ok) << kind.stem << n;
            std::vector<Lab> blocks;
            // 128 / 8 gives 16 steps each way, so 256 blocks, stored row by row. The same index
            // then means the same place in both pictures.
            for (int y = 0; y < 128; y += 8)
                for (int x = 0; x < 128; x += 8)
                    blocks.push_back(meanLab(p, x, y, 8, 8));
            blurred.push_back(std::move(blocks));
        }
        for (size_t i = 0; i < blurred.size(); ++i)
            for (size_t j = i + 1; j < blurred.size(); ++j) {
                double sum = 0;
                for (size_t b = 0; b < blurred[i].size(); ++b)
                    sum += distance(blurred[i][b], blurred[j][b]);
                // Averaging lets a strong local difference make up for equal areas: two pictures
                // alike in half their blocks and 24 apart in the rest have a mean of 12 and just
                // pass.
                const double mean = sum / static_cast<double>(blurred[i].size());
                EXPECT_GE(mean, 12) << kind.stem << i + 1 << " and " << kind.stem << j + 1;
            }
    }
}

TEST(SoundsTest, EverySoundTheAppPlaysDecodes) {
    // Decoded by the same mixer the app plays them with; SDL's dummy driver stands in for a sound card.
    auto audio = orvane::SdlAudio::open();
    // Must stop the test here, because the mixer inside audio is used for every load below.
    ASSERT_TRUE(audio.ok()) << audio.error().message;
    for (const char* name :
         {"back button.mp3", "image select.mp3", "color tube select.mp3", "delete button.mp3",
          "confetti chime.mp3", "camera sound.mp3", "setting button.mp3", "play button.mp3"}) {
        SCOPED_TRACE(name);
        // The file names are matched as written, spaces included. A failed load doesn't end the
        // loop, so one run reports every bad effect.
        auto effect = audio.value()->loadSoundFile(kData / "Sounds" / name);
        EXPECT_TRUE(effect.ok()) << effect.error().message;
    }
    // Music has its own load call, apart from the short effects.
    auto music = audio.value()->loadMusicFile(kData / "Sounds" / "Coloring pages.mp3");
    EXPECT_TRUE(music.ok()) << music.error().message;
}

TEST(LocalisationTest, ColumnsKeysAndTranslations) {
    std::ifstream in(kData / "orvane localization.json");
    ASSERT_TRUE(in);
    json doc = json::parse(in);
    // Order matters as much as content: the list is compared as a whole, and a column's position
    // here is the index of its cell in each translation row.
    const std::vector<std::string> columns{"key",
                                           "English",
                                           "Afrikaans",
                                           "Arabic",
                                           "Bulgarian",
                                           "Catalan",
                                           "ChineseSimplified",
                                           "ChineseTraditional",
                                           "Czech",
                                           "Danish",
                                           "Dutch",
                                           "Estonian",
                                           "Filipino",
                                           "Finnish",
                                           "French",
                                           "German",
                                           "Greek",
                                           "Hebrew",
                                           "Hungarian",
                                           "Indonesian",
                                           "Italian",
                                           "Japanese",
                                           "Korean",
                                           "Latvian",
                                           "Lithuanian",
                                           "Malay",
                                           "Norwegian",
                                           "Persian",
                                           "Polish",
                                           "Portuguese",
                                           "Romanian",
                                           "Russian",
                                           "Spanish",
                                           "Slovak",
                                           "Slovenian",
                                           "Swedish",
                                           "Thai",
                                           "Turkish",
                                           "Vietnamese",
                                           "Basque",
                                           "Belarusian",
                                           "Faroese",
                                           "Icelandic",
                                           "SerboCroatian",
                                           "Ukrainian"};
    // Ends the test on a mismatch, since the cell checks below would otherwise be made against the
    // wrong languages.
    ASSERT_EQ(doc.at("Languages").get<std::vector<std::string>>(), columns);

    // The languages a device can select; every other column stands in with "####".
    const std::vector<std::string> selectable{"English",
                                              "Afrikaans",
                                              "Bulgarian",
                                              "ChineseSimplified",
                                              "ChineseTraditional",
                                              "Danish",
                                              "French",
                                              "German",
                                              "Greek",
                                              "Indonesian",
                                              "Portuguese",
                                              "Russian",
                                              "Spanish",
                                              "Swedish",
                                              "Thai",
                                              "Turkish"};
    const json& rows = doc.at("translations_studio");
    ASSERT_EQ(rows.size(), 2u);
    const std::pair<std::string, std::string> expected[] = {{"more_apps", "More Apps"},
                                                            {"saved_to_gallery", "Saved to gallery"}};
    for (size_t r = 0; r < 2; ++r) {
        // A cell that is not a string makes this conversion throw, which fails the test.
        auto row = rows[r].get<std::vector<std::string>>();
        ASSERT_EQ(row.size(), columns.size());
        EXPECT_EQ(row[0], expected[r].first);
        EXPECT_EQ(row[1], expected[r].second);
        // Starts at 1 to skip the key, which is no language.
        for (size_t c = 1; c < columns.size(); ++c) {
            bool chosen = std::find(selectable.begin(), selectable.end(), columns[c]) != selectable.end();
            if (chosen) {
                EXPECT_FALSE(row[c].empty()) << columns[c];
                // Catches a placeholder left inside a longer text too, as any two adjacent hashes
                // fail; a single # is accepted.
                EXPECT_EQ(row[c].find("##"), std::string::npos) << columns[c];
            } else {
                // A real translation in one of these columns fails as well, so making a language
                // selectable means adding it to the list above along with its texts.
                EXPECT_EQ(row[c], "####") << columns[c];
            }
        }
    }
}

} // namespace
