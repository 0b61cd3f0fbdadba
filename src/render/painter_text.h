// SPDX-License-Identifier: GPL-3.0-or-later
// Text through QPainter, shared by the painter canvas and by the front end that
// draws the text runs a raster canvas hands on: both build the font, measure
// and place a run the same way, so a frame's text is the same pixels on either.
#pragma once

#include "draw/canvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <memory>
#include <string_view>

namespace zyk {

// Sets the painter's font to the one described: points at 96 pixels per inch.
void SetPainterFont(QPainter &painter, const FontSpec &font);
// The width of the text in the painter's font, in pixels.
int PainterTextWidth(const QPainter &painter, std::string_view text);
// The text in the painter's font and the colour, the top-left corner of its
// first line at (x, y). Leaves the painter's pen at the colour.
void DrawPainterText(QPainter &painter, int x, int y, std::string_view text, const QColor &colour);

// Draws text runs onto an image with QPainter, with the image's device pixel
// ratio and the given clip (in the image's logical pixels). The painter is
// opened on the first run, so a frame without text costs none.
class PainterTextFrontEnd final : public TextFrontEnd
{
public:
    PainterTextFrontEnd(QImage &image, const QRectF &clip) : image_(image), clip_(clip) {}

    int Width(const FontSpec &font, std::string_view text) override;
    void Draw(const TextRun &run) override;

private:
    QPainter &Painter();

    QImage &image_;
    QRectF clip_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace zyk
