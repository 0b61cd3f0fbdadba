// SPDX-License-Identifier: GPL-3.0-or-later
// A frame that costs what changes. The animation's frames differ only a little:
// the angle grows by half a step, so each curve gains a few segments and the
// rolling wheels, arms and markers move. LayeredFrame keeps what does not move
// (the white clear, the grids and the fixed wheel) as one image, the curves drawn
// so far as another, and the curve vertices of the current parameters; a frame
// then recomposes only the rectangles where something moved or a segment was
// added, and reports them, so only they need to reach the screen.
//
// Every frame is pixel for pixel the one Darstellungx draws for the same state:
// the layers are drawn by the raster canvas and composed in the scene's order
// (fixed parts, rolling wheels, curves, arms and markers), the curve layer
// holds opaque pixels of one colour over zero, and a rectangle is recomposed
// only when every moving part it touches lies wholly inside it.
#pragma once

#include "core/lesson_state.h"
#include "draw/curve_vertices.h"
#include "draw/frame_composition.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <span>
#include <vector>

namespace zyk {

// Whether LayeredFrame reproduces the full composition for these switches and
// state at this device pixel ratio (of the frame image). The one place that
// decides: views that LayeredFrame does not know must fall back to the full
// composition, so add their switches here as refusals until it handles them.
bool FastPathApplies(const SceneSwitches &switches, const LessonState &state,
                     double devicePixelRatio);

// The direction class in which Qt's aliased line drawing steps along a line
// between whole pixels: mainly vertical or horizontal, and which way.
enum class LineDirection
{
    None, // no length
    TopToBottom,
    BottomToTop,
    LeftToRight,
    RightToLeft,
};
LineDirection DirectionOf(const Point &from, const Point &to);

// Where a polyline that adds segments drawn + 1 ... target of points to those
// already painted may begin, so that together they paint exactly the pixels of
// the whole polyline 0 ... target: the latest vertex a <= drawn whose segments
// before and after run in the same direction inside the given rectangle (a
// fresh polyline then paints as the continued one does), or 0.
int ChunkStart(std::span<const Point> points, int drawn, int target, const QRect &inside,
               int shiftX);

// A polyline of points[from] ... points[to], drawn on its own.
struct CurvePiece
{
    int from = 0;
    int to = 0;
};

// The polylines that extend a layer holding segments 1 ... drawn of a curve to
// segments 1 ... target (segment j joins vertex j - 1 and vertex j), appended to
// pieces. Segments that paint exactly what their twin one period earlier
// painted are left out; each piece begins where ChunkStart says. period is 0
// when the curve has none.
void CurvePieces(std::span<const Point> points, int drawn, int target, int period,
                 const QRect &inside, int shiftX, std::vector<CurvePiece> &pieces);

class LayeredFrame
{
public:
    // Composes the frame of state into frame (RGB32 at the panel's size; made so
    // when it is not) and returns the area that changed. frame must hold what the
    // last call left there, or Invalidate() must have been called since. Writes
    // state.ShiftX, like Darstellungx.
    QRegion Compose(QImage &frame, LessonState &state, const FrameSize &size,
                    const SceneSwitches &switches);
    // The next Compose draws the whole frame afresh.
    void Invalidate() { valid_ = false; }

private:
    // What the layers depend on; the roll angle is not part of it.
    struct Key
    {
        std::int32_t Pos1 = 0, Pos2 = 0, Pos3 = 0;
        double Scale = 0.0;
        std::int32_t PanelWidth = 0, PanelHeight = 0, PaintWidth = 0, PaintHeight = 0;
        bool PureCurve = false, GearForm = false;
        CurveMode Curve = CurveMode::Epicycloid;
        bool DotGrid = false, PaperGrid = false;
        friend bool operator==(const Key &, const Key &) = default;
    };

    // A shape beyond the raster canvas's reach was left out: the whole frame
    // is drawn by QPainter, and the next frame is built afresh.
    void DrawWithPainter(QImage &frame, LessonState &state, const FrameSize &size,
                         const SceneSwitches &switches);
    void BuildFixedLayer(LessonState &state, const FrameSize &size, const SceneSwitches &switches);
    // The clear, the grids and the fixed wheel, drawn on canvas.
    static void DrawFixedParts(Canvas &canvas, LessonState &state, const FrameSize &size,
                               const SceneSwitches &switches);
    void ClearCurveLayer();
    // Draws the segments of the curves up to angle that the layer lacks; returns
    // the area they cover.
    QRect ExtendCurves(const SceneLayout &layout, double angle);
    // Boxes of the parts that move with the angle, one per curve.
    QVector<QRect> MovingBoxes(const SceneLayout &layout) const;
    void Recompose(QImage &frame, const FrameContext &context, const SceneLayout &layout,
                   const QVector<QRect> &rects);
    // The whole frame, with the curves (and the fixed parts, while they have no
    // layer) drawn onto it directly.
    void ComposeWhole(QImage &frame, LessonState &state, const FrameSize &size,
                      const SceneSwitches &switches, const SceneLayout &layout);

    bool valid_ = false;
    // Whether the raster canvas drew every shape of this frame.
    bool exact_ = true;
    Key key_;
    bool fixedValid_ = false;
    Key fixedKey_;
    const uchar *frameBits_ = nullptr;
    QImage fixed_;
    QImage curves_;
    QRect curveBounds_;
    // The curve layer still holds an earlier frame's curves; it is to show the
    // curves up to staleAngle_ before the next frame builds on it.
    bool curvesStale_ = false;
    double staleAngle_ = 0.0;
    WholeDegreeTrig trig_;
    CurveVertices epiVertices_;
    CurveVertices hypoVertices_;
    // What the curve layer covers of each curve: its segments 1 ... count, and
    // whether the curve ended at its start.
    struct CurveOnLayer
    {
        int count = 0;
        bool closed = false;
    };
    CurveOnLayer epiOnLayer_;
    CurveOnLayer hypoOnLayer_;
    bool pure_ = false;
    QVector<QRect> lastMoving_;
    QRect fixedMarker_;
};

} // namespace zyk
