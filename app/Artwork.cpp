#include "app/Artwork.h"

#include <algorithm>

orvane::Result<Artwork> Artwork::load(const std::filesystem::path& installFolder) {
    // The game's library is first needed when a page opens, so it is read while the first screens run.
    auto gameLibrary =
        orvane::assets::ArtworkLibrary::loadInBackground(installFolder / "artwork/game", installFolder);
    auto interfaceLibrary =
        orvane::assets::ArtworkLibrary::load(installFolder / "artwork/interface", installFolder);
    if (!interfaceLibrary)
        return interfaceLibrary.error();
    return Artwork{std::move(interfaceLibrary).value(), std::move(gameLibrary)};
}

bool ArtworkTable::has(std::string_view name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

std::shared_ptr<orvane::DisplayObject> ArtworkTable::make(const orvane::assets::ArtworkLibrary* library,
                                                          std::string_view name) const {
    if (!library || !has(name))
        return nullptr;
    return library->make(name);
}
