// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_text.h"

#include "render/painter_canvas.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace zyk {

void SetPainterFont(QPainter &painter, const FontSpec &wanted)
{
    QFont font(QString::fromStdString(wanted.Name));
    // Points at 96 pixels per inch, as in the window definition, so that text
    // keeps its size relative to the scene on every device: the screen, SVG and
    // a printer page onto which the frame is scaled.
    font.setPixelSize(std::max(1, int(std::lround(wanted.PointSize * 96.0 / 72.0))));
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    // The raster engine smooths text whatever the painter's hint says; the
    // font follows it, so that a picture of few exact colours can be had.
    if (!painter.testRenderHint(QPainter::TextAntialiasing))
        font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
}

int PainterTextWidth(const QPainter &painter, std::string_view text)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void DrawPainterText(QPainter &painter, int x, int y, std::string_view text, const QColor &colour)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    painter.setPen(colour);
    painter.drawText(QPoint(x, y + metrics.ascent()),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
}

QPainter &PainterTextFrontEnd::Painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setClipRect(clip_);
    }
    return *painter_;
}

int PainterTextFrontEnd::Width(const FontSpec &font, std::string_view text)
{
    QPainter &painter = Painter();
    SetPainterFont(painter, font);
    return PainterTextWidth(painter, text);
}

void PainterTextFrontEnd::Draw(const TextRun &run)
{
    QPainter &painter = Painter();
    SetPainterFont(painter, run.Font);
    DrawPainterText(painter, run.x, run.y, run.Text, ToQColor(run.Font.Colour));
}

} // namespace zyk
