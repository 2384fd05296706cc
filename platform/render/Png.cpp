/*
 * Turns PNG bytes into a PixelBuffer and back with libpng. decodePng and encodePng create the
 * libpng structures, keep all buffers in a Decoder or Encoder in their own frame, and leave the
 * reading or writing to its run method. Any libpng error inside run goes to onError, which keeps
 * the message and jumps back to the setjmp at the top of run, making it return false. PNG holds
 * straight alpha in RGBA byte order while PixelBuffer holds premultiplied ARGB words, so both
 * functions convert each pixel.
 */
#include "platform/render/Png.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <string>

namespace orvane {

namespace {

// offset never goes beyond bytes.size(), as readBytes moves it only after checking the length.
struct ReadState {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    std::string error;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Compares with what is left, since offset + length could wrap around. With 100 bytes, offset
    // 96 and length 8, only 4 are left and the read fails.
    if (length > state->bytes.size() - state->offset) {
        state->error = "PNG data is truncated";
        // Does not return: control goes through onError to run, so the copy below is not reached.
        png_error(png, "truncated");
    }
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

// The text is the error string registered when the structure was created. Only the first message
// is kept, as it is nearest to the cause.
void onError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text && text->empty())
        *text = message;
    // libpng does not allow an error handler to return, so the jump is required.
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// Everything the decoder touches between setjmp and the end lives here, outside the frame that
// longjmp unwinds, so no C++ object with a destructor is skipped.
struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    ReadState input;
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    int maxSide = kMaxPngSide;

    // Also covers a start that failed halfway, when png or info is still null.
    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    // Needs png and info to exist already. Returns false with a reason in error or input.error
    // where one is known.
    bool run() {
        // setjmp gives 0 on the first pass and a nonzero value when onError jumps back here.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
        // Caps the memory for a single chunk at 16 MiB.
        png_set_chunk_malloc_max(png, 16u << 20);
        // Only tRNS of the ancillary chunks changes the pixels we make. The others are skipped unread:
        // libpng would otherwise reserve memory for whatever length a text chunk claims (it treats an
        // over-long chunk as a warning), 1.7 GB for a 90-byte file.
        static constexpr png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                               "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
        // Each name takes 5 bytes, four letters and a zero, the last zero being the literal's own:
        // 85 / 5 = 17 chunk types.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped,
                                    static_cast<int>(sizeof kSkipped / 5));
        png_set_read_fn(png, &input, readBytes);
        png_read_info(png, info);
        int depth = 0, colour = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
        const auto side = static_cast<png_uint_32>(maxSide);
        if (width == 0 || height == 0 || width > side || height > side) {
            error = "PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not allowed (at most " + std::to_string(maxSide) + " per side)";
            return false;
        }
        // Deflate cannot shrink data by more than about 1032:1, so a file too small for the size it
        // claims is refused before any pixel memory is taken. The same bound holds for the pixels we make
        // (4 bytes each) as if every picture were 8 bits a channel: one of fewer bits that beats it is
        // almost empty, and would otherwise let a few kilobytes claim gigabytes.
        const double fileBytes = static_cast<double>(input.bytes.size());
        // Each row has one extra byte for its filter type. For 1000x1000 at 1 bit a pixel that is
        // 126 * 1000 = 126,000 bytes, which a file of 111 bytes could pass; the 4,000,000 bytes of
        // output raise the minimum to 906. Working in double keeps the products from wrapping.
        const double rawBytes = static_cast<double>(png_get_rowbytes(png, info) + 1) * height;
        const double pixelBytes = 4.0 * width * height;
        if (rawBytes > fileBytes * 1100.0 + 4096.0 || pixelBytes > fileBytes * 4400.0 + 16384.0) {
            error =
                "PNG data is too short for its size " + std::to_string(width) + "x" + std::to_string(height);
            return false;
        }
        // Everything becomes 8-bit RGBA.
        if (depth == 16)
            png_set_strip_16(png);
        if (colour == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        // Must come before the filler, which gives opaque alpha only to pictures that still have
        // no alpha channel.
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
        if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // Applies the transformations requested above to the row size, so it has to follow them
        // and precede the check.
        png_read_update_info(png, info);
        // libpng writes whole rows through the pointers set up next; a row longer than width * 4
        // would run into the following one.
        if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
            error = "PNG has an unsupported pixel layout";
            return false;
        }
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // The pointers lead into rgba, which must not be resized from here on.
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        png_read_image(png, rows.data());
        // Reads on to the end of the file, so damage after the pixel data also fails the decoding.
        png_read_end(png, nullptr);
        return true;
    }
};

