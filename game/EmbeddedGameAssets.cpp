#include "game/EmbeddedGameAssets.h"

#include "platform/assets/ArtworkLibrary.h"
#include "platform/runtime/Services.h"

#include <algorithm>

namespace {

std::vector<std::string> makeNames() {
    std::vector<std::string> names{"OptionsPallete", "GlitterPallette", "PatternPallette", "ShapePallette",
                                   "colorSelector",  "TickMarkBtn",     "cameraButton",    "HomeBtn",
                                   "bg",             "GlitterAnim",     "permission"};
    for (int page = 1; page <= 50; ++page)
        names.push_back("Vantrel_" + std::to_string(page));
    return names;
}

} // namespace

const std::vector<std::string>& EmbeddedGameAssets::names() {
    static const std::vector<std::string> kNames = makeNames();
    return kNames;
}

bool EmbeddedGameAssets::has(std::string_view name) {
    const auto& all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

std::shared_ptr<orvane::DisplayObject> EmbeddedGameAssets::make(std::string_view name) {
    if (!has(name))
        return nullptr;
    const auto* library = orvane::Services::current().gameArtwork;
    return library ? library->make(name) : nullptr;
}
