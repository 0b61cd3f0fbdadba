// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/frame_layers.h"

#include "draw/rolling_circle_scene.h"
#include "raster/raster_canvas.h"
#include "render/device_frame.h"
#include "render/raster_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zyk {

namespace {

// Beyond this roll angle the kept vertices would grow without need; such angles
// come only from a lesson script, and the full composition draws them.
constexpr double MaxLayeredAngle = 100.0 * 360.0;

// Room around every box of a moving part: outlines reach one pixel past their
// corners, and a rectangle must hold a part wholly.
constexpr int Margin = 2;

// A canvas that draws nothing: for the placement values of a frame alone.
class NoCanvas final : public Canvas
{
public:
    void SetPenColor(Color) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(PenStyle) override {}
    void SetBrushColor(Color) override {}
    void SetFont(const FontSpec &) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(std::span<const Point>) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, std::string_view) override {}
    int TextWidth(std::string_view) override { return 0; }
};

FrameContext On(Canvas &canvas, const FrameContext &f)
{
    return FrameContext{canvas,        f.PanelWidth, f.PanelHeight, f.PaintWidth,
                        f.PaintHeight, f.Base,       f.CenterX,     f.ShiftX,
                        f.PureCurve,   f.GearForm,   f.Curve,       f.Projector};
}

// The pixels from (x1, y1) to (x2, y2), both included, in either order, with the
// margin around them; far-off values are cut to a range that QRect holds.
QRect Box(double x1, double y1, double x2, double y2)
{
    auto cut = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
    return QRect(QPoint(cut(std::min(x1, x2)) - Margin, cut(std::min(y1, y2)) - Margin),
                 QPoint(cut(std::max(x1, x2)) + Margin, cut(std::max(y1, y2)) + Margin));
}

// Joins rectangles that share pixels until none do, and draws in a fixed box
// (the fixed-centre marker, drawn over the curves) wherever a rectangle cuts it.
// Afterwards every part lies wholly inside one rectangle or outside all.
QVector<QRect> Merged(QVector<QRect> rects, const QRect &fixedBox)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (qsizetype i = 0; i < rects.size() && !changed; ++i) {
            for (qsizetype j = i + 1; j < rects.size(); ++j) {
                if (rects[i].intersects(rects[j])) {
                    rects[i] |= rects[j];
                    rects.removeAt(j);
                    changed = true;
                    break;
                }
            }
            if (!changed && !fixedBox.isEmpty() && rects[i].intersects(fixedBox) &&
                !rects[i].contains(fixedBox)) {
                rects[i] |= fixedBox;
                changed = true;
            }
        }
    }
    return rects;
}

// Draws onto canvas (on an image with the given rectangle) the pieces that take
// a curve's polyline from segments 1 ... from to segments 1 ... to, in the pen
// the canvas has, each piece a polyline of its own; returns the box they cover.
QRect DrawCurvePieces(Canvas &canvas, const QRect &image, std::span<const Point> points, int from,
                      int to, int period, int shiftX)
{
    const QRect inside = image.adjusted(2, 2, -2, -2);
    std::vector<CurvePiece> pieces;
    CurvePieces(points, from, to, period, inside, shiftX, pieces);
    QRect covered;
    for (const CurvePiece &piece : pieces) {
        const Point first = points[std::size_t(piece.from)];
        int x1 = first.x, x2 = first.x, y1 = first.y, y2 = first.y;
        canvas.MoveTo(first.x + shiftX, first.y);
        for (int i = piece.from + 1; i <= piece.to; ++i) {
            const Point p = points[std::size_t(i)];
            canvas.LineTo(p.x + shiftX, p.y);
            x1 = std::min(x1, p.x);
            x2 = std::max(x2, p.x);
            y1 = std::min(y1, p.y);
            y2 = std::max(y2, p.y);
        }
        covered |= Box(double(x1) + shiftX, y1, double(x2) + shiftX, y2) & image;
    }
    canvas.MoveTo(0, 0); // ends the last piece's polyline
    return covered;
}

// The device pixels of a rectangle, as the raster canvas's clip.
raster::PixelRect ClipOf(const QRect &r)
{
    return raster::PixelRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// Copies area of from onto the same area of to, both RGB32 of one size, row by
// row.
void CopyArea(QImage &to, const QImage &from, const QRect &area)
{
    const std::size_t bytes = std::size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + std::size_t(area.left()) * 4,
                    from.constScanLine(y) + std::size_t(area.left()) * 4, bytes);
}

