#pragma once

#include "platform/core/Result.h"
#include "platform/display/Forward.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvane::assets {

enum class ViewBackground { Checkerboard, Plain };

// What the artwork viewer shows: a library symbol by name, or the root of a clip document file.
struct ViewRequest {
    std::string symbol;         // looked up in the interface library, then the game library
    std::filesystem::path file; // used when symbol is empty; its bitmaps resolve in the file's folder
    int frame = 1;              // shown stopped; 1 for anything that is not a clip
    ViewBackground background = ViewBackground::Checkerboard;
};

// Replaces the stage's children with the requested artwork, stopped on the requested frame,
// centred and scaled to fit inside a margin, over a light checkerboard (or the stage colour, light
// grey, for a plain background). The libraries are "artwork/interface" and "artwork/game" of the
// install folder, which is also their resource folder. The caller renders the stage afterwards.
// Returns the artwork's display object.
Result<std::shared_ptr<DisplayObject>> showArtwork(Stage& stage, const ViewRequest& request,
                                                   const std::filesystem::path& installFolder);

} // namespace orvane::assets
