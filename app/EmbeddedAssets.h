#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The registry of the packaged interface artwork: a fixed table of symbol names, each made anew on every
// request from the interface artwork library. The names and the child names inside the artwork are the
// contract between code and art.
class EmbeddedAssets {
public:
    EmbeddedAssets() = delete;

    // A new instance of a registered symbol, or nullptr for a name the registry does not hold.
    static std::shared_ptr<orvane::DisplayObject> make(std::string_view name);
    // Whether the registry holds the name.
    static bool has(std::string_view name);
    // Every registered name, in table order.
    static const std::vector<std::string>& names();
};
