/*
 * Turns script text into checked commands and plays them against a headless runtime, frame by
 * frame. parseScript() splits the text into lines, and parseScriptLine() checks each against one
 * table that also supplies the usage and help texts. ScriptDriver then queues input in the backend
 * and runs frames so that the app receives it. Parsing stops at the first bad line, so a caller
 * that parses the whole text first plays nothing of a faulty script.
 */
#include "platform/backend/headless/Script.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace orvane {

namespace {

// One row of the command table. The help text must keep at least two blanks between usage and
// description, and none doubled inside the usage, because error messages cut it at the first
// double blank.
struct Syntax {
    ScriptCommand::Kind kind;
    int numbers;       // how many numbers follow the name
    bool file = false; // a file name follows instead
    const char* help;
};

const std::map<std::string_view, Syntax>& syntaxes() {
    using K = ScriptCommand::Kind;
    // Built once, on the first call, and shared afterwards. The keys view string literals, so they
    // stay valid for the whole run.
    static const std::map<std::string_view, Syntax> table = {
        {"wait", {K::Wait, 1, false, "wait MS               run frames until MS milliseconds have passed"}},
        {"frames", {K::Frames, 1, false, "frames N              run N frames"}},
        {"tap", {K::Tap, 2, false, "tap X Y               press and release at (X, Y)"}},
        {"press", {K::Press, 2, false, "press X Y             the finger goes down at (X, Y)"}},
        {"move", {K::Move, 2, false, "move X Y              the finger moves to (X, Y)"}},
        {"release", {K::Release, 2, false, "release X Y           the finger goes up at (X, Y)"}},
        {"drag", {K::Drag, 5, false, "drag X1 Y1 X2 Y2 MS   press, move for MS milliseconds, release"}},
        {"swipe", {K::Swipe, 4, false, "swipe X Y DX DY       a quick stroke from (X, Y) by (DX, DY)"}},
        {"key", {K::KeyBack, 0, false, "key back              the Back key"}},
        {"deactivate", {K::Deactivate, 0, false, "deactivate            the app goes to the background"}},
        {"activate", {K::Activate, 0, false, "activate              the app comes back to the front"}},
        {"screenshot", {K::Screenshot, 0, true, "screenshot FILE       write the stage as PNG"}},
    };
    return table;
}

// The words are views into the text passed in, so they must not outlive it. parseScriptLine() also
// relies on this to find a word's offset. Carriage returns count as blanks, which lets files with
// CRLF line ends parse.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word must be used up, so "12px" is refused. from_chars also reads "inf" and "nan",
    // hence the test for a finite value. A leading plus sign is refused as well.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view trimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

Error lineError(int line, const std::string& why) {
    return makeError("script line " + std::to_string(line) + ": " + why);
}

} // namespace

// Blank lines and comments give an empty list rather than an error, and any other good line gives
// one command. A '#' starts a comment only at the beginning of a line: "tap 1 2 # x" fails for
// having too many words.
Result<std::vector<ScriptCommand>> parseScriptLine(std::string_view text, int lineNumber) {
    const auto parts = words(text);
    if (parts.empty() || parts.front().starts_with('#'))
        return std::vector<ScriptCommand>{};
    const auto found = syntaxes().find(parts.front());
    if (found == syntaxes().end())
        return lineError(lineNumber, "unknown command '" + std::string(parts.front()) + "'");
    const Syntax& syntax = found->second;
    ScriptCommand command;
    command.kind = syntax.kind;
    command.line = lineNumber;
    const std::size_t given = parts.size() - 1;
    // "tap X Y               press and release..." is cut to "tap X Y".
    const std::string usage = std::string(syntax.help).substr(0, std::string(syntax.help).find("  "));

    // The one command with a fixed word as its argument, so neither the number path nor the file
    // path fits it.
    if (syntax.kind == ScriptCommand::Kind::KeyBack) {
        if (given != 1 || parts[1] != "back")
            return lineError(lineNumber, "expected '" + usage + "'");
    } else if (syntax.file) {
        if (given < 1)
            return lineError(lineNumber, "expected '" + usage + "'");
        // The rest of the line is the name, blanks and all.
        const std::size_t nameStart = static_cast<std::size_t>(parts[1].data() - text.data());
        command.file = std::string(trimmedEnd(text.substr(nameStart)));
    } else {
        if (given != static_cast<std::size_t>(syntax.numbers))
            return lineError(lineNumber, "expected '" + usage + "'");
        for (std::size_t i = 1; i < parts.size(); ++i) {
            auto value = number(parts[i]);
            if (!value)
                return lineError(lineNumber, std::string("'").append(parts[i]).append("' is not a number"));
            command.numbers.push_back(*value);
        }
        const bool isCount = syntax.kind == ScriptCommand::Kind::Frames;
        const bool isDuration =
            syntax.kind == ScriptCommand::Kind::Wait || syntax.kind == ScriptCommand::Kind::Drag;
        // The count or duration is the last number in each command that has one: N, or MS in wait
        // and drag. Coordinates are not limited here.
        const double last = command.numbers.empty() ? 0 : command.numbers.back();
        if (isCount && (last < 0 || last != std::floor(last)))
            return lineError(lineNumber, "frames takes a whole number of 0 or more");
        // This limit, with the whole-number check above, lets run() cast the count to int without
        // loss.
        if (isCount && last > kMaxScriptFrames)
            return lineError(lineNumber, "at most " + std::to_string(kMaxScriptFrames) + " frames");
        if (isDuration && last < 0)
            return lineError(lineNumber, "a duration cannot be negative");
        // Compared in frames rather than milliseconds, at 60 frames a second: 1000 ms counts as 60
        // frames.
        if (isDuration && last * kFramesPerSecond / 1000.0 > kMaxScriptFrames)
            return lineError(lineNumber, "a duration of at most " +
                                             std::to_string(static_cast<long long>(kMaxScriptFrames) * 1000 /
                                                            kFramesPerSecond) +
                                             " ms (" + std::to_string(kMaxScriptFrames) + " frames)");
    }
    return std::vector<ScriptCommand>{std::move(command)};
}