// Lays area of the curve layer over the same area of frame: every pixel of the
// layer is opaque or transparent (zero), so source-over is a copy of the
// opaque ones. Runs of transparent pixels, most of the layer, are passed over
// eight bytes at a time.
void LayCurvesOver(QImage &frame, const QImage &curves, const QRect &area)
{
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *out = reinterpret_cast<std::uint32_t *>(frame.scanLine(y)) + area.left();
        const auto *in =
            reinterpret_cast<const std::uint32_t *>(curves.constScanLine(y)) + area.left();
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, in + x, sizeof two);
            if (two == 0)
                continue;
            if (in[x] != 0)
                out[x] = in[x];
            if (in[x + 1] != 0)
                out[x + 1] = in[x + 1];
        }
        if (x < width && in[x] != 0)
            out[x] = in[x];
    }
}

} // namespace

bool FastPathApplies(const SceneSwitches &switches, const LessonState &state,
                     double devicePixelRatio)
{
    // The lesson's four switches are handled; the added views (curve facts,
    // projector, fit) are drawn by the full composition.
    return !switches.CurveFacts && !switches.Projector && !switches.FitView &&
           devicePixelRatio == 1.0 && std::isfinite(state.RollAngle) &&
           std::fabs(state.RollAngle) <= MaxLayeredAngle;
}

QRegion LayeredFrame::Compose(QImage &frame, LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches)
{
    NoCanvas none;
    const FrameContext context = MakeFrameContext(none, state, size, switches);
    const SceneLayout layout = LayoutScene(context, state);
    const Key key{state.Pos1,         state.Pos2,        state.Pos3,      state.Scale,
                  size.PanelWidth,    size.PanelHeight,  size.PaintWidth, size.PaintHeight,
                  switches.PureCurve, switches.GearForm, switches.Curve,  state.DotGrid,
                  state.PaperGrid};
    const QSize panel(size.PanelWidth, size.PanelHeight);
    if (frame.size() != panel || frame.format() != QImage::Format_RGB32) {
        frame = QImage(panel, QImage::Format_RGB32);
        valid_ = false;
    }
    if (frame.isNull())
        return {};
    exact_ = true;

    const bool whole = !valid_ || !(key == key_) || frame.constBits() != frameBits_;
    QVector<QRect> rects;
    if (whole) {
        key_ = key;
        valid_ = true;
        pure_ = switches.PureCurve;
        // The fixed parts do not depend on the rolling radius or the offset.
        // Their layer is made once a frame is to be built on it, or a whole
        // frame shows them again (a drag of "Außenkreis"); until then they are
        // drawn straight onto the frame, so that a single frame (the first one)
        // costs no second image.
        Key fixedKey = key;
        fixedKey.Pos2 = fixedKey.Pos3 = 0;
        if (!(fixedKey == fixedKey_)) {
            fixedKey_ = fixedKey;
            fixedValid_ = false;
        } else if (!fixedValid_) {
            BuildFixedLayer(state, size, switches);
            fixedValid_ = true;
        }
        // Made when the first segment is drawn; a frame at angle 0 needs none.
        if (curves_.size() != panel)
            curves_ = QImage();
        epiOnLayer_ = hypoOnLayer_ = CurveOnLayer{};
        epiVertices_.Use(layout, layout.epiCurve);
        hypoVertices_.Use(layout, layout.hypoCurve);
        fixedMarker_ = pure_ ? QRect()
                             : Box(context.CenterX - 5, layout.centerY - 5, context.CenterX + 5,
                                   layout.centerY + 5);
        lastMoving_ = MovingBoxes(layout);
        // The whole frame in the scene's order, the curves drawn straight onto
        // it. The curve layer is brought up to this angle only when a frame
        // next builds on this one: a slider being dragged makes whole frames
        // one after the other.
        ComposeWhole(frame, state, size, switches, layout);
        curvesStale_ = true;
        staleAngle_ = state.RollAngle;
        frameBits_ = frame.constBits();
        if (!exact_)
            DrawWithPainter(frame, state, size, switches);
        return QRegion(frame.rect());
    } else {
        if (!fixedValid_) {
            BuildFixedLayer(state, size, switches);
            fixedValid_ = true;
        }
        if (curvesStale_) {
            ClearCurveLayer();
            ExtendCurves(layout, staleAngle_); // already on the frame
            curvesStale_ = false;
        }
        QVector<QRect> boxes = lastMoving_;
        lastMoving_ = MovingBoxes(layout);
        boxes += lastMoving_;
        const QRect added = ExtendCurves(layout, state.RollAngle);
        if (!added.isEmpty())
            boxes.append(added);
        for (const QRect &box : std::as_const(boxes)) {
            const QRect inside = box & frame.rect();
            if (!inside.isEmpty())
                rects.append(inside);
        }
        rects = Merged(rects, fixedMarker_ & frame.rect());
    }
    Recompose(frame, context, layout, rects);
    frameBits_ = frame.constBits();
    if (!exact_) {
        DrawWithPainter(frame, state, size, switches);
        return QRegion(frame.rect());
    }

    QRegion changed;
    for (const QRect &rect : std::as_const(rects))
        changed += rect;
    return changed;
}

