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

void Darstellungx(Canvas &canvas, LessonState &state, const FrameSize &size,
                  const SceneSwitches &switches)
{
    ClearFrame(canvas, size);
    canvas.SetFont(FontSpec{"Verdana", 10, colors::Black, false, false});

    const FrameContext frame = MakeFrameContext(canvas, state, size, switches);

    if (state.DotGrid)
        DrawDotGrid(frame);
    if (state.PaperGrid)
        DrawPaperGrid(frame);

    if (switches.Projector)
        canvas.SetPenWidth(ProjectorPenWidth);
    if (!switches.FitView) {
        RollingCircleScene(frame, state);
    } else {
        // The scene is composed as always and mapped onto the canvas: its fixed
        // centre goes to the middle of the panel, scaled to fit.
        const double factor =
            FitFactor(SceneReach(state, switches), size.PanelWidth, size.PanelHeight);
        FitCanvas fitted(canvas, factor, frame.CenterX, ScaledUnits(190, state.Scale),
                         size.PanelWidth / 2.0, size.PanelHeight / 2.0);
        // FrameContext holds a reference; it is built anew around the mapping canvas.
        RollingCircleScene(FrameContext{fitted, frame.PanelWidth, frame.PanelHeight,
                                        frame.PaintWidth, frame.PaintHeight, frame.Base,
                                        frame.CenterX, frame.ShiftX, frame.PureCurve,
                                        frame.GearForm, frame.Curve, frame.Projector},
                           state);
    }
    // The facts stand in the corner of the drawing area, outside any fitting.
    if (switches.CurveFacts)
        DrawCurveFacts(frame, state);
}

} // namespace zyk
