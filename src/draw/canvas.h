// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing seam: every frame is drawn through these few operations, so the
// same scene code paints the screen, PNG and SVG files, and the tests' recorder.
// Coordinates are integer pixels, x to the right, y downward. Rectangles and
// ellipses take bounding corners whose right and bottom edges are excluded; a
// line-to paints everything but its end point.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zyk {

// A colour value with red in the low byte and blue in the high byte.
using Color = std::uint32_t;

constexpr Color RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
constexpr std::uint8_t RedOf(Color c)
{
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Color c)
{
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color c)
{
    return std::uint8_t((c >> 16) & 0xFF);
}

namespace colors {
inline constexpr Color Black = RGB(0, 0, 0);
inline constexpr Color White = RGB(255, 255, 255);
inline constexpr Color Red = RGB(255, 0, 0);
inline constexpr Color Blue = RGB(0, 0, 255);
inline constexpr Color Navy = RGB(0, 0, 128);
inline constexpr Color Silver = RGB(192, 192, 192);
inline constexpr Color LightGrey = 15790320;   // (240, 240, 240): fixed circle, control column
inline constexpr Color LightYellow = 8454143;  // (255, 255, 128): rolling circle
inline constexpr Color PaperFine = 16777152;   // (192, 255, 255): 10-pixel paper lines
inline constexpr Color PaperCoarse = 16777088; // (128, 255, 255): 50-pixel paper lines
} // namespace colors

enum class PenStyle
{
    Solid,
    Dot,
};

struct FontSpec
{
    std::string Name;
    int PointSize = 10;
    Color Colour = colors::Black;
    bool Bold = false;
    bool Italic = false;
};

struct Point
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// A run of text as a canvas that draws no glyphs of its own hands it on: the
// top-left corner of its first line, the text (UTF-8) and the font with its
// colour. Whoever draws text for that canvas (QPainter on the desktop, the page
// in a browser) measures and draws it.
struct TextRun
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string Text;
    FontSpec Font;
};

class TextFrontEnd
{
public:
    virtual ~TextFrontEnd() = default;
    // The width of the text in the font, in pixels.
    virtual int Width(const FontSpec &font, std::string_view text) = 0;
    // Draws the run now, over what the canvas has drawn so far.
    virtual void Draw(const TextRun &run) = 0;
};

class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(Color c) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetBrushColor(Color c) = 0;
    virtual void SetFont(const FontSpec &font) = 0;

    // Filled with the brush and outlined with the pen; right and bottom excluded.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Closed from the last vertex back to the first; filled and outlined.
    virtual void Polygon(std::span<const Point> vertices) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;

    // UTF-8 text in the current font and its colour, the top-left corner of its
    // first line at (x, y); the background stays as it is.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // The width of the text in the current font, in pixels.
    virtual int TextWidth(std::string_view text) = 0;
};

// A canvas that draws nothing: for what a frame computes before it draws.
class NullCanvas final : public Canvas
{
public:
    void SetPenColor(Color) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(PenStyle) override {}
    void SetBrushColor(Color) override {}
    void SetFont(const FontSpec &) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(std::span<const Point>) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view) override { return 0; }
};

} // namespace zyk
