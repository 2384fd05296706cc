#pragma once

#include "platform/assets/Document.h"
#include "platform/display/PixelBuffer.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace orvane::assets {

// A resource folder of its own per test, holding "pics/checker.png": a 2 x 2 picture, red on the
// diagonal from the top-left, blue elsewhere.
class AssetsFixture : public testing::Test {
protected:
    static constexpr std::uint32_t kRed = 0xffff0000;
    static constexpr std::uint32_t kBlue = 0xff0000ff;

    void SetUp() override {
        std::filesystem::create_directories(m_folder / "pics");
        PixelBuffer checker(2, 2, kBlue);
        checker.setPixel(0, 0, kRed);
        checker.setPixel(1, 1, kRed);
        writePng(m_folder / "pics/checker.png", checker);
    }

    static void writePng(const std::filesystem::path& path, const PixelBuffer& pixels) {
        auto png = encodePng(pixels);
        ASSERT_TRUE(png.ok());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.value().data()),
                   static_cast<std::streamsize>(png.value().size()));
    }

    static std::string document(const std::string& symbols, const std::string& root = "") {
        std::string rootKey = root.empty() ? "" : R"("root": ")" + root + R"(", )";
        return R"({"format": "orvane-clip", "version": 1, )" + rootKey + R"("symbols": {)" + symbols + "}}";
    }

    Document decodeOk(const std::string& text) {
        auto result = decode(text, m_folder);
        if (!result)
            ADD_FAILURE() << result.error().message;
        return result ? std::move(result).value() : Document(std::make_shared<DecodedContent>());
    }

    // Draws object with its origin at (dx, dy) of a transparent buffer.
    static PixelBuffer draw(const DisplayObject& object, int width, int height, double dx = 0,
                            double dy = 0) {
        PixelBuffer target(width, height);
        drawToBuffer(object, target, Matrix::translation(dx, dy));
        return target;
    }

    test::TempFolder m_temp;
    std::filesystem::path m_folder = m_temp.path();
};

// Names a table's cases by their `what`.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.what;
}

// Whether two straight ARGB colours differ by at most `tolerance` in every channel.
inline bool closeColor(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

} // namespace orvane::assets
