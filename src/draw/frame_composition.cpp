// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/frame_composition.h"

#include "draw/curve_facts_text.h"
#include "draw/fit_view.h"
#include "draw/rolling_circle_scene.h"

namespace zyk {

void DrawLine(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void DrawShiftedLine(const FrameContext &frame, int x1, int y1, int x2, int y2)
{
    DrawLine(frame.canvas, x1 + frame.ShiftX, y1, x2 + frame.ShiftX, y2);
}

namespace {

// Each grid loop draws its first line unconditionally and tests the next line's
// position afterwards, so even a tiny area gets one line at the first spacing.
void VerticalLines(const FrameContext &frame, int spacing)
{
    int k = 1;
    do {
        DrawLine(frame.canvas, spacing * k, 1, spacing * k, frame.PaintHeight);
        ++k;
    } while (spacing * k <= frame.PaintWidth);
}

void HorizontalLines(const FrameContext &frame, int spacing)
{
    int k = 1;
    do {
        DrawLine(frame.canvas, 1, spacing * k, frame.PaintWidth, spacing * k);
        ++k;
    } while (spacing * k <= frame.PaintHeight);
}

} // namespace

void DrawDotGrid(const FrameContext &frame)
{
    frame.canvas.SetPenColor(colors::Silver);
    frame.canvas.SetPenStyle(PenStyle::Dot);
    VerticalLines(frame, 50);
    HorizontalLines(frame, 50);
    frame.canvas.SetPenStyle(PenStyle::Solid);
    frame.canvas.SetPenColor(colors::Black);
}

void DrawPaperGrid(const FrameContext &frame)
{
    Canvas &c = frame.canvas;
    c.SetPenColor(colors::PaperFine);
    VerticalLines(frame, 10);
    c.SetPenColor(colors::PaperCoarse);
    VerticalLines(frame, 50);
    c.SetPenColor(colors::PaperFine);
    HorizontalLines(frame, 10);
    c.SetPenColor(colors::PaperCoarse);
    HorizontalLines(frame, 50);
    c.SetPenColor(colors::Black);
}

void ClearFrame(Canvas &canvas, const FrameSize &size)
{
    canvas.SetBrushColor(colors::White);
    canvas.SetPenColor(colors::Black);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(PenStyle::Solid);
    // One pixel beyond every edge: the white fill covers the whole bitmap and
    // the black outline falls outside it.
    canvas.Rectangle(-1, -1, size.PanelWidth + 1, size.PanelHeight + 1);
}

std::int32_t ShiftXFor(const FrameSize &size, double scale)
{
    // C++ division truncates toward zero, as the rule wants.
    return ((size.PanelWidth / 2) - ScaledUnits(200, scale)) / 50 * 50;
}

FrameContext MakeFrameContext(Canvas &canvas, LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches)
{
    const std::int32_t base = ScaledUnits(200, state.Scale);
    state.ShiftX = ShiftXFor(size, state.Scale);

    return FrameContext{canvas,
                        size.PanelWidth,
                        size.PanelHeight,
                        size.PaintWidth,
                        size.PaintHeight,
                        base,
                        base + state.ShiftX,
                        state.ShiftX,
                        switches.PureCurve,
                        switches.GearForm,
                        switches.Curve,
                        switches.Projector};
}

FrameInputs InputsOf(const LessonState &state, const FrameSize &size, const SceneSwitches &switches)
{
    // "Kurvenlänge" shows only in the curve facts.
    const std::int32_t turns = switches.CurveFacts ? state.Pos4 : 0;
    return FrameInputs{state.Scale,
                       state.Pos1,
                       state.Pos2,
                       state.Pos3,
                       turns,
                       state.RollAngle,
                       state.DotGrid,
                       state.PaperGrid,
                       size.PanelWidth,
                       size.PanelHeight,
                       size.PaintWidth,
                       size.PaintHeight,
                       switches.PureCurve,
                       switches.GearForm,
                       switches.Curve,
                       switches.CurveFacts,
                       switches.Projector,
                       switches.FitView};
}

namespace {

// The placement of the fit view: the scene's fixed centre to the middle of the
// panel, scaled to fit.
struct FitPlacement
{
    double factor, fromX, fromY, toX, toY;
};

FitPlacement FitOf(const FrameContext &frame, const LessonState &state, const FrameSize &size,
                   const SceneSwitches &switches)
{
    return FitPlacement{FitFactor(SceneReach(state, switches), size.PanelWidth, size.PanelHeight),
                        double(frame.CenterX), double(ScaledUnits(190, state.Scale)),
                        size.PanelWidth / 2.0, size.PanelHeight / 2.0};
}

// Runs draw with the context the scene draws in: the frame's own, or in the
// fit view one around a canvas that maps the scene onto the frame.
template <typename Draw>
void InScene(const FrameContext &frame, const LessonState &state, const FrameSize &size,
             const SceneSwitches &switches, Draw draw)
{
    if (!switches.FitView) {
        draw(frame);
        return;
    }
    const FitPlacement f = FitOf(frame, state, size, switches);
    FitCanvas fitted(frame.canvas, f.factor, f.fromX, f.fromY, f.toX, f.toY);
    // FrameContext holds a reference; it is built anew around the mapping canvas.
    draw(FrameContext{fitted, frame.PanelWidth, frame.PanelHeight, frame.PaintWidth,
                      frame.PaintHeight, frame.Base, frame.CenterX, frame.ShiftX, frame.PureCurve,
                      frame.GearForm, frame.Curve, frame.Projector});
}

} // namespace

ScenePen CurvePen(const SceneSwitches &switches)
{
    return ScenePen{switches.PureCurve ? colors::Black : colors::Red,
                    switches.Projector ? ProjectorPenWidth : 1};
}

void DrawSceneLayer(Canvas &canvas, LessonState &state, const FrameSize &size,
                    const SceneSwitches &switches, SceneLayer layer)
{
    if (layer == SceneLayer::Fixed) {
        ClearFrame(canvas, size);
        canvas.SetFont(FontSpec{"Verdana", 10, colors::Black, false, false});
    }
    const FrameContext frame = MakeFrameContext(canvas, state, size, switches);
    switch (layer) {
    case SceneLayer::Fixed:
        if (state.DotGrid)
            DrawDotGrid(frame);
        if (state.PaperGrid)
            DrawPaperGrid(frame);
        if (switches.Projector)
            canvas.SetPenWidth(ProjectorPenWidth);
        if (!switches.PureCurve)
            InScene(frame, state, size, switches, [&](const FrameContext &scene) {
                DrawFixedWheel(scene, LayoutScene(scene, state));
            });
        break;
    case SceneLayer::Wheels:
        if (!switches.PureCurve)
            InScene(frame, state, size, switches, [&](const FrameContext &scene) {
                DrawRollingWheels(scene, LayoutScene(scene, state));
            });
        break;
    case SceneLayer::Curves:
        // The curves take the pen the wheels left: red, or black in the
        // pure-curve view (CurvePen says which).
        InScene(frame, state, size, switches, [&](const FrameContext &scene) {
            DrawCurves(scene, LayoutScene(scene, state), state.RollAngle);
        });
        break;
    case SceneLayer::Arms:
        if (!switches.PureCurve)
            InScene(frame, state, size, switches, [&](const FrameContext &scene) {
                DrawArmsAndMarkers(scene, LayoutScene(scene, state));
            });
        break;
    case SceneLayer::Facts:
        // The facts stand in the corner of the drawing area, outside any fitting.
        if (switches.CurveFacts)
            DrawCurveFacts(frame, state);
        break;
    }
}

void StartSceneLayer(Canvas &canvas, const SceneSwitches &switches)
{
    // What every layer after the fixed one finds: a solid pen of the scene's
    // width, in the curves' colour (the wheels end on it, the arms keep it).
    const ScenePen pen = CurvePen(switches);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(pen.Width);
    canvas.SetPenColor(pen.Colour);
}

void DrawSceneLayerAlone(Canvas &canvas, LessonState &state, const FrameSize &size,
                         const SceneSwitches &switches, SceneLayer layer)
{
    StartSceneLayer(canvas, switches);
    DrawSceneLayer(canvas, state, size, switches, layer);
}

SceneMapping::SceneMapping(LessonState &state, const FrameSize &size, const SceneSwitches &switches)
{
    if (!switches.FitView)
        return;
    NullCanvas none;
    const FitPlacement f =
        FitOf(MakeFrameContext(none, state, size, switches), state, size, switches);
    fit_ = true;
    factor_ = f.factor;
    fromX_ = f.fromX;
    fromY_ = f.fromY;
    toX_ = f.toX;
    toY_ = f.toY;
}

Point SceneMapping::Fitted(Point p) const
{
    return Point{FitCoordinate(p.x, factor_, fromX_, toX_),
                 FitCoordinate(p.y, factor_, fromY_, toY_)};
}

void Darstellungx(Canvas &canvas, LessonState &state, const FrameSize &size,
                  const SceneSwitches &switches)
{
    for (const SceneLayer layer : SceneLayers)
        DrawSceneLayer(canvas, state, size, switches, layer);
}

} // namespace zyk
