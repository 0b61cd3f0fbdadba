// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/raster_canvas.h"

#include "raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zyk::raster {

namespace {

bool FitsInt(std::int64_t v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool WithinLimit(double v)
{
    return v >= -CoordinateLimit && v <= CoordinateLimit;
}

// A polygon of four (or five, closed) vertices that is an axis-parallel
// rectangle listed clockwise from its top-left corner.
bool IsRectangle(std::span<const Point> p)
{
    if (p.size() == 5 && !(p[0] == p[4]))
        return false;
    if (p.size() != 4 && p.size() != 5)
        return false;
    return p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y &&
           p[0].x < p[2].x && p[0].y < p[2].y;
}

} // namespace

double PainterScale(double devicePixelRatio)
{
    const double scaled = devicePixelRatio * 65536;
    if (!(scaled < 2147483647.0))
        return devicePixelRatio;
    return std::max(1.0, int(scaled) / 65536.0);
}

PixelRect DeviceClip(double x, double y, double width, double height, double scale)
{
    const DeviceScale m(scale);
    const PointF a = m.Map(PointF{x, y});
    const PointF b = m.Map(PointF{x + width, y + height});
    const int ax = RoundHalfAway(a.x), ay = RoundHalfAway(a.y);
    const int bx = RoundHalfAway(b.x), by = RoundHalfAway(b.y);
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

RasterCanvas::RasterCanvas(PixelBuffer &buffer, double scale, const PixelRect &clip,
                           TextFrontEnd *text)
    : scale_(scale), device_{0, 0, buffer.Width(), buffer.Height()},
      writer_(buffer, clip.Intersected(device_)), text_(text), mapper_(scale_, device_)
{
    // Below 1 a one-pixel pen would be drawn translucent; that is not done here.
    if (!(scale >= 1.0) || !std::isfinite(scale))
        exact_ = false;
}

RasterCanvas::RasterCanvas(PixelBuffer &buffer, TextFrontEnd *text)
    : RasterCanvas(buffer, 1.0, PixelRect{0, 0, buffer.Width(), buffer.Height()}, text)
{
}

RasterCanvas::~RasterCanvas()
{
    Flush();
}

void RasterCanvas::SetPenColor(Color c)
{
    Flush();
    pen_ = PixelOf(c);
}

void RasterCanvas::SetPenWidth(int width)
{
    Flush();
    if (width >= 0) // a pen keeps its width when given a negative one
        penWidth_ = width;
}

void RasterCanvas::SetPenStyle(PenStyle style)
{
    Flush();
    penStyle_ = style;
}

void RasterCanvas::SetBrushColor(Color c)
{
    Flush();
    brush_ = PixelOf(c);
}

void RasterCanvas::SetFont(const FontSpec &font)
{
    Flush();
    font_ = font;
}

bool IsThinPen(int width, double scale)
{
    return width == 0 || width * scale <= 1;
}

bool RasterCanvas::ThinPen() const
{
    return IsThinPen(penWidth_, scale_.Scale());
}

void RasterCanvas::SetMasks(std::span<const PixelRect> masks)
{
    Flush();
    writer_.SetMasks(masks);
    masked_ = true;
}

bool RasterCanvas::Unseen(double x1, double y1, double x2, double y2) const
{
    if (!masked_)
        return false;
    // A wide pen's miter corners reach no further than twice its width; a
    // midpoint ellipse may spill a pixel past its box.
    const double room = 2.0 * std::max(penWidth_, 1) + 2.0;
    const double s = scale_.Scale();
    const PixelRect &cut = writer_.Cut();
    return (std::max(x1, x2) + room) * s < cut.left || (std::min(x1, x2) - room) * s > cut.right ||
           (std::max(y1, y2) + room) * s < cut.top || (std::min(y1, y2) - room) * s > cut.bottom;
}

PixelRect RasterCanvas::ReachOf(const Extent &e) const
{
    // As Unseen: the pen's miter corners and a pixel of rounding, and one
    // more for the box's far edges.
    const double room = 2.0 * std::max(penWidth_, 1) + 2.0;
    const double s = scale_.Scale();
    auto bound = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return PixelRect{bound(std::floor((e.x1 - room) * s)), bound(std::floor((e.y1 - room) * s)),
                     bound(std::ceil((e.x2 + room) * s)) + 1,
                     bound(std::ceil((e.y2 + room) * s)) + 1};
}

bool RasterCanvas::Unseen(std::span<const Point> points) const
{
    if (!masked_ || points.empty())
        return false;
    const Extent e = ExtentOf(points);
    return Unseen(e.x1, e.y1, e.x2, e.y2);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Flush();
    if (Unseen(x1, y1, x2, y2))
        return;
    // The outline covers one pixel more than its size, so the box x1 ... x2
    // with the far edges excluded is a size of x2 - x1 - 1.
    DrawRect(x1, y1, std::int64_t(x2) - x1 - 1, std::int64_t(y2) - y1 - 1);
}

void RasterCanvas::DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h)
{
    if (!FitsInt(w) || !FitsInt(h) || !FitsInt(x + w) || !FitsInt(y + h)) {
        exact_ = false;
        return;
    }
    // The fill covers x ... x + w - 1 (either way round for a negative size);
    // the outline runs along x and x + w.
    writer_.SetPixel(brush_);
    if (scale_.IsIdentity()) {
        writer_.Block(int(std::min(x, x + w)), int(std::min(y, y + h)), int(std::max(x, x + w)),
                      int(std::max(y, y + h)));
    } else {
        const PointF tl = scale_.Map(PointF{double(x), double(y)});
        const PointF br = scale_.Map(PointF{double(x + w), double(y + h)});
        FillDeviceRect(tl.x, tl.y, tl.x + (br.x - tl.x), tl.y + (br.y - tl.y));
    }
    const Point corners[] = {
        {int(x), int(y)}, {int(x + w), int(y)}, {int(x + w), int(y + h)}, {int(x), int(y + h)}};
    PenAlong(corners, true, false);
}

// A scaled rectangle's fill: its corners rounded to whole device pixels.
void RasterCanvas::FillDeviceRect(double left, double top, double right, double bottom)
{
    if (!WithinLimit(left) || !WithinLimit(top) || !WithinLimit(right) || !WithinLimit(bottom)) {
        exact_ = false;
        return;
    }
    int x1 = RoundHalfAway(left), y1 = RoundHalfAway(top);
    int x2 = RoundHalfAway(right), y2 = RoundHalfAway(bottom);
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    writer_.Block(x1, y1, x2, y2);
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Flush();
    if (Unseen(x1, y1, x2, y2))
        return;
    const std::int64_t w = std::int64_t(x2) - x1 - 1, h = std::int64_t(y2) - y1 - 1;
    if (!FitsInt(w) || !FitsInt(h) || !FitsInt(x1 + w) || !FitsInt(y1 + h)) {
        exact_ = false;
        return;
    }
    // The box turned the right way round: a negative size counts from the far
    // edge.
    const double x = double(std::min<std::int64_t>(x1, x1 + w));
    const double y = double(std::min<std::int64_t>(y1, y1 + h));
    const double width = double(w < 0 ? -w : w), height = double(h < 0 ? -h : h);

    if (penStyle_ == PenStyle::Solid && ThinPen() && std::max(width, height) < CoordinateLimit &&
        width > 0 && height > 0) {
        const RectF r = scale_.Map(RectF{x, y, width, height});
        if (WithinLimit(r.x) && WithinLimit(r.y) && WithinLimit(r.x + r.w) &&
            WithinLimit(r.y + r.h)) {
            const int bx = int(r.x), by = int(r.y);
            const int bw = int(r.x + r.w) - bx, bh = int(r.y + r.h) - by;
            // Only a box on whole device pixels.
            if (SamePoint(PointF{double(bx), double(by)}, PointF{r.x, r.y}) &&
                SamePoint(PointF{double(bw), double(bh)}, PointF{r.w, r.h})) {
                MidpointEllipse(bx, by, bw, bh, writer_, pen_, EllipseClip(bx, by, bw, bh, 1),
                                brush_, EllipseClip(bx, by, bw, bh, 0));
                return;
            }
        }
    }
    path_.Clear();
    EllipseCurves(x, y, width, height, path_);
    if (path_.Ops.empty())
        return;
    FillPath(path_, FillRule::OddEven, brush_);
    if (ThinPen())
        OutlineCurves(path_);
    else
        StrokeWide({}, &path_, false, false);
}

// QPainter cuts the midpoint ellipse's runs to the device only, not to the
// clip, when the ellipse's box (grown by the pen's width: one pixel on the
// left and top, two on the right and bottom) lies within the clip; the box is
// a little narrower than the runs, so then they may spill a pixel past it.
PixelRect RasterCanvas::EllipseClip(int x, int y, int width, int height, int pen) const
{
    const PixelRect &clip = writer_.Clip();
    if (clip == device_)
        return device_;
    const std::int64_t left = std::int64_t(x) - pen, top = std::int64_t(y) - pen;
    const std::int64_t right = std::int64_t(x) + width + 2 * pen,
                       bottom = std::int64_t(y) + height + 2 * pen;
    const bool inside =
        left >= clip.left && right <= clip.right && top >= clip.top && bottom <= clip.bottom;
    return inside ? device_ : clip;
}

void RasterCanvas::Polygon(std::span<const Point> vertices)
{
    Flush();
    if (vertices.size() < 2 || Unseen(vertices))
        return;
    if (IsRectangle(vertices)) {
        DrawRect(vertices[0].x, vertices[0].y, std::int64_t(vertices[2].x) - vertices[0].x,
                 std::int64_t(vertices[2].y) - vertices[0].y);
        return;
    }
    const bool narrowed = masked_ && writer_.NarrowTo(ReachOf(ExtentOf(vertices)));
    if (!mapper_.MapPolygon(vertices, FillRule::OddEven, outline_)) {
        exact_ = false;
    } else {
        writer_.SetPixel(brush_);
        scan_.Fill(outline_, writer_.Clip(), writer_);
    }
    PenAlong(vertices, true, false);
    if (narrowed)
        writer_.Widen();
}

void RasterCanvas::MoveTo(int x, int y)
{
    Flush();
    run_.clear();
    run_.push_back(Point{x, y});
}

void RasterCanvas::LineTo(int x, int y)
{
    if (run_.empty()) // a fresh canvas starts at the origin
        run_.push_back(Point{0, 0});
    run_.push_back(Point{x, y});
}

// As MoveTo and LineTo through the points, then Flush, without copying them
// into the run first.
void RasterCanvas::Polyline(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    Flush();
    if (!Unseen(points))
        PenAlong(points, false, true);
    run_.clear();
    run_.push_back(points.back());
}

void RasterCanvas::Flush()
{
    if (run_.size() >= 2 && !Unseen(run_))
        PenAlong(run_, false, true);
    if (!run_.empty()) { // the current position stays where the run ended
        const Point last = run_.back();
        run_.clear();
        run_.push_back(last);
    }
}

void RasterCanvas::TextOut(int x, int y, std::string_view text)
{
    Flush();
    if (text_ != nullptr)
        text_->Draw(TextRun{x, y, std::string(text), font_});
}

int RasterCanvas::TextWidth(std::string_view text)
{
    return text_ != nullptr ? text_->Width(font_, text) : 0;
}

// Whether the control points of a path, mapped to the device, lie wholly
// outside it (or span no area), so that filling it sets nothing.
bool RasterCanvas::OutsideDevice(const std::vector<PointF> &points) const
{
    if (points.empty())
        return true;
    const Extent e = ExtentOf(points);
    const RectF box = scale_.Map(RectF{e.x1, e.y1, e.x2 - e.x1, e.y2 - e.y1});
    const RectF device{0, 0, double(device_.right), double(device_.bottom)};
    return !box.Overlaps(device) || !(box.w > 0 && box.h > 0);
}

void RasterCanvas::FillPath(const Path &path, FillRule rule, Pixel pixel)
{
    if (OutsideDevice(path.Points))
        return;
    if (!mapper_.Map(path, rule, outline_)) {
        exact_ = false;
        return;
    }
    writer_.SetPixel(pixel);
    scan_.Fill(outline_, writer_.Clip(), writer_);
}

// The pen along a polygon or polyline (scene points): a one-pixel pen steps
// it, a wider one is stroked.
void RasterCanvas::PenAlong(std::span<const Point> points, bool implicitClose, bool explicitOpen)
{
    if (!ThinPen()) {
        StrokeWide(points, nullptr, implicitClose, explicitOpen);
        return;
    }
    writer_.SetPixel(pen_);
    HairlineStepper(writer_, device_, penStyle_ == PenStyle::Dot)
        .Polygon(points, scale_, implicitClose);
}

// The one-pixel pen along the subpaths of a path of lines and curves.
void RasterCanvas::OutlineCurves(const Path &path)
{
    writer_.SetPixel(pen_);
    HairlineStepper stepper(writer_, device_, penStyle_ == PenStyle::Dot);
    const std::size_t count = path.Ops.size();
    std::size_t start = 0;
    while (start < count) {
        std::size_t end = start + 1;
        while (end < count && path.Ops[end] != PathOp::MoveTo)
            ++end;
        if (end - start >= 2) {
            const PointF first = path.Points[start], last = path.Points[end - 1];
            const bool closed = first.x == last.x && first.y == last.y;
            stepper.BeginSubpath(scale_.Map(first), closed, scale_.Map(path.Points[end - 2]),
                                 scale_.Map(last));
            for (std::size_t i = start + 1; i < end; ++i) {
                if (path.Ops[i] == PathOp::CurveTo && i + 2 < end) {
                    stepper.CurveTo(scale_.Map(path.Points[i]), scale_.Map(path.Points[i + 1]),
                                    scale_.Map(path.Points[i + 2]));
                    i += 2;
                } else {
                    stepper.LineTo(scale_.Map(path.Points[i]));
                }
            }
        }
        start = end;
    }
}

// A wide pen: the outline of the stroke (in scene coordinates) filled with the
// winding rule. Either points (a polygon or polyline) or curves (a path).
void RasterCanvas::StrokeWide(std::span<const Point> points, const Path *curves, bool implicitClose,
                              bool explicitOpen)
{
    const double width = penWidth_;
    const bool dotted = penStyle_ == PenStyle::Dot;
    auto feed = [&](auto &stroker) {
        if (curves != nullptr) {
            const std::size_t n = curves->Ops.size();
            for (std::size_t i = 0; i < n; ++i) {
                const PointF p = curves->Points[i];
                switch (curves->Ops[i]) {
                case PathOp::MoveTo:
                    stroker.MoveTo(p);
                    break;
                case PathOp::LineTo:
                    stroker.LineTo(p);
                    break;
                case PathOp::CurveTo:
                    if (i + 2 < n)
                        stroker.CubicTo(p, curves->Points[i + 1], curves->Points[i + 2]);
                    i += 2;
                    break;
                case PathOp::CurveData:
                    break;
                }
            }
            if (implicitClose && n > 0)
                stroker.LineTo(curves->Points[0]);
        } else {
            const auto at = [&](std::size_t i) {
                return PointF{double(points[i].x), double(points[i].y)};
            };
            stroker.MoveTo(at(0));
            for (std::size_t i = 1; i < points.size(); ++i)
                stroker.LineTo(at(i));
            if (implicitClose)
                stroker.LineTo(at(0));
        }
        stroker.End();
    };
    if (dotted) {
        // The dashes are cut where the device ends, in scene coordinates.
        const double inverse = 1. / scale_.Scale();
        const RectF clip = scale_.IsIdentity()
                               ? RectF{0.0, 0.0, double(device_.right), double(device_.bottom)}
                               : RectF{inverse * 0.0 + -0.0, inverse * 0.0 + -0.0,
                                       inverse * device_.right, inverse * device_.bottom};
        dasher_.Begin(width, clip, 0.5 / scale_.Scale(), strokePath_);
        feed(dasher_);
    } else {
        stroker_.SetForceOpen(explicitOpen);
        stroker_.Begin(width, strokePath_);
        feed(stroker_);
    }
    if (strokePath_.Ops.empty())
        return;
    FillPath(strokePath_, FillRule::Winding, pen_);
}

} // namespace zyk::raster
