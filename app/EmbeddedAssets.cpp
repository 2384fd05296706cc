/*
 * Builds one fixed list of symbol names on first use and answers every lookup from it. The list
 * stays the same for the whole process, while new instances come from whichever interface artwork
 * library the current services hold at the moment of the call.
 */
#include "app/EmbeddedAssets.h"

#include "app/Artwork.h"
#include "app/Pages.h"
#include "platform/runtime/Services.h"

namespace {

const ArtworkTable& table() {
    static const ArtworkTable kTable([] {
        std::vector<std::string> names = {
            "ToastClip",   "adFrame",      "TavroLogo",  "MoreAppsPanelBG", "Ads",
            "selectionBG", "settingBtn",   "consentBtn", "homeBtn",         "parentalLock",
            "cover",       "transition_1", "_header",    "settingsBG",      "supportBtn",
            "MaskFrame",   "Frame",        "extraSpace", "soundBtn",
        };
        for (int i = 1; i <= 4; ++i)
            names.push_back("MoreApp_" + std::to_string(i));
        // The page names run from Vantrel_1 to Vantrel_50, so a changed kPageCount is followed
        // here without another edit.
        for (int page = 1; page <= kPageCount; ++page)
            names.push_back(pageSymbol(page));
        for (const char* name : {"shapes", "Particle", "rocket"})
            names.emplace_back(name);
        return names;
    }());
    return kTable;
}

} // namespace

const std::vector<std::string>& EmbeddedAssets::names() {
    return table().names();
}

bool EmbeddedAssets::has(std::string_view name) {
    return table().has(name);
}

std::shared_ptr<orvane::DisplayObject> EmbeddedAssets::make(std::string_view name) {
    return table().make(orvane::Services::current().interfaceArtwork, name);
}
