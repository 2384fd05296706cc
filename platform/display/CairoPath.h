#pragma once

#include "platform/display/Graphics.h"

#include <cairo.h>

namespace orvane {

// Adds one command to cr's current path.
void appendCommand(cairo_t* cr, const PathCommand& command);
// Adds a path's commands to cr's current path.
void appendPath(cairo_t* cr, const GraphicsPath& path);
// Adds a path's commands to cr's current path (replacing it) and sets its fill rule.
void setPath(cairo_t* cr, const GraphicsPath& path);
// Sets cr's line width, caps, joins and miter limit from a stroke style.
void setStrokeStyle(cairo_t* cr, const StrokeStyle& stroke);

} // namespace orvane