void LayeredFrame::DrawWithPainter(QImage &frame, LessonState &state, const FrameSize &size,
                                   const SceneSwitches &switches)
{
    ComposeAtDeviceRatio(frame, frame.size(), 1.0, state, size, switches);
    valid_ = fixedValid_ = false;
}

void LayeredFrame::BuildFixedLayer(LessonState &state, const FrameSize &size,
                                   const SceneSwitches &switches)
{
    const QSize panel(size.PanelWidth, size.PanelHeight);
    if (fixed_.size() != panel)
        fixed_ = QImage(panel, QImage::Format_RGB32);
    raster::PixelBuffer pixels = PixelsOf(fixed_);
    raster::RasterCanvas canvas(pixels);
    DrawFixedParts(canvas, state, size, switches);
    canvas.Flush();
    exact_ &= canvas.Exact();
}

void LayeredFrame::DrawFixedParts(Canvas &canvas, LessonState &state, const FrameSize &size,
                                  const SceneSwitches &switches)
{
    // As Darstellungx, without the font: nothing here draws text.
    ClearFrame(canvas, size);
    const FrameContext context = MakeFrameContext(canvas, state, size, switches);
    if (state.DotGrid)
        DrawDotGrid(context);
    if (state.PaperGrid)
        DrawPaperGrid(context);
    if (!switches.PureCurve)
        DrawFixedWheel(context, LayoutScene(context, state));
}

void LayeredFrame::ClearCurveLayer()
{
    if (curveBounds_.isEmpty() || curves_.isNull()) {
        curveBounds_ = QRect();
        return;
    }
    const QRect area = curveBounds_ & curves_.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(curves_.scanLine(y) + std::size_t(area.left()) * 4, 0,
                    std::size_t(area.width()) * 4);
    curveBounds_ = QRect();
}

int ChunkStart(std::span<const Point> points, int drawn, int target, const QRect &inside,
               int shiftX)
{
    auto in = [&](const Point &p) { return inside.contains(p.x + shiftX, p.y); };
    for (int a = std::min(drawn, target - 1); a >= 1; --a) {
        const Point &before = points[std::size_t(a - 1)];
        const Point &start = points[std::size_t(a)];
        const Point &next = points[std::size_t(a + 1)];
        if (start == points[std::size_t(target)]) // would be taken as a closed outline
            continue;
        if (!in(before) || !in(start) || !in(next))
            continue; // a line cut by the edge starts elsewhere
        const LineDirection first = DirectionOf(before, start);
        if (first != LineDirection::None && first == DirectionOf(start, next))
            return a;
    }
    return 0;
}

void CurvePieces(std::span<const Point> points, int drawn, int target, int period,
                 const QRect &inside, int shiftX, std::vector<CurvePiece> &pieces)
{
    const Point *p = points.data();
    const int left = inside.left() - shiftX, right = inside.right() - shiftX;
    const int top = inside.top(), bottom = inside.bottom();
    auto in = [&](const Point &a) {
        return a.x >= left && a.x <= right && a.y >= top && a.y <= bottom;
    };
    // Vertex j lies where it lay one period earlier.
    auto twin = [&](int j) { return j >= period && period > 0 && p[j] == p[j - period]; };
    // Qt's aliased line drawing of a segment depends on the segment and on the
    // last two segments that drew before it (the last pixel and direction they
    // leave) and on what lies between: a segment of no length changes nothing,
    // one cut away by the edge of the image forgets the last pixel. A segment
    // with a length and both ends inside surely draws. When the vertices from
    // the start of the earlier of the last two such segments up to the
    // segment's end are all twins, the segment paints the pixels its twin one
    // period earlier painted. Segment j runs from vertex j - 1 to vertex j.
    auto draws = [&](int j) { return !(p[j] == p[j - 1]) && in(p[j]) && in(p[j - 1]); };
    int before1 = 0, before2 = 0; // the last two segments before i that surely draw
    auto passSegment = [&](int j) {
        if (draws(j)) {
            before2 = before1;
            before1 = j;
        }
    };
    const int first = drawn + 1;
    // The two segments that surely draw before the first new one, and the
    // latest vertex from the earlier one's start on that is no twin.
    for (int j = first - 1; j >= 1 && before2 == 0; --j) {
        if (draws(j)) {
            if (before1 == 0)
                before1 = j;
            else
                before2 = j;
        }
    }
    int notTwin = -1;
    for (int j = std::max(0, before2 - 1); j < first; ++j) {
        if (!twin(j))
            notTwin = j;
    }
    int runStart = -1;
    auto endRun = [&](int last) {
        pieces.push_back(CurvePiece{ChunkStart(points, runStart - 1, last, inside, shiftX), last});
        runStart = -1;
    };
    int i = first;
    while (i <= target) {
        if (!twin(i))
            notTwin = i;
        if (!(before2 >= 1 && notTwin < before2 - 1)) {
            if (runStart < 0)
                runStart = i;
            passSegment(i);
            ++i;
            continue;
        }
        // Segment i repeats, and so does every one after it up to the next
        // vertex that is no twin.
        if (runStart >= 0)
            endRun(i - 1);
        do
            ++i;
        while (i <= target && twin(i));
        // That vertex makes every segment before it too early to count.
        before1 = before2 = 0;
    }
    if (runStart >= 0)
        endRun(target);
}

