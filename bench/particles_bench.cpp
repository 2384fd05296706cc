// Frame time of the finger particle trail during a long stroke: a 60-second stroke over a colouring page
// at 1920x1080, two pointer moves per frame (four particles), every frame rendered. Prints p50/p99/max
// and the most particles alive at once, per particle kind.
#include "app/Artwork.h"
#include "app/Global.h"
#include "app/ServiceSet.h"
#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "game/ParticleMainClass.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace orvane;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrames = 3600, kMovesPerFrame = 2;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void longStroke(const char* kind, const std::filesystem::path& dataFolder) {
    HeadlessBackend backend(kWidth, kHeight);
    Runtime runtime(backend, 2);
    // The packaged data beside this file's folder (or the folder given on the command line).
    auto artwork = Artwork::load(dataFolder);
    if (!artwork) {
        std::printf("artwork: %s\n", artwork.error().message.c_str());
        return;
    }
    Services services;
    services.runtime = &runtime;
    services.interfaceArtwork = &artwork.value().interfaceLibrary;
    services.gameArtwork = &artwork.value().gameLibrary;
    ServiceSet published(services);
    Global::setStageDimensions(runtime.stagePtr());

    // The page the stroke crosses, sized and placed as the game screen does.
    if (auto page = EmbeddedGameAssets::make("Vantrel_1")) {
        Utilities::scalingHeight(*page, 0.75);
        Utilities::placing(*page, kWidth / 2.0 - page->width() / 8, kHeight - page->height() / 2 * 1.406);
        runtime.stage().addChild(page);
    }
    backend.setRenderEveryFrame(true);
    runtime.run(1);

    auto trail = std::make_shared<ParticleMainClass>(kind);
    backend.press(kWidth / 2.0, kHeight / 2.0);
    std::vector<double> frameMs;
    std::size_t peak = 0;
    for (int f = 0; f < kFrames; ++f) {
        for (int m = 0; m < kMovesPerFrame; ++m) {
            const double t = (f * kMovesPerFrame + m) / 60.0;
            backend.move(kWidth / 2.0 + 500 * std::sin(t * 0.7), kHeight / 2.0 + 300 * std::sin(t * 1.3));
        }
        const auto start = SteadyClock::now();
        runtime.run(1);
        frameMs.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
        peak = std::max(peak, trail->particles().size());
    }
    backend.release(kWidth / 2.0, kHeight / 2.0);
    trail->removeAllStuff();
    runtime.run(1);
    std::printf(
        "particle trail \"%s\", %d frames, %d moves a frame (%dx%d): p50 %.2f ms, p99 %.2f ms, max %.2f ms, "
        "peak %zu particles\n",
        kind, kFrames, kMovesPerFrame, kWidth, kHeight, percentile(frameMs, 0.5), percentile(frameMs, 0.99),
        *std::max_element(frameMs.begin(), frameMs.end()), peak);
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    longStroke("fire", data);
    longStroke("water", data);
    return 0;
}