struct WriteState {
    std::vector<std::uint8_t> out;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out.insert(state->out.end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush. Given null, libpng would use its default
// flush, which takes the I/O pointer for a FILE.
void flushBytes(png_structp) {}

struct Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    WriteState output;
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;

    ~Encoder() { png_destroy_write_struct(&png, info ? &info : nullptr); }

    // Expects rows to hold one pointer per line, each to width * 4 bytes of RGBA.
    bool run(int width, int height) {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_write_fn(png, &output, writeBytes, flushBytes);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        return true;
    }
};

} // namespace

Result<PixelBuffer> decodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    // The length is tested first so that the comparison reads only bytes that exist. The signature
    // is not consumed: input.offset stays 0 and libpng reads it again itself.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return makeError("not a PNG file");
    Decoder d;
    d.input.bytes = bytes;
    // A limit of 0 or less becomes 1, and one above kMaxPngSide becomes kMaxPngSide.
    d.maxSide = std::clamp(maxSide, 1, kMaxPngSide);
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.error, onError, onWarning);
    if (!d.png)
        return makeError("PNG decoder could not start");
    d.info = png_create_info_struct(d.png);
    if (!d.info)
        return makeError("PNG decoder could not start");
    if (!d.run()) {
        // The reader's own message comes first, as it says more than the short text it passes to
        // libpng.
        std::string why = !d.input.error.empty() ? d.input.error
                          : d.error.empty()      ? "malformed PNG"
                                                 : d.error;
        return makeError("PNG decoding failed: " + why);
    }
    PixelBuffer pixels(static_cast<int>(d.width), static_cast<int>(d.height));
    for (png_uint_32 y = 0; y < d.height; ++y) {
        const std::uint8_t* src = d.rows[y];
        std::uint32_t* dst = pixels.row(static_cast<int>(y));
        for (png_uint_32 x = 0; x < d.width; ++x, src += 4) {
            // Bytes 10 20 30 80 (hex, in RGBA order) become 0x80102030 before premultiplying.
            std::uint32_t argb = (std::uint32_t{src[3]} << 24) | (std::uint32_t{src[0]} << 16) |
                                 (std::uint32_t{src[1]} << 8) | src[2];
            dst[x] = PixelBuffer::premultiply(argb);
        }
    }
    pixels.touch();
    return pixels;
}

Result<std::vector<std::uint8_t>> encodePng(const PixelBuffer& pixels) {
    if (pixels.empty())
        return makeError("cannot encode an empty picture as PNG");
    Encoder e;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.error, onError, onWarning);
    if (!e.png)
        return makeError("PNG encoder could not start");
    e.info = png_create_info_struct(e.png);
    if (!e.info)
        return makeError("PNG encoder could not start");
    int w = pixels.width(), h = pixels.height();
    // Widened before multiplying, so the size is not computed in int.
    e.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    e.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = e.rgba.data() + static_cast<std::size_t>(y) * w * 4;
        e.rows[static_cast<std::size_t>(y)] = dst;
        const std::uint32_t* src = pixels.row(y);
        for (int x = 0; x < w; ++x, dst += 4) {
            // The reverse of decoding: 0x80102030 is written as the bytes 10 20 30 80.
            std::uint32_t argb = PixelBuffer::unpremultiply(src[x]);
            dst[0] = static_cast<std::uint8_t>(argb >> 16);
            dst[1] = static_cast<std::uint8_t>(argb >> 8);
            dst[2] = static_cast<std::uint8_t>(argb);
            dst[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    if (!e.run(w, h))
        return makeError("PNG encoding failed: " + (e.error.empty() ? std::string("libpng error") : e.error));
    // The vector is a member of e and not a local variable, so without the move it would be
    // copied.
    return std::move(e.output.out);
}

} // namespace orvane