Result<std::vector<ScriptCommand>> parseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    // The <= gives the text after the last newline its own pass, even when it is empty. That extra
    // line yields no commands, and an empty script yields an empty list.
    while (start <= text.size()) {
        // Without a further newline find() returns npos, which min() turns into the end of the
        // text; start then moves past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        auto parsed = parseScriptLine(text.substr(start, end - start), lineNumber);
        if (!parsed)
            return parsed.error();
        for (auto& command : parsed.value())
            commands.push_back(std::move(command));
        start = end + 1;
    }
    return commands;
}

// A command added to the table shows up here only if its name is also added to this list. A name
// that is not in the table makes at() throw.
std::string scriptHelp() {
    // In the order a reader meets them, not the table's alphabetical one.
    static constexpr std::string_view order[] = {"wait", "frames",     "tap",      "press",
                                                 "move", "release",    "drag",     "swipe",
                                                 "key",  "deactivate", "activate", "screenshot"};
    std::string text;
    for (std::string_view name : order)
        text += "  " + std::string(syntaxes().at(name).help) + "\n";
    return text;
}

void ScriptDriver::step() {
    m_runtime.runFrame();
    // The virtual clock moves on only here, as in Runtime::run.
    m_backend.endFrame();
}

// Stops early once the app has asked to quit. The input methods below run their frame through
// here, so after a quit they still queue their event but run no frame.
void ScriptDriver::frames(int count) {
    for (int i = 0; i < count && !quit(); ++i)
        step();
}

void ScriptDriver::wait(double ms) {
    if (ms <= 0)
        return;
    const double until = static_cast<double>(m_runtime.clock().now()) + ms;
    // Runs at least one frame for any positive time, however short. The end is checked only after
    // whole frames, so the wait can overshoot by part of a frame.
    do {
        step();
    } while (static_cast<double>(m_runtime.clock().now()) < until && !quit());
}

// Press and release are queued together and reach the app in the same frame, unlike press()
// followed by release(), which takes two.
void ScriptDriver::tap(double x, double y) {
    m_backend.tap(x, y);
    frames(1);
}

void ScriptDriver::press(double x, double y) {
    m_backend.press(x, y);
    frames(1);
}

void ScriptDriver::move(double x, double y) {
    m_backend.move(x, y);
    frames(1);
}

void ScriptDriver::release(double x, double y) {
    m_backend.release(x, y);
    frames(1);
}

void ScriptDriver::drag(double x1, double y1, double x2, double y2, double ms) {
    press(x1, y1);
    // 100 ms gives 6 moves, so the whole drag takes 8 frames with its press and release. 5 ms
    // rounds to 0 and is raised to 1, which also keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::lround(ms * kFramesPerSecond / 1000.0)));
    for (int i = 1; i <= steps && !quit(); ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on the end point before the
        // release there.
        const double t = static_cast<double>(i) / steps;
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    release(x2, y2);
}

// Always the same four steps, whatever the distance. "swipe 100 200 80 0" presses at x = 100,
// moves to 140 and 180, and releases at 180.
void ScriptDriver::swipe(double x, double y, double dx, double dy) {
    press(x, y);
    move(x + dx / 2, y + dy / 2);
    move(x + dx, y + dy);
    release(x + dx, y + dy);
}

void ScriptDriver::back() {
    m_backend.key(Key::Back);
    frames(1);
}

void ScriptDriver::deactivate() {
    m_backend.deactivate();
    frames(1);
}

void ScriptDriver::activate() {
    m_backend.activate();
    frames(1);
}

// Runs no frame, so the picture shows the stage as the previous command left it and the clock does
// not advance.
Result<void> ScriptDriver::screenshot(const std::filesystem::path& file) {
    return writePngFile(m_runtime.renderStage(), file);
}

bool ScriptDriver::quit() const {
    return m_runtime.application().quitRequested();
}

// Indexes the numbers without checking, relying on parseScriptLine() having enforced their count.
// A command built by hand must carry as many as its kind needs.
Result<void> ScriptDriver::run(const ScriptCommand& command) {
    using K = ScriptCommand::Kind;
    const auto& n = command.numbers;
    switch (command.kind) {
    case K::Wait:
        wait(n[0]);
        break;
    case K::Frames:
        frames(static_cast<int>(n[0]));
        break;
    case K::Tap:
        tap(n[0], n[1]);
        break;
    case K::Press:
        press(n[0], n[1]);
        break;
    case K::Move:
        move(n[0], n[1]);
        break;
    case K::Release:
        release(n[0], n[1]);
        break;
    case K::Drag:
        drag(n[0], n[1], n[2], n[3], n[4]);
        break;
    case K::Swipe:
        swipe(n[0], n[1], n[2], n[3]);
        break;
    case K::KeyBack:
        back();
        break;
    case K::Deactivate:
        deactivate();
        break;
    case K::Activate:
        activate();
        break;
    case K::Screenshot:
        // The only command that can fail while running; its error gets the script line that
        // parsing stored in the command.
        if (auto written = screenshot(command.file); !written)
            return lineError(command.line, written.error().message);
        break;
    }
    return {};
}

Result<void> ScriptDriver::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        // A quit ends the script early but still counts as success, so later commands, screenshots
        // included, are skipped without an error.
        if (quit())
            break;
        if (auto done = run(command); !done)
            return done;
    }
    return {};
}

} // namespace orvane
