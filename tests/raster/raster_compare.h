// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways of drawing the same canvas calls, side by side: PainterCanvas on
// a QImage and RasterCanvas on the pixels of another, at a device pixel ratio
// and with a clip rectangle, and a count of the pixels where they differ.
#pragma once

#include "raster/raster_canvas.h"
#include "render/painter_canvas.h"
#include "render/painter_text.h"
#include "render/raster_frame.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <functional>

namespace zyk::test {

// Where two images of one size differ: how many pixels, and the first of them
// (row by row).
struct Difference
{
    qint64 count = 0;
    QPoint first;

    // The message of a failed comparison. These tests are also the probe of
    // the raster canvas's one assumption about Qt: that QPainter sets its
    // aliased pixels by Qt 6.4's rules, which the raster canvas follows.
    QString Describe() const
    {
        return QStringLiteral("%1 pixels differ from QPainter's, the first at (%2, %3). The "
                              "raster canvas follows Qt 6.4's aliased pixel rules (cosmetic "
                              "stroker, scan converter, midpoint ellipse); this is Qt %4: if it "
                              "is not 6.4, its rules may have changed, otherwise the raster "
                              "canvas is at fault")
            .arg(count)
            .arg(first.x())
            .arg(first.y())
            .arg(QString::fromLatin1(qVersion()));
    }
};

inline Difference Compare(const QImage &a, const QImage &b)
{
    Difference d;
    if (a.size() != b.size()) {
        d.count = -1;
        return d;
    }
    // Rows that hold the same words are passed over whole (nearly all of
    // them); a row that differs is counted pixel by pixel, its top bytes aside.
    const int width = a.width();
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const quint32 *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const quint32 *>(b.constScanLine(y));
        if (std::equal(ra, ra + width, rb))
            continue;
        for (int x = 0; x < width; ++x) {
            if (((ra[x] ^ rb[x]) & 0xFFFFFFu) == 0)
                continue;
            if (d.count++ == 0)
                d.first = QPoint(x, y);
        }
    }
    return d;
}

// The device clip of a frame, or of any picture drawn with one: a rectangle
// in logical pixels.
struct Setup
{
    QSize device; // the image, in device pixels
    double ratio = 1.0;
    QRectF clip; // logical; empty: none
};

inline QImage WhiteImage(const Setup &s)
{
    QImage image(s.device, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(s.ratio);
    return image;
}

// The calls drawn with QPainter.
inline QImage ThroughPainter(const Setup &s, const std::function<void(Canvas &)> &draw)
{
    QImage image = WhiteImage(s);
    QPainter painter(&image);
    if (!s.clip.isNull())
        painter.setClipRect(s.clip);
    PainterCanvas canvas(painter);
    draw(canvas);
    return image;
}

// The same calls drawn by the raster canvas; exact tells whether it took them
// all.
// masks: where the canvas may write (none: everywhere).
inline QImage ThroughRaster(const Setup &s, const std::function<void(Canvas &)> &draw,
                            bool *exact = nullptr, std::span<const raster::PixelRect> masks = {})
{
    QImage image = WhiteImage(s);
    raster::PixelBuffer pixels = PixelsOf(image);
    const QRectF logical =
        s.clip.isNull() ? QRectF(QPointF(0, 0), QSizeF(s.device) / s.ratio) : s.clip;
    const double scale = raster::PainterScale(s.ratio);
    raster::PixelRect clip{0, 0, s.device.width(), s.device.height()};
    if (!s.clip.isNull())
        clip =
            raster::DeviceClip(logical.x(), logical.y(), logical.width(), logical.height(), scale);
    PainterTextFrontEnd text(image, logical);
    {
        raster::RasterCanvas canvas(pixels, scale, clip, &text);
        if (!masks.empty())
            canvas.SetMasks(masks);
        draw(canvas);
        canvas.Flush();
        if (exact != nullptr)
            *exact = canvas.Exact();
    }
    return image;
}

} // namespace zyk::test
