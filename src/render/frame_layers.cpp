// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/frame_layers.h"

#include "draw/rolling_circle_scene.h"
#include "raster/bounds_canvas.h"
#include "raster/frame_raster.h"
#include "raster/raster_canvas.h"
#include "render/device_frame.h"
#include "render/painter_text.h"
#include "render/raster_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zyk {

namespace {

// Beyond this roll angle the kept vertices would grow without need; such angles
// come only from a lesson script, and the whole frame is drawn instead.
constexpr double MaxLayeredAngle = 100.0 * 360.0;

using raster::PixelRect;

bool Overlap(const PixelRect &a, const PixelRect &b)
{
    return !a.Intersected(b).IsEmpty();
}

bool Holds(const PixelRect &outer, const PixelRect &inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Joins rectangles that share pixels until none do, and grows a rectangle that
// cuts the whole box (the curve facts, whose text is drawn only whole) to hold
// it.
std::vector<PixelRect> Merged(std::vector<PixelRect> rects, const PixelRect &whole)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < rects.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = rects[i].United(rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    changed = true;
                    break;
                }
            }
            if (!changed && !whole.IsEmpty() && Overlap(rects[i], whole) &&
                !Holds(rects[i], whole)) {
                rects[i] = rects[i].United(whole);
                changed = true;
            }
        }
    }
    return rects;
}

// The canvas points of a curve's vertices 0 ... n, kept in points: ShiftX
// added and mapped as the scene's canvas maps them.
std::span<const Point> PointsUpTo(std::vector<Point> &points, CurveVertices &vertices, int n,
                                  WholeDegreeTrig &trig, const SceneMapping &mapping, int shiftX)
{
    if (n <= 0)
        return {};
    const std::size_t wanted = std::size_t(n) + 1;
    if (points.size() < wanted) {
        const std::span<const Point> v = vertices.UpTo(n, trig);
        if (points.capacity() < wanted)
            points.reserve(std::max(wanted, 2 * points.capacity()));
        // Appended one by one rather than resized first, which would fill
        // the new points with zeros only to overwrite them.
        for (std::size_t i = points.size(); i < wanted; ++i)
            points.push_back(mapping.Map(Point{v[i].x + shiftX, v[i].y}));
    }
    return std::span<const Point>(points.data(), wanted);
}

} // namespace

FixedLayer::FixedLayer(QImage image) : image_(std::move(image))
{
    const int width = image_.width();
    const QRgb white = qRgb(255, 255, 255);
    rows_.reserve(std::size_t(image_.height()) + 1);
    copied_.assign(std::size_t(image_.height()), false);
    for (int y = 0; y < image_.height(); ++y) {
        rows_.push_back(int(runs_.size()));
        const auto *row = reinterpret_cast<const QRgb *>(image_.constScanLine(y));
        int count = 0;
        for (int x = 0; x < width;) {
            if (row[x] == white) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < width && row[x] != white)
                ++x;
            runs_.push_back(Run{left, x});
            ++count;
        }
        if (count > MaxRuns) {
            runs_.resize(std::size_t(rows_.back()));
            copied_[std::size_t(y)] = true;
        }
    }
    rows_.push_back(int(runs_.size()));
}

void FixedLayer::CopyTo(QImage &frame, const PixelRect &area) const
{
    const int left = area.left, right = area.right;
    if (left >= right)
        return;
    // Rows from bits(), which detaches once, not from scanLine() in each row.
    auto *const rows = reinterpret_cast<QRgb *>(frame.bits());
    const std::ptrdiff_t stride = frame.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb));
    for (int y = area.top; y < area.bottom; ++y) {
        QRgb *to = rows + y * stride;
        const auto *from = reinterpret_cast<const QRgb *>(image_.constScanLine(y));
        if (copied_[std::size_t(y)]) {
            std::memcpy(to + left, from + left, std::size_t(right - left) * sizeof(QRgb));
            continue;
        }
        int x = left;
        for (int i = rows_[std::size_t(y)]; i < rows_[std::size_t(y) + 1] && x < right; ++i) {
            const Run run = runs_[std::size_t(i)];
            if (run.right <= x)
                continue;
            const int start = std::min(run.left, right);
            if (start > x)
                std::memset(to + x, 0xFF, std::size_t(start - x) * sizeof(QRgb));
            x = std::max(x, start);
            const int end = std::min(run.right, right);
            if (end > x)
                std::memcpy(to + x, from + x, std::size_t(end - x) * sizeof(QRgb));
            x = std::max(x, end);
        }
        if (right > x)
            std::memset(to + x, 0xFF, std::size_t(right - x) * sizeof(QRgb));
    }
}

