// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on QPainter: aliased, with the pixel rules of a classic canvas
// (line-to leaves out its end point; bounding boxes exclude their right and
// bottom edge). Works on any paint device: a QImage for the screen and PNG, a
// QSvgGenerator for SVG.
#pragma once

#include "draw/canvas.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>

class QPainter;

namespace zyk {

class PainterCanvas final : public Canvas
{
public:
    explicit PainterCanvas(QPainter &painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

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

    // Draws the line-tos collected so far.
    void Flush();

private:
    void ApplyPen();

    QPainter &m_painter;
    QPen m_pen;
    QBrush m_brush;
    QColor m_fontColor = Qt::black;
    // Consecutive line-tos are drawn as one flat-capped polyline: it paints its
    // corners and leaves out only its last point, like a run of line-tos.
    QPolygon m_path;
};

QColor ToQColor(Color c);

} // namespace zyk
