// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/ellipse.h"

#include <algorithm>
#include <cstdint>

namespace zyk::raster {

namespace {

struct Box
{
    int x, y, width, height;
};

struct Paint
{
    SpanWriter &out;
    Pixel pen;
    PixelRect penClip;
    Pixel brush;
    PixelRect brushClip;
};

// The runs of one step of the midpoint algorithm: length pixels at (x, y),
// relative to the middle of the box, mirrored into all four quarters, and the
// inside between them.
void Mirrored(int x, int y, int length, const Box &box, const Paint &paint)
{
    if (length == 0)
        return;
    const int midx = box.x + (box.width + 1) / 2;
    const int midy = box.y + (box.height + 1) / 2;
    x = x + midx;
    y = midy - y;

    // left and right runs of the upper row, then of the lower row
    const int leftX = midx + (midx - x) - (length - 1) - (box.width & 0x1);
    const int leftLen = std::min(length, x - leftX);
    const int upperY = y;
    const int lowerY = midy + (midy - y) - (box.height & 0x1);
    const bool twoRows = upperY < lowerY;

    if (leftX + leftLen < x) {
        // The inside starts on the left run's last pixel; the outline is set
        // after it.
        const int fillX = leftX + leftLen - 1;
        const int fillLen = std::max(0, x - fillX);
        SpanWriter &out = paint.out;
        out.SetPixel(paint.brush);
        out.SetClip(paint.brushClip);
        out.Span(upperY, fillX, fillX + fillLen);
        if (twoRows)
            out.Span(lowerY, fillX, fillX + fillLen);
    }
    SpanWriter &out = paint.out;
    out.SetPixel(paint.pen);
    out.SetClip(paint.penClip);
    out.Span(upperY, leftX, leftX + leftLen);
    out.Span(upperY, x, x + length);
    if (twoRows) {
        out.Span(lowerY, leftX, leftX + leftLen);
        out.Span(lowerY, x, x + length);
    }
}

} // namespace

void MidpointEllipse(int bx, int by, int width, int height, SpanWriter &out, Pixel pen,
                     const PixelRect &penClip, Pixel brush, const PixelRect &brushClip)
{
    const Box box{bx, by, width, height};
    const PixelRect clip = out.Clip();
    const Paint paint{out, pen, penClip, brush, brushClip};
    const double a = double(width) / 2;
    const double b = double(height) / 2;
    double d = b * b - (a * a * b) + 0.25 * a * a;

    int x = 0;
    int y = (height + 1) / 2;
    int startx = x;

    // Region 1: mainly horizontal steps.
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) { // east
            d += b * b * (2 * x + 3);
            ++x;
        } else { // south-east
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            Mirrored(startx, y, x - startx + 1, box, paint);
            startx = ++x;
            --y;
        }
    }
    Mirrored(startx, y, x - startx + 1, box, paint);

    // Region 2: mainly vertical steps.
    // (y - 1) squared in 32 bits, wrapping past 46341 as QPainter's does.
    const int ySquared = int(std::uint32_t(y - 1) * std::uint32_t(y - 1));
    d = b * b * (x + 0.5) * (x + 0.5) + a * a * (ySquared - b * b);
    const int miny = height & 0x1;
    while (y > miny) {
        if (d < 0) { // south-east
            d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
            ++x;
        } else { // south
            d += a * a * (-2 * y + 3);
        }
        --y;
        Mirrored(x, y, 1, box, paint);
    }
    out.SetClip(clip);
}

void EllipseCurves(double x, double y, double w, double h, Path &out)
{
    if (w == 0. && h == 0.)
        return;
    constexpr double Kappa = 0.5522847498;
    const double w2 = w / 2;
    const double w2k = w2 * Kappa;
    const double h2 = h / 2;
    const double h2k = h2 * Kappa;
    out.MoveTo({x + w, y + h2});
    out.CubicTo({x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h});
    out.CubicTo({x + w2 - w2k, y + h}, {x, y + h2 + h2k}, {x, y + h2});
    out.CubicTo({x, y + h2 - h2k}, {x + w2 - w2k, y}, {x + w2, y});
    out.CubicTo({x + w2 + w2k, y}, {x + w, y + h2 - h2k}, {x + w, y + h2});
}

} // namespace zyk::raster
