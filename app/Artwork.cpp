#include "app/Artwork.h"

#include <algorithm>

Artwork Artwork::startLoading(const std::filesystem::path& installFolder) {
    using orvane::assets::ArtworkLibrary;
    return Artwork{ArtworkLibrary::loadInBackground(installFolder / "artwork/interface", installFolder),
                   ArtworkLibrary::loadInBackground(installFolder / "artwork/game", installFolder)};
}

orvane::Result<void> Artwork::status() const {
    if (auto read = interfaceLibrary.status(); !read)
        return read;
    return gameLibrary.status();
}

orvane::Result<Artwork> Artwork::load(const std::filesystem::path& installFolder) {
    Artwork artwork = startLoading(installFolder);
    if (auto read = artwork.status(); !read)
        return read.error();
    return artwork;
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
