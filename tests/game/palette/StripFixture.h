#pragma once

#include "app/Utilities.h"
#include "game/EmbeddedGameAssets.h"
#include "game/InfiniteScroll.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "tests/game/palette/GameFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The glitter strip and the marker laid out the way the game screen lays them out: the strip 9.3 stage
// heights tall at y 0 inside a container at the stage origin, its items copied into a shared list, the
// marker 0.075 stage heights tall beside it, level with "glitter_5". Snap calls are recorded.
struct StripFixture : GameFixture {
    using GameCall = InfiniteScroll::GameCall;

    StripFixture() {
        runtime.gestures().setEnabled(true);
        auto& container = stage().add<orvane::Container>();
        strip = std::dynamic_pointer_cast<orvane::Clip>(EmbeddedGameAssets::make("GlitterPallette"));
        Utilities::scalingHeight(*strip, 9.3);
        Utilities::placing(*strip, kWidth * 0.6, 0);
        container.addChild(strip);
        auto scroller =
            std::dynamic_pointer_cast<orvane::Container>(strip->getChildPtrByName("colorScroller"));
        items->assign(scroller->children().begin(), scroller->children().end());
        initialOrder = names();

        marker = std::dynamic_pointer_cast<orvane::Clip>(EmbeddedGameAssets::make("colorSelector"));
        Utilities::scalingHeight(*marker, 0.075);
        Utilities::placing(*marker, strip->x() + strip->width() / 2, stageY("glitter_5"));
        container.addChild(marker);

        pitch = stageY("glitter_5") - stageY("glitter_4");
    }

    void attach(const std::string& kind = "glitter") { scroll.addInfinteScroll(strip, marker, items, kind); }

    std::shared_ptr<orvane::DisplayObject> item(const std::string& name) const {
        auto found =
            std::find_if(items->begin(), items->end(), [&](const auto& i) { return i->name() == name; });
        return found == items->end() ? nullptr : *found;
    }
    double stageY(const std::string& name) const { return item(name)->localToGlobal({0, 0}).y; }
    double markerY() const { return marker->localToGlobal({0, 0}).y; }
    // The on-screen point at the centre of the strip's column, `dy` stage pixels below the marker.
    double stripX() const { return strip->x(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& i : *items)
            out.push_back(i->name());
        return out;
    }
    // The item `offset` places after `name` in the circular order the artwork starts with.
    std::string around(const std::string& name, int offset) const {
        const auto n = static_cast<int>(initialOrder.size());
        const auto at = static_cast<int>(std::find(initialOrder.begin(), initialOrder.end(), name) -
                                         initialOrder.begin());
        return initialOrder[static_cast<std::size_t>(((at + offset) % n + n) % n)];
    }
    // The item whose stage y is level with the marker, if any.
    std::string levelItem() const {
        for (const auto& i : *items)
            if (std::abs(i->localToGlobal({0, 0}).y - markerY()) < 1e-6)
                return i->name();
        return {};
    }

    std::shared_ptr<orvane::Clip> strip;
    std::shared_ptr<orvane::Clip> marker;
    std::shared_ptr<InfiniteScroll::ItemList> items = std::make_shared<InfiniteScroll::ItemList>();
    std::vector<std::string> initialOrder;
    double pitch = 0;
    InfiniteScroll scroll{runtime.tweener(), [this](GameCall call) { calls.push_back(call); }};
    std::vector<GameCall> calls;
};
