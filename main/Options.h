#pragma once

#include "platform/core/Result.h"
#include "platform/settings/RuntimeOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// What the command line asks of the program.
struct Options {
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; // --size; without it a window fits the display
    bool headless = false;
    bool fullscreen = false;                     // the window takes the whole display, the stage its size
    std::optional<long> frames;                  // run this many frames, then quit
    std::optional<std::string> screenshot;       // PNG of the stage after the last frame
    std::optional<std::string> renderSymbol;     // show one artwork symbol instead of the app
    std::optional<std::string> renderFile;       // show the root of one clip asset file instead of the app
    int frame = 1;                               // the frame the shown artwork stops on
    std::optional<std::filesystem::path> script; // headless: run this input script instead of free frames
    std::optional<int> openPage;                 // development: open this page right after the start-up
    std::optional<std::uint32_t> seed;           // development: the seed of the app's random choices
    RuntimeOptions runtime;                      // places, settings and language
    bool help = false;
    bool version = false;
};

// The largest stage side we accept: every page picture a stage of that size stores (0.75 of its height)
// stays within what the picture decoder reads back (8192 a side), and no display is larger.
inline constexpr int kMaxStageSide = 8192;

// Reads the arguments after the program name. An unknown option or a bad value is an Error whose message
// names it.
Result<Options> parseOptions(std::span<const std::string_view> args);

// Parses "WxH" into a stage size within 1..kMaxStageSide.
Result<std::pair<int, int>> parseSize(std::string_view text);

// The text of --help.
std::string usageText();

} // namespace orvane
