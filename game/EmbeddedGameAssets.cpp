/*
 * Keeps one table of the names that game artwork may be made under and answers every call from it.
 * Listing and looking up names need the table alone; making and checking artwork also use the game
 * artwork library of the current services, fetched anew at each call.
 */
#include "game/EmbeddedGameAssets.h"

#include "app/Artwork.h"
#include "app/Pages.h"
#include "platform/runtime/Services.h"

namespace {

const ArtworkTable& table() {
    // Being a local static, the table is filled on the first call and shared by the later ones.
    static const ArtworkTable kTable([] {
        std::vector<std::string> names{"OptionsPallete", "GlitterPallette", "PatternPallette",
                                       "ShapePallette",  "colorSelector",   "TickMarkBtn",
                                       "cameraButton",   "HomeBtn",         "bg",
                                       "GlitterAnim",    "permission"};
        for (int page = 1; page <= kPageCount; ++page)
            names.push_back(pageSymbol(page));
        return names;
    }());
    return kTable;
}

} // namespace

const std::vector<std::string>& EmbeddedGameAssets::names() {
    return table().names();
}

orvane::Result<void> EmbeddedGameAssets::whole() {
    return table().check(orvane::Services::current().gameArtwork);
}

bool EmbeddedGameAssets::has(std::string_view name) {
    return table().has(name);
}

std::shared_ptr<orvane::DisplayObject> EmbeddedGameAssets::make(std::string_view name) {
    return table().make(orvane::Services::current().gameArtwork, name);
}

std::shared_ptr<orvane::Clip> EmbeddedGameAssets::makeClip(std::string_view name) {
    return std::dynamic_pointer_cast<orvane::Clip>(make(name));
}
