#pragma once

#include "platform/core/Result.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The registry of the game's packaged artwork: a fixed list of symbol names, each made anew on every
// request from the game artwork library. The names and the child names inside the artwork are the
// contract between the game's code and its art.
class EmbeddedGameAssets {
public:
    EmbeddedGameAssets() = delete;

    // A new instance of a registered symbol, or nullptr for a name the registry does not hold.
    static std::shared_ptr<orvane::DisplayObject> make(std::string_view name);
    // The same as a clip; nullptr also when the symbol is no clip.
    static std::shared_ptr<orvane::Clip> makeClip(std::string_view name);
    // Whether every registered symbol can be made; otherwise the game cannot run and the error says why
    // (the library file that could not be read, or the symbol missing).
    static orvane::Result<void> whole();
    // Whether the registry holds the name.
    static bool has(std::string_view name);
    // Every registered name: the screen's artwork, then the pages "Vantrel_1" to "Vantrel_50".
    static const std::vector<std::string>& names();
};