LineDirection DirectionOf(const Point &from, const Point &to)
{
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    if (dx < dy)
        return from.y > to.y ? LineDirection::BottomToTop : LineDirection::TopToBottom;
    if (dx == 0)
        return LineDirection::None;
    return from.x > to.x ? LineDirection::RightToLeft : LineDirection::LeftToRight;
}

QRect LayeredFrame::ExtendCurves(const SceneLayout &layout, double angle)
{
    const int n = std::max(0, RoundToPixel(angle));
    struct Wanted
    {
        CurveOnLayer &kept;
        CurveVertices &vertices;
        std::span<const Point> points;
        int count = 0;       // segments the layer must cover
        bool closed = false; // the curve ends at its start
    };
    auto wanted = [&](bool shown, CurveVertices &vertices, CurveOnLayer &kept) {
        Wanted w{kept, vertices, {}, 0, false};
        if (!shown || n <= 0)
            return w;
        w.points = vertices.UpTo(n, trig_);
        w.count = n;
        w.closed = w.points[std::size_t(n)] == w.points[0];
        return w;
    };
    Wanted curves[] = {wanted(layout.epi, epiVertices_, epiOnLayer_),
                       wanted(layout.hypo, hypoVertices_, hypoOnLayer_)};

    // The layer only grows. A curve that went back, or that closes on its start
    // or leaves it again (a polyline ending at its start is taken by the painter
    // as a closed outline), is drawn afresh.
    bool afresh = false;
    bool anything = false;
    for (const Wanted &w : curves) {
        const bool same = w.count == w.kept.count && w.closed == w.kept.closed;
        anything |= !same;
        afresh |= !same && (w.closed || w.kept.closed || w.count < w.kept.count);
    }
    if (!anything)
        return {};
    QRect changed;
    if (afresh) {
        changed = curveBounds_;
        ClearCurveLayer();
        epiOnLayer_ = hypoOnLayer_ = CurveOnLayer{};
    }

    if (curves_.isNull()) {
        // Zero marks a pixel without curve: every pixel drawn is opaque.
        // (QImage::fill would make it opaque black.)
        curves_ = QImage(fixed_.size(), QImage::Format_RGB32);
        std::memset(curves_.bits(), 0, std::size_t(curves_.sizeInBytes()));
    }
    raster::PixelBuffer pixels = PixelsOf(curves_);
    raster::RasterCanvas canvas(pixels);
    // The curves' pen: red over the wheels, black in the pure-curve view.
    canvas.SetPenColor(pure_ ? colors::Black : colors::Red);
    for (Wanted &w : curves) {
        if (w.count == w.kept.count && w.closed == w.kept.closed)
            continue;
        const QRect box = DrawCurvePieces(canvas, curves_.rect(), w.points, w.kept.count, w.count,
                                          w.vertices.Period(), layout.shiftX);
        curveBounds_ |= box;
        changed |= box;
        w.kept.count = w.count;
        w.kept.closed = w.closed;
    }
    canvas.Flush();
    exact_ &= canvas.Exact();
    return changed;
}

