// PNG bytes the app did not write itself this run: stored page pictures (a crash mid-write in an older
// version, a full disk, a hand-edited file) and downloaded promotion icons. Decodes them the way the page
// grid makes its tiles, and checks that whatever decodes encodes and decodes again at the same size.
#include "platform/render/Png.h"
#include "screens/SelectionScreen.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto pixels = orvane::decodePng(bytes);
    if (pixels) {
        const orvane::PixelBuffer& picture = pixels.value();
        if (picture.width() > orvane::kMaxPngSide || picture.height() > orvane::kMaxPngSide)
            std::abort();
        auto encoded = orvane::encodePng(picture);
        if (!picture.empty()) {
            if (!encoded)
                std::abort();
            auto again = orvane::decodePng(encoded.value());
            if (!again || again.value().width() != picture.width() ||
                again.value().height() != picture.height())
                std::abort();
        }
    }
    // Tile widths from a sliver up to a wide tile.
    const double tileWidth = 1 + static_cast<double>(size % 300);
    if (auto tile = SelectionScreen::decodeThumbnail(bytes, tileWidth); tile && tile->empty())
        std::abort();
    return 0;
}
