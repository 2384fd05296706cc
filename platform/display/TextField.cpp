/*
 * Holds a text field's properties and measures the text through Pango on demand. Setters ignore an
 * unchanged value; those that affect layout also clear m_measured, so the next size or line query
 * lays the text out again. Measuring goes through createTextLayout, which takes a cairo context so
 * that drawing can use the same layout rules.
 */
#include "platform/display/TextField.h"

#include "platform/display/TextLayout.h"

#include <cmath>

namespace orvane {

PangoLayout* createTextLayout(cairo_t* cr, const TextField& field) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, field.font().c_str());
    // Pango counts in 1/PANGO_SCALE units, so 12 pixels become 12288; sizes below 1 are raised to
    // 1 here, while size() still returns the stored value.
    pango_font_description_set_absolute_size(font, std::max(1.0, field.size()) * PANGO_SCALE);
    pango_font_description_set_weight(font, field.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description.
    pango_font_description_free(font);
    if (field.wordWrap()) {
        // Pango takes a negative width as no wrapping, hence the floor of 0.
        pango_layout_set_width(layout, static_cast<int>(std::max(0.0, field.box().width) * PANGO_SCALE));
        // Words first; a word longer than the line breaks between characters (and Thai, which has no
        // spaces, breaks at the dictionary's word boundaries).
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout, -1);
    }
    pango_layout_set_alignment(layout, field.align() == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : field.align() == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_LEFT);
    // The length is in bytes, not characters.
    pango_layout_set_text(layout, field.text().c_str(), static_cast<int>(field.text().size()));
    return layout;
}

TextField::TextField() = default;

void TextField::setText(std::string text) {
    if (m_text == text)
        return;
    m_text = std::move(text);
    m_measured = false;
    markChanged();
}

void TextField::setFont(std::string family) {
    if (m_font == family)
        return;
    m_font = std::move(family);
    m_measured = false;
    markChanged();
}

void TextField::setSize(double pixels) {
    // NaN differs from every value, so the equality test alone would let it through.
    if (m_size == pixels || !std::isfinite(pixels))
        return;
    m_size = pixels;
    m_measured = false;
    markChanged();
}

void TextField::setBold(bool bold) {
    if (m_bold == bold)
        return;
    m_bold = bold;
    m_measured = false;
    markChanged();
}

void TextField::setColor(std::uint32_t color) {
    if (m_color == color)
        return;
    m_color = color;
    // Colour does not affect the layout, so the measurements stay valid.
    markChanged();
}

void TextField::setAlign(TextAlign align) {
    if (m_align == align)
        return;
    m_align = align;
    m_measured = false;
    markChanged();
}

void TextField::setWordWrap(bool wrap) {
    if (m_wrap == wrap)
        return;
    m_wrap = wrap;
    m_measured = false;
    markChanged();
}

void TextField::setBox(const Rect& box) {
    if (m_box == box)
        return;
    m_box = box;
    m_measured = false;
    markChanged();
}

void TextField::measure() const {
    if (m_measured)
        return;
    // Pango needs a cairo context even to measure; this 1x1 one is created once and shared by all
    // fields for the life of the process.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = createTextLayout(cr, *this);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    m_textWidth = w;
    m_textHeight = h;
    // Pango reports one line even for empty text, so that case is set to 0 by hand.
    m_lines = m_text.empty() ? 0 : pango_layout_get_line_count(layout);
    g_object_unref(layout);
    m_measured = true;
}

double TextField::textWidth() const {
    measure();
    return m_textWidth;
}

double TextField::textHeight() const {
    measure();
    return m_textHeight;
}

int TextField::numLines() const {
    measure();
    return m_lines;
}

} // namespace orvane
