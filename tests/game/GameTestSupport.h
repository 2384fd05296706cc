#pragma once

// Shared set-up of the game screen tests: the app booted on the harness with one page open.
#include "app/AppHooks.h"
#include "app/Global.h"
#include "game/Vantrel.h"
#include "platform/display/Stage.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/InstallCopy.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace gametest {

using namespace orvane;

// The app started, with page `page` opened the way the page grid opens it.
struct OpenGame {
    std::unique_ptr<AppHarness> app;
    std::shared_ptr<Vantrel> game;

    explicit OpenGame(int page = 1, HarnessOptions options = {}, std::string platform = {})
        : OpenGame(page, started(std::move(options)), std::move(platform)) {}

    // Opens the page on an app already started.
    OpenGame(int page, std::unique_ptr<AppHarness> started, std::string platform = {})
        : app(std::move(started)) {
        if (!platform.empty())
            Global::platform = platform;
        game = std::make_shared<Vantrel>();
        game->init(page);
    }

    static std::unique_ptr<AppHarness> started(HarnessOptions options) {
        auto app = std::make_unique<AppHarness>(std::move(options));
        // The page takes the splash screen's place, as in the development start, so nothing covers it.
        AppHooks::get().showSplashScreen = nullptr;
        app->frames(1);
        return app;
    }

    // One of the options palette's buttons.
    DisplayObject& tool(std::string_view name) { return *game->optionsPallete()->getChildByName(name); }
    Container& toolContainer(std::string_view name) { return dynamic_cast<Container&>(tool(name)); }

    // Stage points where a touch reaches a part's `area` itself, on a grid of `step` pixels.
    std::vector<Point> spotsOn(const DisplayObject& area, double step = 6) {
        std::vector<Point> spots;
        const Rect box = area.bounds(nullptr);
        for (double y = box.y + step / 2; y < box.bottom(); y += step)
            for (double x = box.x + step / 2; x < box.right(); x += step)
                if (app->stage().hitTarget({x, y}).get() == &area)
                    spots.push_back({x, y});
        return spots;
    }

    // The area with the most touchable room, and a spot deep inside it: every grid point within
    // `margin` pixels around it also reaches the area.
    std::pair<DisplayObject*, Point> roomySpot(double margin = 24) {
        for (auto* area : game->colorAreas()) {
            for (Point p : spotsOn(*area)) {
                bool roomy = true;
                for (double dy = -margin; dy <= margin && roomy; dy += margin / 2)
                    for (double dx = -margin; dx <= margin && roomy; dx += margin / 2)
                        roomy = app->stage().hitTarget({p.x + dx, p.y + dy}).get() == area;
                if (roomy)
                    return {area, p};
            }
        }
        return {nullptr, {}};
    }

    // An item of a strip that a tap at its centre reaches, other than `not`.
    DisplayObject* tappableItem(const Clip& strip, std::string_view not_ = {}) {
        auto& scroller = dynamic_cast<Container&>(*strip.getChildByName("colorScroller"));
        for (const auto& item : scroller.children()) {
            if (item->name() == not_)
                continue;
            if (app->stage().hitTarget(AppHarness::centreOf(*item)) == item)
                return item.get();
        }
        return nullptr;
    }

    // A short stroke: press at `at`, a few moves around it, release.
    void scribble(Point at, double reach = 10) {
        app->press(at.x, at.y);
        app->move(at.x + reach, at.y);
        app->move(at.x + reach, at.y + reach);
        app->move(at.x, at.y + reach);
        app->move(at.x, at.y);
        app->release(at.x, at.y);
    }

    std::uint32_t pixel(Point at) {
        return app->render().getPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    int soundCount(std::string_view path) const {
        const auto played = app->audio.soundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }
};

// Page 1 opened and its first texture loaded, with a roomy spot of one part where a stroke can start.
struct PaintedPage : OpenGame {
    DisplayObject* area = nullptr;
    Point spot;

    explicit PaintedPage(HarnessOptions options = {}) : OpenGame(1, std::move(options)) {
        app->frames(2);
        std::tie(area, spot) = roomySpot();
    }
    // Page 1 opened on an app already started; `area` and `spot` are left for the test to find.
    explicit PaintedPage(std::unique_ptr<AppHarness> started) : OpenGame(1, std::move(started)) {}
};

} // namespace gametest
