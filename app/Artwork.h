#pragma once

#include "platform/assets/ArtworkLibrary.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The two packaged artwork libraries, read once at start-up from the install folder: the interface's
// ("artwork/interface", made through EmbeddedAssets) and the game's ("artwork/game", made through
// EmbeddedGameAssets). Whoever loads them keeps them and publishes them in orvane::Services.
struct Artwork {
    orvane::assets::ArtworkLibrary interfaceLibrary;
    orvane::assets::ArtworkLibrary gameLibrary;

    // Starts reading both libraries on threads of their own and returns at once (the window can open
    // meanwhile); the first use of a library waits for what is still being read. Bitmap paths resolve
    // inside the install folder.
    static Artwork startLoading(const std::filesystem::path& installFolder);
    // Reads both libraries; fails when either does.
    static orvane::Result<Artwork> load(const std::filesystem::path& installFolder);
    // Whether both libraries were read whole (waits for the reading).
    orvane::Result<void> status() const;
};

// A registry's fixed table of symbol names, each made anew on every request from one library; a name outside
// the table makes nothing. EmbeddedAssets and EmbeddedGameAssets are such tables.
class ArtworkTable {
public:
    explicit ArtworkTable(std::vector<std::string> names) : m_names(std::move(names)) {}

    const std::vector<std::string>& names() const { return m_names; }
    bool has(std::string_view name) const;
    // Whether `library` was read whole and holds every name of the table; the error says why the library
    // could not be read, or names the first symbol it lacks.
    orvane::Result<void> check(const orvane::assets::ArtworkLibrary* library) const;
    // A new instance from `library`, or nullptr for a name outside the table or a missing library.
    std::shared_ptr<orvane::DisplayObject> make(const orvane::assets::ArtworkLibrary* library,
                                                std::string_view name) const;

private:
    std::vector<std::string> m_names;
};