QVector<QRect> LayeredFrame::MovingBoxes(const SceneLayout &g) const
{
    QVector<QRect> boxes;
    if (pure_)
        return boxes; // only the curves, which have a layer of their own
    auto boxOf = [&](const CurvePlacement &c) {
        const double sx = g.shiftX;
        QRect box;
        if (!key_.GearForm) {
            box = Box(RoundToPixel(c.cx - g.r + sx), RoundToPixel(c.cy - g.r),
                      RoundToPixel(c.cx + g.r + sx), RoundToPixel(c.cy + g.r));
        } else {
            // Vertices lie at the tip radius r - 1 and the root radius 10 less,
            // either of which may be the farther one for a tiny wheel.
            const double tip = double(g.r) - 1.0;
            const double reach = std::max(std::fabs(tip), std::fabs(tip - 10.0)) + 1.0;
            const double wx = RoundToPixel(c.cx + sx), wy = RoundToPixel(c.cy);
            box = Box(wx - reach, wy - reach, wx + reach, wy + reach);
        }
        const double ax = RoundToPixel(c.cx) + sx, ay = RoundToPixel(c.cy);
        box |= Box(ax, ay, double(c.tx) + sx, c.ty); // the arm
        box |= Box(RoundToPixel(c.cx - 5 + sx), RoundToPixel(c.cy - 5), RoundToPixel(c.cx + 5 + sx),
                   RoundToPixel(c.cy + 5));
        box |= Box(double(c.tx) - 5 + sx, c.ty - 5, double(c.tx) + 5 + sx, c.ty + 5);
        return box;
    };
    if (g.epi)
        boxes.append(boxOf(g.epiCurve));
    if (g.hypo)
        boxes.append(boxOf(g.hypoCurve));
    return boxes;
}

void LayeredFrame::ComposeWhole(QImage &frame, LessonState &state, const FrameSize &size,
                                const SceneSwitches &switches, const SceneLayout &layout)
{
    const double angle = state.RollAngle;
    if (fixedValid_)
        CopyArea(frame, fixed_, frame.rect());
    raster::PixelBuffer pixels = PixelsOf(frame);
    raster::RasterCanvas canvas(pixels);
    if (!fixedValid_)
        DrawFixedParts(canvas, state, size, switches);
    const FrameContext onFrame = MakeFrameContext(canvas, state, size, switches);
    if (!pure_)
        DrawRollingWheels(onFrame, layout);
    // The pieces the layer would get from its start paint exactly the pixels
    // of the whole polylines, in the curves' pen.
    canvas.SetPenColor(pure_ ? colors::Black : colors::Red);
    const int n = std::max(0, RoundToPixel(angle));
    if (n > 0) {
        if (layout.epi)
            DrawCurvePieces(canvas, frame.rect(), epiVertices_.UpTo(n, trig_), 0, n,
                            epiVertices_.Period(), layout.shiftX);
        if (layout.hypo)
            DrawCurvePieces(canvas, frame.rect(), hypoVertices_.UpTo(n, trig_), 0, n,
                            hypoVertices_.Period(), layout.shiftX);
    }
    if (!pure_)
        DrawArmsAndMarkers(onFrame, layout);
    canvas.Flush();
    exact_ &= canvas.Exact();
}

void LayeredFrame::Recompose(QImage &frame, const FrameContext &context, const SceneLayout &layout,
                             const QVector<QRect> &rects)
{
    if (rects.isEmpty())
        return;
    raster::PixelBuffer pixels = PixelsOf(frame);
    // The boxes of the moving parts, one per curve shown, epicycloid first.
    qsizetype box = 0;
    const QRect epiBox = layout.epi ? lastMoving_.value(box++) : QRect();
    const QRect hypoBox = layout.hypo ? lastMoving_.value(box++) : QRect();
    for (const QRect &rect : rects) {
        raster::RasterCanvas canvas(pixels, 1.0, ClipOf(rect));
        const FrameContext onFrame = On(canvas, context);
        // In the scene's order: fixed parts, rolling wheels, curves, arms and
        // markers.
        CopyArea(frame, fixed_, rect);
        // A curve's wheel, arm and markers lie wholly inside its box, so one
        // whose box misses the rectangle draws nothing there and is left out;
        // the pens are set as in the whole scene. Both curves draw the fixed centre's marker,
        // the second over the first's tracing point: where that marker is, both
        // draw their arms and markers.
        SceneLayout here = layout;
        here.epi = layout.epi && epiBox.intersects(rect);
        here.hypo = layout.hypo && hypoBox.intersects(rect);
        if (!pure_)
            DrawRollingWheels(onFrame, here);
        canvas.Flush();
        const QRect curves = rect & curveBounds_;
        if (!curves.isEmpty())
            LayCurvesOver(frame, curves_, curves);
        if (!pure_)
            DrawArmsAndMarkers(onFrame, fixedMarker_.intersects(rect) ? layout : here);
        canvas.Flush();
        exact_ &= canvas.Exact();
    }
}

} // namespace zyk
