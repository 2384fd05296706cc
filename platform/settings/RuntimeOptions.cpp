/*
 * Reads command-line options from one table and works out the folders the program uses.
 * parseRuntimeOption fills a RuntimeOptions one option at a time, and placesFor then combines it
 * with the environment and the executable's path. The help text comes from the same table, so
 * parsing and help stay in step. Folders are only named here, not created or checked.
 */
#include "platform/settings/RuntimeOptions.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace orvane {
namespace {

// One table row. Exactly one of path and text must be set: the parser tests path and otherwise
// writes through text without a check.
struct Option {
    std::string_view name;
    std::optional<std::filesystem::path> RuntimeOptions::*path;
    std::optional<std::string> RuntimeOptions::*text;
    std::string_view value; // the value's name in --help
    std::string_view help;
};

const Option kOptions[] = {
    {"--data", &RuntimeOptions::dataFolder, nullptr, "DIR",
     "the install folder (default: ../share/orvane from the program)"},
    {"--storage", &RuntimeOptions::storageFolder, nullptr, "DIR",
     "private storage (default: $XDG_DATA_HOME/orvane or ~/.local/share/orvane)"},
    {"--config", &RuntimeOptions::configFile, nullptr, "FILE", "JSON file overriding the built-in settings"},
    {"--lang", nullptr, &RuntimeOptions::language, "TAG",
     "preferred language, e.g. fr-FR (default: from the locale)"},
};

// An empty HOME counts as unset. Next comes the user's entry in the password database, and last
// the working folder.
std::filesystem::path homeFolder(const EnvironmentLookup& environment) {
    if (auto home = environment("HOME"); home && !home->empty()) {
        return *home;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

} // namespace

// The caller moves on by the returned count and may try its own options on 0. On an error options
// is left as it was; a repeated option overwrites the earlier value.
Result<int> parseRuntimeOption(std::span<const std::string_view> args, std::size_t index,
                               RuntimeOptions& options) {
    if (index >= args.size()) {
        return 0;
    }
    const std::string_view arg = args[index];
    for (const Option& option : kOptions) {
        std::string_view value;
        int used = 0;
        if (arg == option.name) {
            if (index + 1 >= args.size()) {
                return makeError(std::string(option.name) + " needs a value");
            }
            value = args[index + 1];
            used = 2;
        } else if (arg.starts_with(option.name) && arg.size() > option.name.size() &&
                   arg[option.name.size()] == '=') {
            // The '=' test right after the name keeps "--database" from matching "--data". For
            // "--data=/x" the '=' is at index 6 and the value starts at 7.
            value = arg.substr(option.name.size() + 1);
            used = 1;
        } else {
            continue;
        }
        // Catches both "--data=" and "--data" followed by an empty argument.
        if (value.empty()) {
            return makeError(std::string(option.name) + " needs a value");
        }
        if (option.path != nullptr) {
            options.*option.path = std::filesystem::path(value);
        } else {
            options.*option.text = std::string(value);
        }
        return used;
    }
    return 0;
}

// "--data DIR" makes 12 characters with its indent and is padded to 24. A usage too long for the
// column still gets two blanks before its text.
std::string helpLine(std::string_view usage, std::string_view text) {
    std::string line = "  " + std::string(usage);
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    return line + std::string(text) + "\n";
}

std::string runtimeOptionsHelp() {
    std::string help;
    for (const Option& option : kOptions) {
        help += helpLine(std::string(option.name) + " " + std::string(option.value), option.help);
    }
    return help;
}

// The value is copied because later changes to the environment may invalidate getenv's pointer. A
// variable set to nothing gives an empty string, not nullopt.
std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// The error_code overload reports failure without throwing.
std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

// The first parent_path drops the program's file name and the second its folder. Both leave an
// empty path empty, which makes the result relative.
Places placesFor(const RuntimeOptions& options, const EnvironmentLookup& environment,
                 const std::filesystem::path& executable) {
    Places places;
    places.installFolder = options.dataFolder ? *options.dataFolder
                                              : executable.parent_path().parent_path() / "share" / "orvane";
    if (options.storageFolder) {
        places.storageFolder = *options.storageFolder;
    } else if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
        places.storageFolder = std::filesystem::path(*xdg) / "orvane";
    } else {
        places.storageFolder = homeFolder(environment) / ".local/share/orvane";
    }
    return places;
}

} // namespace orvane
