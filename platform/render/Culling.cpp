#include "platform/render/Culling.h"

#include "platform/display/CairoPath.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The box of a segment's points and control points (the segment lies inside it), grown by pad.
Rect segmentHull(Point from, const PathCommand& c, double pad) {
    double l = std::min(from.x, c.x), t = std::min(from.y, c.y);
    double r = std::max(from.x, c.x), b = std::max(from.y, c.y);
    if (c.op == PathCommand::Op::Quad || c.op == PathCommand::Op::Cubic) {
        l = std::min(l, c.x1), t = std::min(t, c.y1), r = std::max(r, c.x1), b = std::max(b, c.y1);
    }
    if (c.op == PathCommand::Op::Cubic) {
        l = std::min(l, c.x2), t = std::min(t, c.y2), r = std::max(r, c.x2), b = std::max(b, c.y2);
    }
    return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

} // namespace

void appendPathWithin(cairo_t* cr, const GraphicsPath& path, const Rect& within, double pad) {
    const auto& commands = path.commands;
    // Open sub-paths of a path that is only stroked go segment by segment: a segment that cannot
    // reach `within` is left out and the next one starts afresh. Where it was left out lies outside
    // too (the pad covers joins and caps), so inside nothing changes.
    const bool bySegment = !path.fill;
    std::size_t i = 0;
    while (i < commands.size()) {
        // One sub-path: [i, end).
        std::size_t end = i + 1;
        while (end < commands.size() && commands[end].op != PathCommand::Op::Move)
            ++end;
        const bool closed = commands[end - 1].op == PathCommand::Op::Close;
        Point start{commands[i].x, commands[i].y}, pen = start;
        if (bySegment && !closed) {
            bool penPlaced = false;
            for (std::size_t k = i + 1; k < end; ++k) {
                const PathCommand& c = commands[k];
                if (overlaps(segmentHull(pen, c, pad), within)) {
                    if (!penPlaced)
                        cairo_move_to(cr, pen.x, pen.y);
                    appendCommand(cr, c);
                    penPlaced = true;
                } else {
                    penPlaced = false;
                }
                pen = {c.x, c.y};
            }
            if (end == i + 1 && overlaps(segmentHull(start, commands[i], pad), within))
                cairo_move_to(cr, start.x, start.y); // a lone point still draws its caps
        } else {
            // A sub-path that is filled or closed is kept or left out whole: a closed outline that
            // cannot reach `within` cannot surround any of it either.
            double l = start.x, t = start.y, r = start.x, b = start.y;
            for (std::size_t k = i + 1; k < end; ++k) {
                if (commands[k].op == PathCommand::Op::Close)
                    continue;
                const Rect h = segmentHull(pen, commands[k], 0);
                l = std::min(l, h.x), t = std::min(t, h.y), r = std::max(r, h.right()),
                b = std::max(b, h.bottom());
                pen = {commands[k].x, commands[k].y};
            }
            const Rect padded{l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
            if (overlaps(padded, within)) {
                for (std::size_t k = i; k < end; ++k)
                    appendCommand(cr, commands[k]);
            }
        }
        i = end;
    }
}

double paintReach(const GraphicsPath& path) {
    if (!path.stroke || path.stroke->thickness <= 0)
        return 0;
    const StrokeStyle& s = *path.stroke;
    double factor = s.cap == LineCap::Square ? std::sqrt(2.0) : 1.0;
    if (s.join == LineJoin::Miter)
        factor = std::max(factor, s.miterLimit);
    return s.thickness / 2 * factor;
}

std::optional<Rect> grownSince(const Graphics& graphics, const Graphics::Mark& mark) {
    const auto& paths = graphics.paths();
    if (mark.generation != graphics.mark().generation || paths.size() < mark.paths)
        return std::nullopt;
    double l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    auto add = [&](const Rect& box) {
        if (!any) {
            l = box.x, t = box.y, r = box.right(), b = box.bottom();
            any = true;
        } else {
            l = std::min(l, box.x), t = std::min(t, box.y), r = std::max(r, box.right()),
            b = std::max(b, box.bottom());
        }
    };
    if (mark.paths > 0) {
        const GraphicsPath& last = paths[mark.paths - 1];
        const auto& commands = last.commands;
        if (commands.size() < mark.commands)
            return std::nullopt;
        if (commands.size() > mark.commands) {
            // A fill changes as a whole; so does a stroke whose outline closes.
            if (last.fill || mark.commands == 0)
                return std::nullopt;
            const double reach = paintReach(last);
            Point pen{commands[mark.commands - 1].x, commands[mark.commands - 1].y};
            for (std::size_t k = mark.commands; k < commands.size(); ++k) {
                if (commands[k].op == PathCommand::Op::Close ||
                    commands[mark.commands - 1].op == PathCommand::Op::Close)
                    return std::nullopt;
                add(segmentHull(pen, commands[k], reach));
                pen = {commands[k].x, commands[k].y};
            }
        }
    }
    for (std::size_t p = mark.paths; p < paths.size(); ++p) {
        const GraphicsPath& path = paths[p];
        if (!path.hasExtent || !(path.fill || path.stroke))
            continue;
        // The stored bounds hold half the stroke; joins and caps may reach further.
        const double extra = path.stroke ? paintReach(path) - path.stroke->thickness / 2 : 0;
        add({path.bounds.x - extra, path.bounds.y - extra, path.bounds.width + 2 * extra,
             path.bounds.height + 2 * extra});
    }
    if (!any)
        return Rect{};
    return Rect{l, t, r - l, b - t};
}

} // namespace orvane
