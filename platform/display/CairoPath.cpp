/*
 * Replays stored path commands and stroke settings on a cairo context. setPath() starts afresh and
 * goes through appendPath() to appendCommand(), while the append functions extend whatever path
 * the context already holds.
 */
#include "platform/display/CairoPath.h"

namespace orvane {

void appendCommand(cairo_t* cr, const PathCommand& c) {
    switch (c.op) {
    case PathCommand::Op::Move:
        cairo_move_to(cr, c.x, c.y);
        break;
    case PathCommand::Op::Line:
        cairo_line_to(cr, c.x, c.y);
        break;
    case PathCommand::Op::Quad: {
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        // Cairo has only cubic curves, so each control point goes two thirds of the way from an
        // end to the quadratic's one. From (0,0) by (3,3) to (6,0) gives (2,2) and (4,2). The
        // start is cairo's current point, so an earlier command must have set it.
        cairo_curve_to(cr, x0 + 2.0 / 3.0 * (c.x1 - x0), y0 + 2.0 / 3.0 * (c.y1 - y0),
                       c.x + 2.0 / 3.0 * (c.x1 - c.x), c.y + 2.0 / 3.0 * (c.y1 - c.y), c.x, c.y);
        break;
    }
    case PathCommand::Op::Cubic:
        cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
        break;
    case PathCommand::Op::Close:
        cairo_close_path(cr);
        break;
    }
}

void appendPath(cairo_t* cr, const GraphicsPath& path) {
    for (const PathCommand& c : path.commands)
        appendCommand(cr, c);
}

void setPath(cairo_t* cr, const GraphicsPath& path) {
    cairo_new_path(cr);
    appendPath(cr, path);
    // The fill rule belongs to the context, not the path, so it is set each time lest an earlier
    // path's rule stay in force.
    cairo_set_fill_rule(cr, path.fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                               : CAIRO_FILL_RULE_WINDING);
}

void setStrokeStyle(cairo_t* cr, const StrokeStyle& stroke) {
    cairo_set_line_width(cr, stroke.thickness);
    cairo_set_line_cap(cr, stroke.cap == LineCap::Butt    ? CAIRO_LINE_CAP_BUTT
                           : stroke.cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
                                                          : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, stroke.join == LineJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                            : stroke.join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
                                                             : CAIRO_LINE_JOIN_BEVEL);
    cairo_set_miter_limit(cr, stroke.miterLimit);
}

} // namespace orvane
