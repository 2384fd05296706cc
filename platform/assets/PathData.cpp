/*
 * Converts SVG-style path text into a flat list of absolute move, line, cubic and close segments.
 * PathParser::run() takes one command letter at a time; runCommand() reads the arguments that
 * follow and emits segments, with quadratic curves and arcs rewritten as cubics. The current
 * point, the subpath start and the last control point carry over between commands, so the text has
 * to be read strictly in order. The first fault ends the parse with a message giving its offset,
 * and no segments are returned.
 */
#include "platform/assets/PathData.h"

#include "platform/display/Arc.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orvane::assets {
namespace {

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class PathParser {
public:
    explicit PathParser(std::string_view data) : m_data(data) {}

    // Meant for one call per parser, since the segments are moved out. Blank data gives an empty
    // list, not an error.
    Result<std::vector<PathSegment>> run() {
        skipWhitespace();
        if (atEnd())
            return std::move(m_segments);
        if (peek() != 'M' && peek() != 'm')
            return fail("path data must start with a move command");
        while (!atEnd()) {
            // The command before has taken every argument set it could, so whatever stands here
            // must be a command: in "Z 5" the 5 is refused as unknown.
            char command = m_data[m_pos++];
            if (!runCommand(command))
                return makeError(m_error);
            skipWhitespace();
        }
        return std::move(m_segments);
    }

private:
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek() const { return m_data[m_pos]; }

    void skipWhitespace() {
        while (!atEnd() && isWhitespace(peek()))
            ++m_pos;
    }
    void skipCommaWhitespace() {
        skipWhitespace();
        if (!atEnd() && peek() == ',') {
            ++m_pos;
            skipWhitespace();
        }
    }

    // True when another argument set follows, which repeats the last command.
    bool argumentFollows() {
        skipCommaWhitespace();
        if (atEnd())
            return false;
        char c = peek();
        // These characters can begin a number; anything else ends the command. In "L1 2 3 4 Z" the
        // 3 repeats the line and the Z stops it.
        return isDigit(c) || c == '-' || c == '+' || c == '.';
    }

    // Stores the message as well as returning it, because the bool readers can pass back just
    // false; run() then makes its error from m_error.
    Error fail(std::string what) {
        m_error = "path data: " + what + " at offset " + std::to_string(m_pos);
        return makeError(m_error);
    }
    bool failed(std::string what) {
        fail(std::move(what));
        return false;
    }

    // Moves past the number only on success, so an error names where it starts. Separators are
    // optional where the text is clear: "10-5" gives 10 and -5, "1.5.5" gives 1.5 and .5.
    bool number(double& out) {
        skipCommaWhitespace();
        size_t start = m_pos;
        size_t i = m_pos;
        if (i < m_data.size() && (m_data[i] == '+' || m_data[i] == '-'))
            ++i;
        size_t digits = 0;
        while (i < m_data.size() && isDigit(m_data[i]))
            ++i, ++digits;
        if (i < m_data.size() && m_data[i] == '.') {
            ++i;
            while (i < m_data.size() && isDigit(m_data[i]))
                ++i, ++digits;
        }
        if (digits == 0)
            return failed("expected a number");
        // The exponent counts only when digits follow it, so "1e" is a number and a stray letter.
        if (i < m_data.size() && (m_data[i] == 'e' || m_data[i] == 'E')) {
            size_t j = i + 1;
            if (j < m_data.size() && (m_data[j] == '+' || m_data[j] == '-'))
                ++j;
            if (j < m_data.size() && isDigit(m_data[j])) {
                while (j < m_data.size() && isDigit(m_data[j]))
                    ++j;
                i = j;
            }
        }
        // from_chars() accepts a leading minus but not a plus.
        size_t from = start;
        if (m_data[from] == '+')
            ++from;
        double value = 0;
        auto [end, ec] = std::from_chars(m_data.data() + from, m_data.data() + i, value);
        if (ec == std::errc::result_out_of_range) {
            // Underflow is harmless; overflow is caught by the range check below.
            value = std::strtod(std::string(m_data.substr(from, i - from)).c_str(), nullptr);
        } else if (ec != std::errc() || end != m_data.data() + i) {
            return failed("malformed number");
        }
        if (!std::isfinite(value) || std::abs(value) > kMaxPathCoordinate)
            return failed("number out of range");
        m_pos = i;
        out = value;
        return true;
    }

    // Takes a single character, so flags may run into what follows: in "A5 5 0 0110 0" large is 0,
    // sweep is 1 and the end point is 10, 0.
    bool flag(bool& out) {
        skipCommaWhitespace();
        if (atEnd() || (peek() != '0' && peek() != '1'))
            return failed("expected an arc flag (0 or 1)");
        out = peek() == '1';
        ++m_pos;
        return true;
    }

    // m_current moves when a segment is emitted, so all points of one relative curve are measured
    // from its start. The sum needs its own check because two numbers in range can add up to one
    // beyond it.
    bool point(bool relative, PathPoint& out) {
        double x = 0, y = 0;
        if (!number(x) || !number(y))
            return false;
        out = relative ? PathPoint{m_current.x + x, m_current.y + y} : PathPoint{x, y};
        return checkRange(out);
    }

    bool checkRange(PathPoint p) {
        if (std::abs(p.x) > kMaxPathCoordinate || std::abs(p.y) > kMaxPathCoordinate)
            return failed("coordinate out of range");
        return true;
    }

    // A drawing command straight after a close starts a new subpath at the closed one's start.
    void ensureSubpath() {
        // "M0 0 L10 0 Z L5 5" gives move, line, close, then a move to 0, 0 added here, then the
        // line to 5, 5.
        if (m_needsMove) {
            m_segments.push_back({PathSegment::Kind::Move, {}, {}, m_current});
            m_needsMove = false;
        }
    }

    void lineTo(PathPoint to) {
        ensureSubpath();
        m_segments.push_back({PathSegment::Kind::Line, {}, {}, to});
        m_current = to;
    }

    void cubicTo(PathPoint c1, PathPoint c2, PathPoint to) {
        ensureSubpath();
        m_segments.push_back({PathSegment::Kind::Cubic, c1, c2, to});
        m_current = to;
    }

    bool runCommand(char command) {
        bool relative = command >= 'a' && command <= 'z';
        char upper = relative ? static_cast<char>(command - 'a' + 'A') : command;
        // Saved before m_lastCommand is overwritten: S and T must know whether a curve of their
        // own family came before.
        char previous = m_lastCommand;
        m_lastCommand = upper;
        switch (upper) {
        case 'Z':
            m_segments.push_back({PathSegment::Kind::Close, {}, {}, m_subpathStart});
            m_current = m_subpathStart;
            // The move stays pending rather than being emitted, so a following M takes its place
            // and a final close leaves no stray move behind.
            m_needsMove = true;
            return true;
        case 'M': {
            PathPoint to;
            if (!point(relative, to))
                return false;
            m_segments.push_back({PathSegment::Kind::Move, {}, {}, to});
            m_current = m_subpathStart = to;
            m_needsMove = false;
            // Further pairs after a move are lines.
            while (argumentFollows()) {
                if (!point(relative, to))
                    return false;
                lineTo(to);
            }
            m_lastCommand = 'L';
            return true;
        }
        case 'L':
            // The first argument set is required and later ones are optional, so the test comes
            // last.
            do {
                PathPoint to;
                if (!point(relative, to))
                    return false;
                lineTo(to);
            } while (argumentFollows());
            return true;
        case 'H':
        case 'V':
            do {
                double v = 0;
                if (!number(v))
                    return false;
                // Starting from the current point keeps the other coordinate: from 3, 4, "h5" goes
                // to 8, 4 and "V5" to 3, 5.
                PathPoint to = m_current;
                (upper == 'H' ? to.x : to.y) = relative ? (upper == 'H' ? m_current.x : m_current.y) + v : v;
                if (!checkRange(to))
                    return false;
                lineTo(to);
            } while (argumentFollows());
            return true;
        case 'C':
            do {
                PathPoint c1, c2, to;
                if (!point(relative, c1) || !point(relative, c2) || !point(relative, to))
                    return false;
                cubicTo(c1, c2, to);
                m_lastControl = c2;
            } while (argumentFollows());
            return true;
        case 'S':
            do {
                // m_lastControl may also hold a quadratic's control point, so the letter decides
                // whether it can be reflected; otherwise the curve starts from the current point.
                PathPoint c1 = (previous == 'C' || previous == 'S') ? reflect(m_lastControl) : m_current;
                PathPoint c2, to;
                if (!point(relative, c2) || !point(relative, to))
                    return false;
                cubicTo(c1, c2, to);
                m_lastControl = c2;
                // Lets the next set of this S reflect the one just drawn, even when the first had
                // nothing to reflect.
                previous = 'S';
            } while (argumentFollows());
            return true;
        case 'Q':
            do {
                PathPoint control, to;
                if (!point(relative, control) || !point(relative, to))
                    return false;
                quadTo(control, to);
            } while (argumentFollows());
            return true;
        case 'T':
            do {
                PathPoint control = (previous == 'Q' || previous == 'T') ? reflect(m_lastControl) : m_current;
                PathPoint to;
                if (!point(relative, to))
                    return false;
                // With both sources in range, a reflected point can still reach three times the
                // limit.
                if (!checkRange(control))
                    return false;
                quadTo(control, to);
                previous = 'T';
            } while (argumentFollows());
            return true;
        case 'A':
            do {
                double rx = 0, ry = 0, angle = 0;
                bool large = false, sweep = false;
                PathPoint to;
                if (!number(rx) || !number(ry) || !number(angle) || !flag(large) || !flag(sweep) ||
                    !point(relative, to))
                    return false;
                arcTo(rx, ry, angle, large, sweep, to);
            } while (argumentFollows());
            return true;
        default:
            // Steps back so that the reported offset is that of the command itself.
            --m_pos;
            return failed(std::string("unknown command '") + command + "'");
        }
    }

    // Mirrors the control point through the current point: at 10, 0 a control of 8, 3 becomes 12,
    // -3.
    PathPoint reflect(PathPoint control) const {
        return {2 * m_current.x - control.x, 2 * m_current.y - control.y};
    }

    // Each cubic control lies two thirds of the way from an end point to the quadratic control:
    // from 0, 0 by 3, 3 to 6, 0 gives 2, 2 and 4, 2.
    void quadTo(PathPoint control, PathPoint to) {
        PathPoint from = m_current;
        PathPoint c1{from.x + 2.0 / 3.0 * (control.x - from.x), from.y + 2.0 / 3.0 * (control.y - from.y)};
        PathPoint c2{to.x + 2.0 / 3.0 * (control.x - to.x), to.y + 2.0 / 3.0 * (control.y - to.y)};
        cubicTo(c1, c2, to);
        // The quadratic's own control is kept, not c2, because T reflects this one.
        m_lastControl = control;
    }

    void arcTo(double rx, double ry, double angleDegrees, bool large, bool sweep, PathPoint to) {
        auto pieces =
            arcToCubics({m_current.x, m_current.y}, rx, ry, angleDegrees, large, sweep, {to.x, to.y});
        // Without pieces from arcToCubics() the arc becomes a straight line, so the path still
        // reaches its end point.
        if (!pieces) {
            lineTo(to);
            return;
        }
        for (const CubicPiece& piece : *pieces)
            cubicTo({piece.c1.x, piece.c1.y}, {piece.c2.x, piece.c2.y}, {piece.to.x, piece.to.y});
    }

    std::string_view m_data;
    size_t m_pos = 0;
    std::vector<PathSegment> m_segments;
    std::string m_error;
    // Absolute, after relative commands too.
    PathPoint m_current;
    PathPoint m_subpathStart;
    PathPoint m_lastControl;
    char m_lastCommand = 0;
    bool m_needsMove = false;
};

} // namespace

// The parser views data without copying it, so the text must stay alive during the call; the
// returned segments do not refer to it.
Result<std::vector<PathSegment>> parsePathData(std::string_view data) {
    return PathParser(data).run();
}

} // namespace orvane::assets
