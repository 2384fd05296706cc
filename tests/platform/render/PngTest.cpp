/*
 * Builds PNG files byte by byte and checks that decodePng accepts the valid ones and refuses
 * broken or oversized ones with a message. The helpers write chunks with correct checksums, so a
 * refusal comes from the flaw under test and not from a bad CRC. A round trip through encodePng
 * covers the ordinary case.
 */
#include "platform/render/Png.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

using namespace orvane;

namespace {

// Writes the highest byte first, as PNG requires: 13 becomes 0, 0, 0, 13.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC-32 that PNG uses, worked out bit by bit. The expression 0u - (c & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
std::uint32_t crc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// A PNG signature and a valid IHDR chunk claiming the given size, followed by a scrap of IDAT.
std::vector<std::uint8_t> headerOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put32(png, 13);
    // Taken after the length field, because a chunk's CRC covers its type and data but not its
    // length.
    std::size_t start = png.size();
    for (char c : std::string("IHDR"))
        png.push_back(static_cast<std::uint8_t>(c));
    put32(png, width);
    put32(png, height);
    png.insert(png.end(), {8, 6, 0, 0, 0});
    put32(png, crc(png.data() + start, png.size() - start));
    put32(png, 2);
    start = png.size();
    for (char c : std::string("IDAT"))
        png.push_back(static_cast<std::uint8_t>(c));
    png.insert(png.end(), {0x78, 0x9c});
    put32(png, crc(png.data() + start, png.size() - start));
    return png;
}

// The claimed length is written as given and need not match the data. The CRC is computed over the
// real type and data, so the length can be made the only false part. The type must have four
// characters.
void putChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data,
              std::uint32_t claimedLength) {
    put32(png, claimedLength);
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, crc(png.data() + start, png.size() - start));
}

// A 1x1 grey PNG (value 7) whose tRNS makes grey 7 transparent, with text and other ancillary chunks
// before its pixels.
std::vector<std::uint8_t> transparentGreyWith(const char* chunk, std::uint32_t claimedLength) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0}, 13);
    putChunk(png, "tRNS", {0, 7}, 2);
    putChunk(png, "gAMA", {0, 0, 0xb1, 0x8f}, 4);
    const std::vector<std::uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    // A claimed length of 0 stands for the true one, here 10 bytes.
    putChunk(png, chunk, text, claimedLength ? claimedLength : static_cast<std::uint32_t>(text.size()));
    // zlib stream of the one row: filter 0, grey 7.
    putChunk(png, "IDAT", {0x78, 0x9c, 0x63, 0x60, 0x07, 0x00, 0x00, 0x09, 0x00, 0x08}, 10);
    putChunk(png, "IEND", {}, 0);
    return png;
}

// A real, blank picture of one bit a pixel: a few kilobytes that would decode to 4 bytes a pixel.
std::vector<std::uint8_t> blankOneBit(std::uint32_t side) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, side);
    put32(header, side);
    header.insert(header.end(), {1, 0, 0, 0, 0});
    putChunk(png, "IHDR", header, 13);
    // Each row is one filter byte plus the pixels packed eight to a byte. For a side of 8192 that
    // is 1 + 1024 = 1025 bytes a row and about 8.4 MB in all, while the decoded picture would need
    // 268 MB.
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(side) * (1 + (side + 7) / 8), 0);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    // The buffer was sized for the worst case; compress2 has since set packedSize to the length
    // really used.
    packed.resize(packedSize);
    putChunk(png, "IDAT", packed, static_cast<std::uint32_t>(packed.size()));
    putChunk(png, "IEND", {}, 0);
    return png;
}

} // namespace

TEST(Png, AncillaryChunksAreSkippedButTransparencyStillApplies) {
    for (const char* chunk : {"tEXt", "zTXt", "iTXt", "iCCP"}) {
        // The same plain bytes go under all four types, though some of these types call for
        // compressed data. Decoding must succeed all the same, so the content cannot matter.
        auto decoded = decodePng(transparentGreyWith(chunk, 0));
        ASSERT_TRUE(decoded.ok()) << chunk << ": " << decoded.error().message;
        EXPECT_EQ(decoded.value().getPixel(0, 0) >> 24, 0u) << chunk;
    }
    // A text chunk that claims 1.7 GB in a file of a hundred bytes is refused as truncated.
    auto claimed = decodePng(transparentGreyWith("iTXt", 0x66644154));
    ASSERT_FALSE(claimed.ok());
    EXPECT_NE(claimed.error().message.find("truncated"), std::string::npos) << claimed.error().message;
}

TEST(Png, RoundTripKeepsStraightColoursAndAlpha) {
    PixelBuffer pixels(3, 2);
    const std::uint32_t values[] = {0xff102030, 0x80ff0000, 0x00000000, 0x4000ff80, 0xffffffff, 0x01ffffff};
    // Fills row by row: index 4 goes to x 1, y 1.
    for (int i = 0; i < 6; ++i)
        pixels.setPixel(i % 3, i / 3, values[i]);
    auto encoded = encodePng(pixels);
    ASSERT_TRUE(encoded.ok());
    auto decoded = decodePng(encoded.value());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(decoded.value().width(), 3);
    ASSERT_EQ(decoded.value().height(), 2);
    for (int i = 0; i < 5; ++i) {
        // Premultiplied storage rounds colour at low alpha; opaque and half-alpha colours survive.
        std::uint32_t got = decoded.value().getPixel(i % 3, i / 3);
        // The fully transparent pixel has no colour left once multiplied by its alpha, so for it
        // just the alpha is compared.
        if ((values[i] >> 24) >= 0x40)
            EXPECT_EQ(got, values[i]) << i;
        else
            EXPECT_EQ(got >> 24, values[i] >> 24) << i;
    }
}

TEST(Png, MalformedOrImpossibleDataIsAnError) {
    PixelBuffer one(4, 4, 0xff00ff00);
    std::vector<std::uint8_t> good = encodePng(one).value();
    // The header-only files are 47 bytes long. With 8000 by 8000 pixels one claims 256 MB of
    // output, so it has to be refused by weighing the size against the data present. The largest
    // width would turn into -1 in a signed 32-bit integer.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", std::vector<std::uint8_t>(64, 'x')},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size()) / 2)},
        {"zero size", headerOnly(0, 10)},
        {"too wide", headerOnly(100000, 1)},
        {"huge for its bytes", headerOnly(8000, 8000)},
        {"huge for its bytes at one bit a pixel", blankOneBit(8192)},
        {"width overflow", headerOnly(0xffffffffu, 0xffffffffu)},
    };
    for (const Case& c : cases) {
        auto result = decodePng(c.bytes);
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_FALSE(result.error().message.empty()) << c.what;
    }
    // A buffer without pixels cannot be written either, as PNG has no zero-sized pictures.
    EXPECT_FALSE(encodePng(PixelBuffer()).ok());
}
