/*
 * Starts the two artwork libraries side by side and joins their outcomes, and limits symbol
 * creation to a fixed list of names. A table stores names only; the library comes in with each
 * call, so a null one has to be handled there.
 */
#include "app/Artwork.h"

#include <algorithm>

Artwork Artwork::startLoading(const std::filesystem::path& installFolder) {
    using orvane::assets::ArtworkLibrary;
    // The documents the registries' symbols come from, so that a missing one fails its library by name.
    return Artwork{
        ArtworkLibrary::loadInBackground(installFolder / "artwork/interface", installFolder,
                                         {"effects.json", "tiles.json", "ui.json"}),
        ArtworkLibrary::loadInBackground(installFolder / "artwork/game", installFolder,
                                         {"pages.json", "scene.json", "strips.json", "tools.json"})};
}

orvane::Result<void> Artwork::status() const {
    // The interface library is asked first, so when both fail its error is the one reported.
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

orvane::Result<void> ArtworkTable::check(const orvane::assets::ArtworkLibrary* library) const {
    if (!library)
        return orvane::makeError("no artwork library");
    // Asked before the names, so that a failed read is reported as such and not as a missing
    // symbol.
    if (auto read = library->status(); !read)
        return read;
    for (const std::string& name : m_names)
        if (!library->has(name))
            return orvane::makeError("the artwork has no symbol '" + name + "'");
    return {};
}

std::shared_ptr<orvane::DisplayObject> ArtworkTable::make(const orvane::assets::ArtworkLibrary* library,
                                                          std::string_view name) const {
    // A name outside the table gives null even if the library has that symbol.
    if (!library || !has(name))
        return nullptr;
    return library->make(name);
}
