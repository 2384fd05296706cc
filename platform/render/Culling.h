#pragma once

#include "platform/display/Graphics.h"

#include <cairo.h>
#include <optional>

namespace orvane {

// What of a drawing a repaint needs: the parts that can reach a changed area, and what a drawing
// added since it was last painted.

// How far a path's paint reaches beyond its geometry: half the stroke, more at miter joins and square caps.
double paintReach(const GraphicsPath& path);
// Adds what of a path can reach `within` (in the path's space) to cr's current path; pad is how far
// the path's paint reaches beyond its geometry (half a stroke, its joins and caps). Inside `within`
// the result paints as the whole path does.
void appendPathWithin(cairo_t* cr, const GraphicsPath& path, const Rect& within, double pad);
// When a drawing only grew since `mark` (new paths, or new segments of a path that is only stroked),
// the bounds of what was added, joins and caps included; otherwise nothing. Outside these bounds the
// drawing paints as it did.
std::optional<Rect> grownSince(const Graphics& graphics, const Graphics::Mark& mark);

} // namespace orvane
