// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that keeps the calls made on it, in order, to play them onto other
// canvases later. A tick draws the moving parts into several rectangles of the
// frame and through a bounds recorder; recorded once, the gear outlines'
// sines and cosines and the arms' places are computed once a tick instead of
// once a rectangle.
#pragma once

#include "draw/canvas.h"

#include <string>
#include <vector>

namespace zyk {

class CanvasRecording final : public Canvas
{
public:
    // measure answers TextWidth while recording (text is measured by whoever
    // draws it); without one, text measures 0.
    explicit CanvasRecording(Canvas *measure = nullptr) : measure_(measure) {}

    // Forgets every call.
    void Clear();
    // Makes every kept call on canvas, in the order they were made.
    void Replay(Canvas &canvas) const;

    void SetPenColor(Color c) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(PenStyle style) override;
    void SetBrushColor(Color c) override;
    void SetFont(const FontSpec &font) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> vertices) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;

private:
    enum class Op : std::uint8_t
    {
        PenColor,
        PenWidth,
        PenStyle,
        BrushColor,
        Font,
        Rectangle,
        Ellipse,
        Polygon,
        MoveTo,
        LineTo,
        Text,
    };
    // The arguments of one call; a polygon's are the index of its first vertex
    // and their count, a font's or a text's the index of the kept one.
    struct Call
    {
        Op op;
        std::int32_t a = 0, b = 0, c = 0, d = 0;
    };

    Canvas *measure_;
    std::vector<Call> calls_;
    std::vector<Point> vertices_;
    std::vector<FontSpec> fonts_;
    std::vector<std::string> texts_;
};

} // namespace zyk
