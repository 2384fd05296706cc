#pragma once

#include "platform/display/TextField.h"

#include <pango/pangocairo.h>

namespace orvane {

// A Pango layout of a text field for drawing or measuring on cr; the caller unrefs it.
PangoLayout* createTextLayout(cairo_t* cr, const TextField& field);

} // namespace orvane
