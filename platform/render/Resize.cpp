/*
 * Scales a picture by painting it once through Cairo into a new buffer of the wanted size.
 */
#include "platform/render/Resize.h"

#include "platform/render/Painter.h"

#include <cairo.h>

namespace orvane {

PixelBuffer resizedPixels(const PixelBuffer& source, int width, int height) {
    PixelBuffer result(width, height);
    if (source.empty() || width <= 0 || height <= 0)
        return result;
    cairo_surface_t* target = surfaceFor(result);
    cairo_surface_t* picture = surfaceFor(source);
    cairo_t* cr = cairo_create(target);
    // Set before the source, which is fixed to the scale in force at that moment: 200 pixels to 50
    // gives 0.25.
    cairo_scale(cr, static_cast<double>(width) / source.width(),
                static_cast<double>(height) / source.height());
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding, the filter would blend transparency from outside the picture into its
    // edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    return result;
}

} // namespace orvane
