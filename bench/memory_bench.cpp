// Memory over a long session: 200 page visits in one run of the app on the harness, each through the page
// grid (open a page from its tile, paint two strokes, store it with the tick, leave with the home button).
// The visits go round the first six pages, so from visit 6 on the same pictures are stored and shown.
// Prints the resident memory after visits 20, 50, 100, 150 and 200, and the difference from visit 20 to 200
// (target: within 5 %).
#include "app/Global.h"
#include "game/Vantrel.h"
#include "screens/SelectionScreen.h"
#include "tests/harness/AppHarness.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace orvane;

namespace {

constexpr int kVisits = 200;
constexpr int kPages = 6;

double residentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "memory_bench: %s\n", why.c_str());
    return false;
}

bool visit(AppHarness& app, int page) {
    if (!app.runUntil(
            [] { return Global::_currentScene == "SelectionScreen" && SelectionScreen::isBuilt(); }))
        return fail("the page grid was not built");
    // A page's tile carries its name, a stored picture's frame likewise.
    DisplayObject* tile = app.findNamed("Vantrel_" + std::to_string(page));
    if (!tile)
        return fail("no tile for page " + std::to_string(page));
    app.tap(*tile);
    if (!app.runUntil(
            [] { return Vantrel::Instance && Vantrel::Instance->phase() == Vantrel::Phase::Built; }))
        return fail("page " + std::to_string(page) + " did not open");
    // Four strokes across the page, so that each page has a colour area under one of them.
    const DisplayObject& character = *Vantrel::Instance->character();
    const Rect box = character.bounds(character.stage());
    for (const double f : {0.3, 0.45, 0.55, 0.7})
        app.drag(box.x + 0.5 * box.width, box.y + f * box.height, box.x + 0.8 * box.width,
                 box.y + f * box.height, 300);
    app.tap(*Vantrel::Instance->tickMarkBtn());
    app.wait(2500);
    app.tap(*Vantrel::Instance->homeButton());
    return true;
}

} // namespace

int main() {
    AppHarness app;
    app.wait(6000);
    // The first home display asks the consent service; it answers that no form is needed.
    app.consent.information().status = services::ConsentStatus::NotRequired;
    app.consent.fireUpdateSucceeded();
    app.wait(500);
    app.tap(Global::_width / 2, Global::_height / 2); // play
    double after20 = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kVisits; ++i) {
        if (!visit(app, 1 + (i - 1) % kPages))
            return 1;
        if (i == 20)
            after20 = residentMb();
        if (i == 20 || i % 50 == 0)
            std::printf("after visit %3d: %.1f MB resident\n", i, residentMb());
    }
    app.runUntil([] { return SelectionScreen::isBuilt(); });
    const double after200 = residentMb();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto stored = app.storage().list("com.Fernhollow.download");
    if (!stored || stored.value().size() != kPages)
        return fail("the visits stored " + std::to_string(stored ? stored.value().size() : 0) +
                    " pages, not " + std::to_string(kPages))
                   ? 0
                   : 1;
    std::printf("memory_bench: %d page visits in %.1f s; resident after visit 20: %.1f MB, after visit 200: "
                "%.1f MB (%+.1f %%, target within 5 %%)\n",
                kVisits, seconds, after20, after200, 100.0 * (after200 - after20) / after20);
    return 0;
}
