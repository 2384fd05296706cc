// The monkey as a program: `orvane_monkey [--seed N] [--events N] [--size WxH] [--workers N]`. Prints the
// scenes it reached and the events it ran; on a broken invariant, the rule, the seed and the events before
// it, and exits with status 1. Headless frames wait for background work and deliver it in the order it was
// started, so the stream is the same with any number of workers; more make a long run faster.
#include "platform/display/PixelBuffer.h"
#include "platform/render/Png.h"
#include "tests/harness/AppHarness.h"
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Arguments {
    std::uint64_t seed = 1;
    std::uint64_t events = 10000;
    int width = 1280;
    int height = 720;
    unsigned workers = 1;
};

bool parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--seed")
            out.seed = std::strtoull(value, nullptr, 10);
        else if (option == "--events")
            out.events = std::strtoull(value, nullptr, 10);
        else if (option == "--workers")
            out.workers = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (option == "--size") {
            if (std::sscanf(value, "%dx%d", &out.width, &out.height) != 2 || out.width <= 0 ||
                out.height <= 0)
                return false;
        } else
            return false;
    }
    return argc % 2 == 1;
}

// Resident memory of this process in MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string picture(int side) {
    orvane::PixelBuffer pixels(side, side, 0xff3080ff);
    auto png = orvane::encodePng(pixels);
    return std::string(png.value().begin(), png.value().end());
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: orvane_monkey [--seed N] [--events N] [--size WxH] [--workers N]\n");
        return 2;
    }
    orvane::HarnessOptions options;
    options.width = arguments.width;
    options.height = arguments.height;
    options.screen = {arguments.width, arguments.height};
    options.workerThreads = arguments.workers;
    // Stored pages as a child leaves them, with one damaged picture among them.
    options.storedFiles = {{"com.Fernhollow.download/Vantrel_1.png", picture(256)},
                           {"com.Fernhollow.download/Vantrel_6.png", picture(300)},
                           {"com.Fernhollow.download/Vantrel_9.png", picture(256).substr(0, 90)}};
    orvane::AppHarness app(std::move(options));
    monkey::Monkey monkey(app, arguments.seed);

    const auto start = std::chrono::steady_clock::now();
    // In parts, so that a long run shows how far it has come. The app's memory settles within the first
    // part; from then on it must stay flat, as the real program's does, or something accumulates.
    constexpr std::uint64_t kPart = 100000;
    constexpr double kGrowthAllowed = 1.10;
    std::uint64_t ran = 0;
    double settledMb = 0;
    std::string memoryGrew;
    while (ran < arguments.events) {
        const std::uint64_t part = std::min(kPart, arguments.events - ran);
        const std::uint64_t done = monkey.run(part);
        ran += done;
        if (done < part)
            break;
        const double mb = residentMb();
        if (ran == kPart)
            settledMb = mb;
        else if (settledMb > 0 && mb > settledMb * kGrowthAllowed && memoryGrew.empty())
            memoryGrew = "resident memory grew from " + std::to_string(static_cast<int>(settledMb)) +
                         " MB after " + std::to_string(kPart) + " events to " +
                         std::to_string(static_cast<int>(mb)) + " MB after " + std::to_string(ran);
        if (ran < arguments.events)
            std::fprintf(stderr, "%llu events, %.0f s, %.0f MB resident\n",
                         static_cast<unsigned long long>(ran),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), mb);
    }
    const bool quit = !monkey.invariants().violation() && monkey.backOut();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("seed %llu: %llu events in %.1f s (%.0f virtual s)\n",
                static_cast<unsigned long long>(arguments.seed), static_cast<unsigned long long>(ran),
                seconds, static_cast<double>(app.now()) / 1000);
    std::printf("scenes:");
    for (const std::string& scene : monkey.invariants().scenesSeen())
        std::printf(" %s", scene.c_str());
    std::printf("\nstream fingerprint %016llx\nevents:",
                static_cast<unsigned long long>(monkey.fingerprint()));
    for (const auto& [kind, count] : monkey.eventCounts())
        std::printf(" %s %llu;", kind.c_str(), static_cast<unsigned long long>(count));
    std::printf("\n");

    if (const auto& violation = monkey.invariants().violation()) {
        std::printf("BROKEN: %s\nafter these events (seed %llu):\n", violation->c_str(),
                    static_cast<unsigned long long>(arguments.seed));
        for (const std::string& event : monkey.recentEvents())
            std::printf("  %s\n", event.c_str());
        return 1;
    }
    if (!memoryGrew.empty()) {
        std::printf("BROKEN: %s\n", memoryGrew.c_str());
        return 1;
    }
    if (ran < arguments.events && !quit) {
        std::printf("BROKEN: the app quit after %llu events, outside the home screen's Back\n",
                    static_cast<unsigned long long>(ran));
        return 1;
    }
    if (!quit) {
        std::printf("BROKEN: Back never left the app\n");
        return 1;
    }
    return 0;
}
