#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class HeadlessBackend;
class Runtime;

// One command of an input script: a line such as "tap 640 360" or "drag 100 400 600 400 500".
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Swipe,
        KeyBack,
        Deactivate,
        Activate,
        Screenshot
    };
    Kind kind = Kind::Frames;
    std::vector<double> numbers; // the command's numbers, in the order written
    std::string file;            // screenshot: the PNG to write
    int line = 0;                // 1-based line number in the script
};

// The most frames one command may run ("frames N", and the frames of "wait MS" and "drag ... MS").
inline constexpr int kMaxScriptFrames = 1'000'000'000;

// Reads one line. Blank lines and lines starting with '#' give no command (an empty list). An unknown
// command, a wrong number of arguments, a bad number or one past kMaxScriptFrames is an Error that names
// the line number. A screenshot's file name is the rest of the line, so it may hold blanks.
Result<std::vector<ScriptCommand>> parseScriptLine(std::string_view text, int lineNumber);
// Reads a whole script; the first bad line is the Error.
Result<std::vector<ScriptCommand>> parseScript(std::string_view text);

// The commands, one a line, for --help.
std::string scriptHelp();

// Drives a runtime on the headless backend: steps frames and virtual time, and sends input. Every input
// call queues its events and runs one frame, so they have been delivered when it returns.
class ScriptDriver {
public:
    ScriptDriver(Runtime& runtime, HeadlessBackend& backend) : m_runtime(runtime), m_backend(backend) {}

    // Runs `count` frames.
    void frames(int count);
    // Runs frames until `ms` milliseconds of virtual time have passed (at least one frame for ms > 0).
    void wait(double ms);
    void tap(double x, double y);
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press at the start, moves along a straight line for `ms` (one per frame), release at the end.
    void drag(double x1, double y1, double x2, double y2, double ms);
    // A quick stroke from (x, y) by (dx, dy) in three frames: a swipe when it is at least 60 pixels long.
    void swipe(double x, double y, double dx, double dy);
    // The Back key pressed and released.
    void back();
    void deactivate();
    void activate();
    // Paints the stage and writes it as PNG.
    Result<void> screenshot(const std::filesystem::path& file);

    // Runs one command. An Error (a screenshot that cannot be written) names the command's line.
    Result<void> run(const ScriptCommand& command);
    // Runs commands in order, stopping at the first Error, or quietly when the app has quit.
    Result<void> run(const std::vector<ScriptCommand>& commands);

    // Whether the app asked to quit (the remaining commands of a script are then skipped).
    bool quit() const;

private:
    // One frame of the runtime, then one tick of the virtual clock.
    void step();

    Runtime& m_runtime;
    HeadlessBackend& m_backend;
};

} // namespace orvane
