/*
 * Turns the command line into an Options value or the first error met. parseOptions walks the
 * arguments once, offering each to parseRuntimeOption, then to the plain switches, then to a table
 * of handlers that write straight into the result. Checks on combinations wait until the walk is
 * over, so they hold whatever the order of the options. usageText is written separately, so a new
 * option needs a line there too.
 */
#include "main/Options.h"

#include "app/Pages.h"
#include "platform/backend/headless/Script.h"

#include <charconv>
#include <functional>
#include <map>
#include <tuple>

namespace orvane {
namespace {

// The whole text must be consumed: "12a" stops at the a and is refused, as are empty text, a
// leading plus sign and a number too big for long. `option` serves only for the message.
Result<long> parseCount(std::string_view text, std::string_view option) {
    long value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        return makeError("invalid value for " + std::string(option) + ": '" + std::string(text) +
                         "' (expected a whole number of 0 or more)");
    return value;
}

// Gives no value for empty text, trailing characters or a number outside int, and leaves the
// wording of the error to parseSize. Negative numbers pass here: "-5x10" fails later, with the
// message about at least 1.
std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

Result<std::pair<int, int>> parseSize(std::string_view text) {
    const auto bad = [&](std::string why) {
        return makeError("invalid size '" + std::string(text) + "': " + why);
    };
    // The split is at the first x, so "1280x720x2" gives the sides "1280" and "720x2", and the
    // second is refused for its trailing characters.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return bad("expected WIDTHxHEIGHT, e.g. 1280x720");
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height)
        return bad("expected WIDTHxHEIGHT with whole numbers, e.g. 1280x720");
    if (*width < 1 || *height < 1)
        return bad("width and height must be at least 1");
    if (*width > kMaxStageSide || *height > kMaxStageSide)
        return bad("width and height must be at most " + std::to_string(kMaxStageSide));
    return std::make_pair(*width, *height);
}

Result<Options> parseOptions(std::span<const std::string_view> args) {
    Options options;
    // Options that take a value; each later option is one more entry here.
    const std::map<std::string_view, std::function<Result<void>(std::string_view)>> valued = {
        {"--size",
         [&](std::string_view value) -> Result<void> {
             auto size = parseSize(value);
             if (!size)
                 return size.error();
             std::tie(options.width, options.height) = size.value();
             // Recorded apart from the numbers, because --size 1280x720 equals the defaults and
             // its clash with --fullscreen must still be found.
             options.sizeGiven = true;
             return {};
         }},
        {"--frames",
         [&](std::string_view value) -> Result<void> {
             auto count = parseCount(value, "--frames");
             if (!count)
                 return count.error();
             options.frames = count.value();
             return {};
         }},
        {"--render-symbol",
         [&](std::string_view value) -> Result<void> {
             options.renderSymbol = std::string(value);
             return {};
         }},
        {"--render-file",
         [&](std::string_view value) -> Result<void> {
             options.renderFile = std::string(value);
             return {};
         }},
        {"--frame",
         [&](std::string_view value) -> Result<void> {
             auto count = parseCount(value, "--frame");
             if (!count)
                 return count.error();
             // The upper bound also keeps the value within int for the cast below.
             if (count.value() < 1 || count.value() > 100000)
                 return makeError("invalid value for --frame: frames are numbered from 1");
             options.frame = static_cast<int>(count.value());
             return {};
         }},
        {"--script",
         [&](std::string_view value) -> Result<void> {
             if (value.empty())
                 return makeError("--script needs a file name");
             options.script = std::filesystem::path(value);
             return {};
         }},
        {"--open-page",
         [&](std::string_view value) -> Result<void> {
             auto count = parseCount(value, "--open-page");
             // The error from parseCount is dropped here, so "abc", 0 and a number past kPageCount
             // all get the same message with the page range.
             if (!count || count.value() < 1 || count.value() > kPageCount)
                 return makeError("invalid value for --open-page: pages are numbered 1 to " +
                                  std::to_string(kPageCount));
             options.openPage = static_cast<int>(count.value());
             return {};
         }},
        {"--seed",
         [&](std::string_view value) -> Result<void> {
             auto seed = parseCount(value, "--seed");
             if (!seed)
                 return seed.error();
             // Checked while the value is still a long: the cast below would turn 4294967296 into
             // 0.
             if (seed.value() > 0xffffffffL)
                 return makeError("invalid value for --seed: at most 4294967295");
             options.seed = static_cast<std::uint32_t>(seed.value());
             return {};
         }},
        {"--screenshot",
         [&](std::string_view value) -> Result<void> {
             if (value.empty())
                 return makeError("--screenshot needs a file name");
             options.screenshot = std::string(value);
             return {};
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // "--size=800x600" becomes the name "--size" and the value "800x600". Only the first =
        // splits, so a file name may contain more of them.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // This gets the whole list and the position, not the split name, because it may use more
        // than one argument. Its result is the number it used; 0 leaves the argument to the
        // branches below.
        auto runtimeOption = parseRuntimeOption(args, i, options.runtime);
        if (!runtimeOption)
            return runtimeOption.error();
        if (runtimeOption.value() > 0) {
            // The loop's own ++i covers one of them: with 2 used at i = 3, i becomes 4 here and
            // the next round starts at 5.
            i += static_cast<std::size_t>(runtimeOption.value()) - 1;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (auto it = valued.find(arg); it != valued.end()) {
            std::string_view value;
            // An inline value wins even when it is empty: "--script=" reaches its handler with
            // empty text and is refused there, rather than taking the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moving i onto the value keeps the loop from reading it as an option. It is taken
                // as it stands, even with leading dashes.
                value = args[++i];
            } else {
                return makeError(std::string(arg) + " needs a value");
            }
            if (auto done = it->second(value); !done)
                return done.error();
        } else {
            // Quotes the argument as typed, with its inline value, since `arg` may have been cut
            // at the =.
            return makeError("unknown option '" + std::string(args[i]) + "' (see --help)");
        }
    }
    if (options.renderSymbol && options.renderFile)
        return makeError("--render-symbol and --render-file cannot be used together");
    if (options.fullscreen && options.headless)
        return makeError("--fullscreen needs a window (it cannot be used with --headless)");
    if (options.fullscreen && options.sizeGiven)
        return makeError("--fullscreen and --size cannot be used together (the display decides the size)");
    if (options.script && !options.headless)
        return makeError("--script needs --headless");
    if (options.script && options.frames)
        return makeError("--script and --frames cannot be used together (use 'frames N' in the script)");
    return options;
}

// The page range follows kPageCount, but the 8192 and 1280x720 in the text are typed out and have
// to be kept in step with kMaxStageSide and the defaults in Options by hand.
std::string usageText() {
    return "Usage: orvane [options]\n"
           "\n" +
           helpLine("--size WxH", "stage size, at most 8192 a side (default 1280x720; a window without it "
                                  "fits the screen, 16:9)") +
           helpLine("--fullscreen",
                    "the whole display, the stage at its size (F11 in a window: whole display "
                    "and back)") +
           helpLine("--headless", "run without a window, on a virtual clock") +
           helpLine("--frames N", "run N frames, then quit") +
           helpLine("--screenshot FILE", "write the stage as PNG after the last frame") +
           helpLine("--help", "show this text") + helpLine("--version", "print the version and quit") +
           runtimeOptionsHelp() +
           "\n"
           "Artwork review (draws one picture instead of the app):\n" +
           helpLine("--render-symbol NAME",
                    "an interface or game symbol, e.g. --render-symbol parentalLock") +
           helpLine("--render-file PATH",
                    "the root of a clip asset file, e.g. --render-file data/HomeScreen.json") +
           helpLine("--frame N", "the frame to show, from 1 (default 1)") +
           "\n"
           "Input scripts (--headless --script FILE): one command a line, run in order; '#' starts a "
           "comment\n"
           "line and blank lines are skipped. A bad line is reported with its number and nothing runs.\n" +
           scriptHelp() +
           "\n"
           "Development:\n" +
           helpLine("--open-page N", "start on page N (1 to " + std::to_string(kPageCount) +
                                         ") instead of the splash screen") +
           helpLine("--seed N", "make the app's random choices repeatable (the parental gate's question)");
}

} // namespace orvane
