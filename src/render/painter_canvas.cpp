// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zyk {

QColor ToQColor(Color c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

PainterCanvas::PainterCanvas(QPainter &painter)
    : m_painter(painter), m_pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin),
      m_brush(Qt::white, Qt::SolidPattern)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    ApplyPen();
    m_painter.setBrush(m_brush);
}

PainterCanvas::~PainterCanvas()
{
    Flush();
}

void PainterCanvas::ApplyPen()
{
    m_painter.setPen(m_pen);
}

void PainterCanvas::Flush()
{
    if (m_path.size() >= 2)
        m_painter.drawPolyline(m_path);
    if (!m_path.isEmpty()) { // the current position stays where the path ended
        const QPoint last = m_path.last();
        m_path.clear();
        m_path.append(last);
    }
}

void PainterCanvas::SetPenColor(Color c)
{
    Flush();
    m_pen.setColor(ToQColor(c));
    ApplyPen();
}

void PainterCanvas::SetPenWidth(int width)
{
    Flush();
    m_pen.setWidth(width);
    ApplyPen();
}

void PainterCanvas::SetPenStyle(PenStyle style)
{
    Flush();
    m_pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    ApplyPen();
}

void PainterCanvas::SetBrushColor(Color c)
{
    Flush();
    m_brush.setColor(ToQColor(c));
    m_painter.setBrush(m_brush);
}

void PainterCanvas::SetFont(const FontSpec &wanted)
{
    Flush();
    QFont font(QString::fromStdString(wanted.Name));
    // Points at 96 pixels per inch, as in the window definition, so that text
    // keeps its size relative to the scene on every device: the screen, SVG and
    // a printer page onto which the frame is scaled.
    font.setPixelSize(std::max(1, int(std::lround(wanted.PointSize * 96.0 / 72.0))));
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    // The raster engine smooths text whatever the painter's hint says; the
    // font follows it, so that a picture of few exact colours can be had.
    if (!m_painter.testRenderHint(QPainter::TextAntialiasing))
        font.setStyleStrategy(QFont::NoAntialias);
    m_painter.setFont(font);
    m_fontColor = ToQColor(wanted.Colour);
}

// An outlined shape drawn with QPainter covers one pixel more than its size, so
// corners (x1, y1) ... (x2, y2) with the far edges excluded become a size of
// x2 - x1 - 1 by y2 - y1 - 1.
void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Flush();
    m_painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Flush();
    m_painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void PainterCanvas::Polygon(std::span<const Point> vertices)
{
    Flush();
    QPolygon polygon;
    polygon.reserve(qsizetype(vertices.size()));
    for (const Point &p : vertices)
        polygon.append(QPoint(p.x, p.y));
    m_painter.drawPolygon(polygon);
}

void PainterCanvas::MoveTo(int x, int y)
{
    Flush();
    m_path.clear();
    m_path.append(QPoint(x, y));
}

void PainterCanvas::LineTo(int x, int y)
{
    if (m_path.isEmpty()) // a fresh canvas starts at the origin
        m_path.append(QPoint(0, 0));
    m_path.append(QPoint(x, y));
}

} // namespace zyk

namespace zyk {

void PainterCanvas::TextOut(int x, int y, std::string_view text)
{
    Flush();
    const QFontMetrics metrics(m_painter.font(), m_painter.device());
    m_painter.setPen(m_fontColor);
    m_painter.drawText(QPoint(x, y + metrics.ascent()),
                       QString::fromUtf8(text.data(), qsizetype(text.size())));
    ApplyPen();
}

int PainterCanvas::TextWidth(std::string_view text)
{
    const QFontMetrics metrics(m_painter.font(), m_painter.device());
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace zyk
