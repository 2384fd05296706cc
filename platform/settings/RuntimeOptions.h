#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// The command-line options of the runtime's places, settings and language.
struct RuntimeOptions {
    std::optional<std::filesystem::path> dataFolder;    // --data DIR: the install folder
    std::optional<std::filesystem::path> storageFolder; // --storage DIR: private storage
    std::optional<std::filesystem::path> configFile;    // --config FILE: settings override
    std::optional<std::string> language;                // --lang TAG: the preferred language
};

// Reads one option at args[index] ("--data DIR" or "--data=DIR", likewise --storage, --config, --lang).
// Yields how many arguments it used: 0 when args[index] is none of these options, else 1 or 2. A missing or
// empty value is an Error.
Result<int> parseRuntimeOption(std::span<const std::string_view> args, std::size_t index,
                               RuntimeOptions& options);

// Where the texts of --help start, so that every option's line up.
inline constexpr std::size_t kHelpColumn = 24;
// One line of --help: "  " and the usage ("--data DIR"), then the text from kHelpColumn on.
std::string helpLine(std::string_view usage, std::string_view text);

// Lines for the program's --help.
std::string runtimeOptionsHelp();

// Where the app reads and writes at run time.
struct Places {
    std::filesystem::path installFolder;
    std::filesystem::path storageFolder;
};

// Reads an environment variable; empty when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

// The program's own file, as the system names it (/proc/self/exe); empty when it does not tell.
std::filesystem::path runningExecutable();

// The install folder: --data, else share/orvane beside the executable's folder (/usr/bin/orvane reads
// /usr/share/orvane; a build tree links its share/orvane to the source's data/), relative to the working
// folder when the executable is unknown.
// Private storage: --storage, else $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane.
Places placesFor(const RuntimeOptions& options, const EnvironmentLookup& environment = processEnvironment,
                 const std::filesystem::path& executable = runningExecutable());

} // namespace orvane
