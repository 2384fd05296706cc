// Feeds arbitrary bytes to the clip decoder, then builds, steps and draws whatever it accepts, so the
// limits that keep building affordable are exercised along with the reader.
#include "platform/assets/Document.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path g_resources;

// A resource folder with one small picture, so documents that name "a.png" reach the PNG path.
void makeResourceFolder() {
    static const orvane::test::TempFolder folder("orvane-clip-fuzz-"); // removed when the fuzzer exits
    g_resources = folder.path();
    orvane::PixelBuffer pixels(4, 4, 0xff20a040);
    auto png = orvane::encodePng(pixels);
    if (!png)
        std::abort();
    std::ofstream(g_resources / "a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()),
               static_cast<std::streamsize>(png.value().size()));
}

void exercise(orvane::DisplayObject& object, orvane::PixelBuffer& target) {
    if (auto* clip = dynamic_cast<orvane::Clip*>(&object)) {
        // Every frame change builds and drops timeline children; a few are enough.
        for (int frame = 1; frame <= std::min(clip->totalFrames(), 4); ++frame)
            clip->gotoAndStop(frame);
        clip->gotoAndStop(1);
    }
    orvane::drawToBuffer(object, target, orvane::Matrix::translation(16, 16));
}

} // namespace

// Fontconfig keeps caches until the process ends, even past FcFini; they are not ours to lose.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeResourceFolder();
    // Fontconfig and Pango keep caches for the whole process; fill them before the first input so
    // the leak check sees only what an input itself keeps.
    orvane::TextField warmUp;
    warmUp.setText("Aa");
    orvane::PixelBuffer target(8, 8);
    orvane::drawToBuffer(warmUp, target);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = orvane::assets::decode(std::span<const std::uint8_t>(data, size), g_resources);
    if (!document)
        return 0;
    orvane::PixelBuffer target(32, 32);
    int made = 0;
    for (const std::string& name : document.value().names()) {
        if (++made > 8)
            break;
        if (auto object = document.value().make(name))
            exercise(*object, target);
    }
    if (auto root = document.value().makeRoot())
        exercise(*root, target);
    return 0;
}
