#pragma once

#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <string>

namespace orvane {

enum class TextAlign : std::uint8_t { Left, Center, Right };

// Text laid out by Pango inside a box of its own space, wrapped at the box width, clipped to the box.
class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return m_text; }
    // UTF-8 text; any script Pango shapes (Latin, CJK, Thai...).
    void setText(std::string text);
    const std::string& font() const { return m_font; }
    // A fontconfig family name.
    void setFont(std::string family);
    double size() const { return m_size; }
    // Font size in pixels.
    void setSize(double pixels);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    std::uint32_t color() const { return m_color; }
    // 0xRRGGBB, or 0xAARRGGBB when the top byte is non-zero.
    void setColor(std::uint32_t color);
    TextAlign align() const { return m_align; }
    void setAlign(TextAlign align);
    bool wordWrap() const { return m_wrap; }
    void setWordWrap(bool wrap);
    // The layout box (x, y, width, height) in own space.
    const Rect& box() const { return m_box; }
    void setBox(const Rect& box);

    // Size of the laid-out text (may exceed the box).
    double textWidth() const;
    double textHeight() const;
    // Number of laid-out lines.
    int numLines() const;

    Rect contentBounds() const override { return m_box; }
    bool hitContent(Point local) const override { return m_box.contains(local); }

private:
    void measure() const;

    std::string m_text;
    std::string m_font = "Sans";
    double m_size = 12;
    bool m_bold = false;
    std::uint32_t m_color = 0;
    TextAlign m_align = TextAlign::Left;
    bool m_wrap = true;
    Rect m_box{0, 0, 100, 20};
    mutable bool m_measured = false;
    mutable double m_textWidth = 0, m_textHeight = 0;
    mutable int m_lines = 0;
};

} // namespace orvane
