// The input script of --script comes from the command line's file. Every accepted command must carry the
// numbers its kind needs, finite, and the line it came from.
#include "platform/backend/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Parses arbitrary bytes as a script and aborts when an accepted command breaks a rule. This table
// gives the exact count of numbers for each kind, which the entry point compares with what the
// parser delivered. A value outside the listed kinds aborts too.
std::size_t numbersOf(orvane::ScriptCommand::Kind kind) {
    using Kind = orvane::ScriptCommand::Kind;
    switch (kind) {
    case Kind::Wait:
    case Kind::Frames:
        return 1;
    case Kind::Tap:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        return 2;
    case Kind::Swipe:
        return 4;
    case Kind::Drag:
        return 5;
    case Kind::KeyBack:
    case Kind::Deactivate:
    case Kind::Activate:
    case Kind::Screenshot:
        return 0;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto commands = orvane::parseScript(text);
    // Refusing the input is a valid result; the checks below apply to accepted scripts.
    if (!commands)
        return 0;
    // Counts the text after the last newline as a line, so "a\nb" has 2 lines and empty text has
    // 1.
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int previousLine = 0;
    for (const auto& command : commands.value()) {
        if (command.numbers.size() != numbersOf(command.kind))
            std::abort();
        if (std::any_of(command.numbers.begin(), command.numbers.end(),
                        [](double n) { return !std::isfinite(n); }))
            std::abort();
        // Line numbers start at 1 and must strictly rise, so two commands can't share a line,
        // while gaps are allowed.
        if (command.line <= previousLine || command.line > lines)
            std::abort();
        if (command.kind == orvane::ScriptCommand::Kind::Screenshot && command.file.empty())
            std::abort();
        previousLine = command.line;
    }
    return 0;
}
