// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/bounds_canvas.h"

#include <algorithm>
#include <cmath>

namespace zyk::raster {

namespace {

// Device pixels always added on every side: rounding of the mapped
// coordinates, and the pixel a one-pixel pen sets next to its path.
constexpr int Spare = 2;

int Cut(double v)
{
    return int(std::clamp(v, -1e9, 1e9));
}

} // namespace

void BoundsCanvas::SetPenColor(Color c)
{
    if (inner_)
        inner_->SetPenColor(c);
}

void BoundsCanvas::SetPenWidth(int width)
{
    if (width >= 0)
        penWidth_ = width;
    inRun_ = false;
    if (inner_)
        inner_->SetPenWidth(width);
}

void BoundsCanvas::SetPenStyle(PenStyle style)
{
    if (inner_)
        inner_->SetPenStyle(style);
}

void BoundsCanvas::SetBrushColor(Color c)
{
    if (inner_)
        inner_->SetBrushColor(c);
}

void BoundsCanvas::SetFont(const FontSpec &font)
{
    font_ = font;
    if (inner_)
        inner_->SetFont(font);
}

double BoundsCanvas::PenReach() const
{
    // A wide pen's outline reaches half its width beside a line, and a miter
    // corner (cut off at twice the width) reaches further: twice the width
    // holds both. A one-pixel pen stays within a pixel of its path.
    return 2.0 * std::max(penWidth_, 1);
}

PixelRect BoundsCanvas::Box(double x1, double y1, double x2, double y2, double room) const
{
    const double left = (std::min(x1, x2) - room) * scale_;
    const double top = (std::min(y1, y2) - room) * scale_;
    const double right = (std::max(x1, x2) + room) * scale_;
    const double bottom = (std::max(y1, y2) + room) * scale_;
    return PixelRect{Cut(std::floor(left)) - Spare, Cut(std::floor(top)) - Spare,
                     Cut(std::ceil(right)) + Spare + 1, Cut(std::ceil(bottom)) + Spare + 1};
}

void BoundsCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    inRun_ = false;
    Record(x1, y1, x2, y2, PenReach());
    if (inner_)
        inner_->Rectangle(x1, y1, x2, y2);
}

void BoundsCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    inRun_ = false;
    Record(x1, y1, x2, y2, PenReach());
    if (inner_)
        inner_->Ellipse(x1, y1, x2, y2);
}

void BoundsCanvas::Polygon(std::span<const Point> vertices)
{
    inRun_ = false;
    if (!vertices.empty()) {
        const Extent e = ExtentOf(vertices);
        Record(e.x1, e.y1, e.x2, e.y2, PenReach());
    }
    if (inner_)
        inner_->Polygon(vertices);
}

void BoundsCanvas::MoveTo(int x, int y)
{
    at_ = Point{x, y};
    inRun_ = false;
    if (inner_)
        inner_->MoveTo(x, y);
}

void BoundsCanvas::LineTo(int x, int y)
{
    // The whole run in one box: a run's corners join, so its pixels may
    // lie anywhere along it.
    const Point from = at_;
    at_ = Point{x, y};
    if (!inRun_) {
        Record(from.x, from.y, x, y, PenReach());
        inRun_ = true;
    } else {
        PixelRect &box = boxes_.back();
        const PixelRect add = Box(x, y, x, y, PenReach());
        box = PixelRect{std::min(box.left, add.left), std::min(box.top, add.top),
                        std::max(box.right, add.right), std::max(box.bottom, add.bottom)};
    }
    if (inner_)
        inner_->LineTo(x, y);
}

void BoundsCanvas::TextOut(int x, int y, std::string_view text)
{
    inRun_ = false;
    // Two font heights below the line's top hold its descenders.
    const double height = 2.0 * font_.PointSize * 96.0 / 72.0;
    Record(x, y, double(x) + TextWidth(text), y + height, 2.0);
    if (inner_)
        inner_->TextOut(x, y, text);
}

int BoundsCanvas::TextWidth(std::string_view text)
{
    if (inner_)
        return inner_->TextWidth(text);
    // No glyph is wider than twice the font's size: each byte of the text
    // counted as one.
    return int(text.size()) * int(std::ceil(2.0 * font_.PointSize * 96.0 / 72.0));
}

} // namespace zyk::raster