QRegion LayeredFrame::Compose(QImage &frame, qreal ratio, LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches)
{
    const QSize logical(size.PanelWidth, size.PanelHeight);
    const raster::DeviceSize device =
        raster::DeviceSizeOf(size.PanelWidth, size.PanelHeight, ratio);
    if (frame.size() != QSize(device.Width, device.Height) || frame.devicePixelRatio() != ratio ||
        frame.format() != QImage::Format_RGB32) {
        frame = QImage(QSize(device.Width, device.Height), QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        valid_ = false;
        spare_ = FixedLayer();
    }
    if (frame.isNull())
        return {};
    const QRegion everything(QRect(QPoint(0, 0), logical));
    if (!std::isfinite(state.RollAngle) || std::fabs(state.RollAngle) > MaxLayeredAngle) {
        ComposeWholeFrame(frame, logical, ratio, state, size, switches);
        valid_ = fixedValid_ = false;
        return everything;
    }

    FrameInputs key = InputsOf(state, size, switches);
    key.RollAngle = 0.0;
    const bool whole =
        !valid_ || !(key == key_) || ratio != ratio_ || frame.cacheKey() != frameKey_;
    exact_ = true;
    scale_ = raster::PainterScale(ratio);
    // As the whole frame: half a pixel in from the right and bottom keeps the
    // clear's outline out.
    clip_ = raster::DeviceClip(0.0, 0.0, size.PanelWidth - 0.5, size.PanelHeight - 0.5, scale_)
                .Intersected(PixelRect{0, 0, frame.width(), frame.height()});
    std::vector<PixelRect> moving = MovingBoxes(state, size, switches);

    if (whole) {
        key_ = key;
        ratio_ = ratio;
        valid_ = true;
        // The fixed layer does not depend on the rolling radius or the offset
        // (but for the fit view's scale), nor on the curve facts over it. It
        // is made once a frame is to be built on it, or a whole frame shows
        // it again (a drag of "Außenkreis"); until then it is drawn straight
        // onto the frame, so that a single frame (the first one) costs no
        // second image.
        FrameInputs fixedKey = key;
        fixedKey.Pos4 = 0;
        fixedKey.CurveFacts = false;
        if (!switches.FitView)
            fixedKey.Pos2 = fixedKey.Pos3 = 0;
        if (!(fixedKey == fixedKey_) || ratio != fixedRatio_) {
            ChangeFixedLayer(fixedKey, ratio, frame.size(), state, size, switches);
        } else if (!fixedValid_) {
            BuildFixedLayer(frame.size(), state, size, switches);
        }
        NullCanvas none;
        const SceneLayout layout =
            LayoutScene(MakeFrameContext(none, state, size, switches), state);
        epiVertices_.Use(layout, layout.epiCurve);
        hypoVertices_.Use(layout, layout.hypoCurve);
        epiPoints_.clear();
        hypoPoints_.clear();
        ComposeWhole(frame, state, size, switches);
        // The curve layer is brought up to this angle only when a frame next
        // builds on this one: a slider being dragged makes whole frames one
        // after the other.
        curvesStale_ = true;
        staleAngle_ = state.RollAngle;
        lastMoving_ = std::move(moving);
        if (!exact_) {
            ComposeAtDeviceRatio(frame, logical, ratio, state, size, switches);
            valid_ = fixedValid_ = false;
        }
        frameKey_ = frame.cacheKey();
        return everything;
    }

    if (!fixedValid_)
        BuildFixedLayer(frame.size(), state, size, switches);
    if (curvesStale_) {
        const ScenePen pen = CurvePen(switches);
        curves_.Reset(frame.width(), frame.height(), scale_, clip_, pen.Colour, pen.Width);
        ExtendCurves(state, size, switches, staleAngle_); // already on the frame
        curvesStale_ = false;
    }
    std::vector<PixelRect> boxes = lastMoving_;
    boxes.insert(boxes.end(), moving.begin(), moving.end());
    const std::vector<PixelRect> grown = ExtendCurves(state, size, switches, state.RollAngle);
    boxes.insert(boxes.end(), grown.begin(), grown.end());
    std::vector<PixelRect> rects;
    const PixelRect frameRect{0, 0, frame.width(), frame.height()};
    for (const PixelRect &box : boxes) {
        const PixelRect inside = box.Intersected(frameRect);
        if (!inside.IsEmpty())
            rects.push_back(inside);
    }
    rects = Merged(std::move(rects), facts_.Intersected(frameRect));
    Recompose(frame, state, size, switches, rects);
    lastMoving_ = std::move(moving);
    exact_ &= curves_.Exact();
    if (!exact_) {
        ComposeAtDeviceRatio(frame, logical, ratio, state, size, switches);
        valid_ = fixedValid_ = false;
        return everything;
    }
    frameKey_ = frame.cacheKey();

    QRegion changed;
    for (const PixelRect &r : rects) {
        // In the frame's logical pixels, rounded out.
        const QRectF area(r.left / ratio, r.top / ratio, (r.right - r.left) / ratio,
                          (r.bottom - r.top) / ratio);
        changed += area.toAlignedRect() & QRect(QPoint(0, 0), logical);
    }
    return changed;
}

// A slider that goes back and forth ("Innenkreis" 300 <-> 299) shows one
// fixed layer, then another, then the first again: the last one is kept aside,
// and a layer is made the second time its inputs come within two changes, so
// that a drag, whose values seldom come back so soon, makes none.
void LayeredFrame::ChangeFixedLayer(const FrameInputs &key, qreal ratio, QSize device,
                                    LessonState &state, const FrameSize &size,
                                    const SceneSwitches &switches)
{
    const FrameInputs before = fixedKey_;
    const qreal beforeRatio = fixedRatio_;
    const bool again = key == earlierKey_ && ratio == earlierRatio_;
    earlierKey_ = before;
    earlierRatio_ = beforeRatio;
    fixedKey_ = key;
    fixedRatio_ = ratio;
    if (!spare_.IsNull() && key == spareKey_ && ratio == spareRatio_ && spare_.Size() == device) {
        std::swap(fixed_, spare_);
        spareKey_ = before;
        spareRatio_ = beforeRatio;
        if (!fixedValid_)
            spare_ = FixedLayer();
        fixedValid_ = true;
        return;
    }
    if (fixedValid_) {
        spare_ = std::move(fixed_);
        spareKey_ = before;
        spareRatio_ = beforeRatio;
    }
    fixed_ = FixedLayer();
    fixedValid_ = false;
    if (again)
        BuildFixedLayer(device, state, size, switches);
}

void LayeredFrame::BuildFixedLayer(QSize device, LessonState &state, const FrameSize &size,
                                   const SceneSwitches &switches)
{
    QImage layer(device, QImage::Format_RGB32);
    raster::PixelBuffer pixels = PixelsOf(layer);
    pixels.Fill(raster::PixelOf(colors::White));
    raster::RasterCanvas canvas(pixels, scale_, clip_);
    DrawSceneLayer(canvas, state, size, switches, SceneLayer::Fixed);
    canvas.Flush();
    exact_ &= canvas.Exact();
    fixed_ = FixedLayer(std::move(layer));
    fixedValid_ = true;
}

void LayeredFrame::ComposeWhole(QImage &frame, LessonState &state, const FrameSize &size,
                                const SceneSwitches &switches)
{
    raster::PixelBuffer pixels = PixelsOf(frame);
    PainterTextFrontEnd text(frame, FrameClip(QSize(size.PanelWidth, size.PanelHeight)));
    const PixelRect whole{0, 0, frame.width(), frame.height()};
    if (fixedValid_) {
        fixed_.CopyTo(frame, whole);
    } else if (!(clip_ == whole)) {
        // The fixed layer's white clear covers the clip; only what lies
        // beyond it needs filling first.
        pixels.Fill(raster::PixelOf(colors::White));
    }
    raster::RasterCanvas canvas(pixels, scale_, clip_, &text);
    for (const SceneLayer layer : SceneLayers) {
        if (layer == SceneLayer::Fixed && fixedValid_)
            continue;
        if (layer == SceneLayer::Wheels && fixedValid_) {
            DrawSceneLayerAlone(canvas, state, size, switches, layer);
        } else if (layer == SceneLayer::Curves) {
            // The curves from the kept vertices (the very points the scene
            // computes, their whole degrees' sines and cosines from a table),
            // in the pen the wheels leave.
            StartSceneLayer(canvas, switches);
            for (const std::span<const Point> line :
                 CurvePoints(state, size, switches, state.RollAngle))
                canvas.Polyline(line);
        } else if (layer == SceneLayer::Facts) {
            // Recorded as drawn, the text measured as it is drawn.
            raster::BoundsCanvas bounds(scale_, &canvas);
            DrawSceneLayer(bounds, state, size, switches, layer);
            facts_ = PixelRect{};
            for (const PixelRect &box : bounds.Boxes())
                facts_ = facts_.United(box);
        } else {
            DrawSceneLayer(canvas, state, size, switches, layer);
        }
    }
    canvas.Flush();
    exact_ &= canvas.Exact();
}

std::array<std::span<const Point>, 2> LayeredFrame::CurvePoints(LessonState &state,
                                                                const FrameSize &size,
                                                                const SceneSwitches &switches,
                                                                double angle)
{
    NullCanvas none;
    const FrameContext context = MakeFrameContext(none, state, size, switches);
    const SceneLayout layout = LayoutScene(context, state);
    const SceneMapping mapping(state, size, switches);
    const int n = std::max(0, RoundToPixel(angle));
    return {layout.epi ? PointsUpTo(epiPoints_, epiVertices_, n, trig_, mapping, layout.shiftX)
                       : std::span<const Point>(),
            layout.hypo ? PointsUpTo(hypoPoints_, hypoVertices_, n, trig_, mapping, layout.shiftX)
                        : std::span<const Point>()};
}

std::vector<raster::PixelRect> LayeredFrame::ExtendCurves(LessonState &state, const FrameSize &size,
                                                          const SceneSwitches &switches,
                                                          double angle)
{
    const std::array<std::span<const Point>, 2> polylines =
        CurvePoints(state, size, switches, angle);
    return curves_.Extend(polylines);
}

std::vector<raster::PixelRect> LayeredFrame::MovingBoxes(LessonState &state, const FrameSize &size,
                                                         const SceneSwitches &switches)
{
    wheels_.Clear();
    arms_.Clear();
    DrawSceneLayerAlone(wheels_, state, size, switches, SceneLayer::Wheels);
    DrawSceneLayerAlone(arms_, state, size, switches, SceneLayer::Arms);
    raster::BoundsCanvas bounds(scale_);
    wheels_.Replay(bounds);
    arms_.Replay(bounds);
    return bounds.Boxes();
}

void LayeredFrame::Recompose(QImage &frame, LessonState &state, const FrameSize &size,
                             const SceneSwitches &switches, std::span<const PixelRect> rects)
{
    // In the scene's order: fixed layer, rolling wheels, curves, arms and
    // markers, curve facts; each drawn once as in the whole frame, written
    // only inside the rectangles (which do not overlap).
    for (const PixelRect &rect : rects)
        fixed_.CopyTo(frame, rect);
    raster::PixelBuffer pixels = PixelsOf(frame);
    PainterTextFrontEnd text(frame, FrameClip(QSize(size.PanelWidth, size.PanelHeight)));
    raster::RasterCanvas canvas(pixels, scale_, clip_, &text);
    canvas.SetMasks(rects);
    wheels_.Replay(canvas);
    canvas.Flush();
    for (const PixelRect &rect : rects)
        curves_.LayOver(pixels, rect);
    arms_.Replay(canvas);
    // The facts' text is drawn whole: a rectangle holds all of it or none.
    if (std::any_of(rects.begin(), rects.end(),
                    [&](const PixelRect &rect) { return Overlap(rect, facts_); }))
        DrawSceneLayerAlone(canvas, state, size, switches, SceneLayer::Facts);
    canvas.Flush();
    exact_ &= canvas.Exact();
}

} // namespace zyk
