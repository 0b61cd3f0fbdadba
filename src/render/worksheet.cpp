// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/worksheet.h"

#include "render/frame_file.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace zyk {

QString PaintWorksheet(QPagedPaintDevice &device, const FrameSettings &settings)
{
    // Both sizes are divisors in the scale below.
    if (settings.Width <= 0 || settings.Height <= 0)
        return QStringLiteral("Es gibt kein Bild zum Drucken.");
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Der Druck konnte nicht beginnen.");

    QStringList lines;
    for (const std::string &line : DescribeSettings(settings))
        lines << QString::fromStdString(line);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    // One line more than the texts, for the blank line between the picture and the first of them.
    const double textHeight = (lines.size() + 1) * lineHeight;

    // The page's width, unless a landscape page leaves too little room for the
    // text beneath.
    const double pageWidth = device.width();
    const double pageHeight = device.height();
    // The smaller scale wins. An 800 x 600 picture with 1000 units of text gets min(5, 8.3) = 5 on
    // a page of 4000 x 6000, and min(7.5, 5) = 5 on one of 6000 x 4000. The floor of 1.0 keeps the
    // scale positive when the text alone is taller than the page.
    const double scale = std::min(pageWidth / settings.Width,
                                  std::max(1.0, pageHeight - textHeight) / settings.Height);
    const QRectF frameRect(0, 0, settings.Width * scale, settings.Height * scale);

    painter.save();
    painter.scale(scale, scale);
    // The clear of the frame outlines one pixel beyond its edges: keep that off
    // the page.
    painter.setClipRect(QRect(0, 0, settings.Width, settings.Height));
    DrawPicture(painter, settings);
    painter.restore();

    // A pen of width 0 is cosmetic: one device pixel wide at any resolution.
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frameRect);
    painter.setPen(Qt::black);
    // Starts a line below the picture, the blank line counted in textHeight.
    double y = frameRect.bottom() + lineHeight;
    for (const QString &line : lines) {
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += lineHeight;
    }
    if (!painter.end())
        return QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
    return {};
}

QByteArray WorksheetPdf(const FrameSettings &settings, const QPageLayout &layout, int resolution,
                        QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Lives only in this block, so it has finished with the buffer before the bytes are read.
        QPdfWriter writer(&buffer);
        // Layout and resolution come before painting, since together they fix the page's size in
        // device units, from which PaintWorksheet works out its scale.
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setTitle(QStringLiteral("Epi- und Hypozykloide"));
        writer.setCreator(QStringLiteral("zykloide"));
        const QString problem = PaintWorksheet(writer, settings);
        if (!problem.isEmpty()) {
            if (error)
                *error = problem;
            return {};
        }
    }
    return buffer.data();
}

} // namespace zyk
