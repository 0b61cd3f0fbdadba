// SPDX-License-Identifier: GPL-3.0-or-later
// Composition of one whole frame onto a canvas: white clear, the starting pen,
// brush and font, the placement values Base, ShiftX and CenterX, the optional
// grids and then the rolling-circle scene. The window, the command line and the
// tests all draw through Darstellungx.
#pragma once

#include "core/curve_mode.h"
#include "core/lesson_state.h"
#include "draw/canvas.h"

#include <cstdint>

namespace zyk {

// The choices that enter a frame: "reine Kurve", "Zahnrad", the curve chosen
// with the radio buttons, and the views of the context menu, which
// are off unless chosen and then change the frame: the curve facts in the
// top-left corner, wide pens with large markers for a projector, and the scene
// scaled to fit the drawing area.
struct SceneSwitches
{
    bool PureCurve = false;
    bool GearForm = false;
    CurveMode Curve = CurveMode::Epicycloid;
    bool CurveFacts = false;
    bool Projector = false;
    bool FitView = false; // "Einpassen": scene scaled to fit the drawing area
};

// The projector view: pen width of the circles, curves and arms, and the
// radius of the markers (5 otherwise).
inline constexpr int ProjectorPenWidth = 3;
inline constexpr int ProjectorMarkerRadius = 9;

// Sizes of the drawing panel and of the paint box inside it. The paint box fills
// the panel, so the two agree in practice; clearing and ShiftX use the panel,
// the grids use the paint box.
struct FrameSize
{
    std::int32_t PanelWidth = 0;
    std::int32_t PanelHeight = 0;
    std::int32_t PaintWidth = 0;
    std::int32_t PaintHeight = 0;

    static FrameSize Uniform(std::int32_t width, std::int32_t height)
    {
        return {width, height, width, height};
    }
};

// What one frame hands to the grids, the scene and the gear outline.
struct FrameContext
{
    Canvas &canvas;
    std::int32_t PanelWidth;
    std::int32_t PanelHeight;
    std::int32_t PaintWidth;
    std::int32_t PaintHeight;
    std::int32_t Base;    // ScaledUnits(200)
    std::int32_t CenterX; // Base + ShiftX: x of the fixed circle's centre
    std::int32_t ShiftX;
    bool PureCurve;
    bool GearForm;
    // Which curves the frame shows; derived once per frame from "Hypozykloide"
    // and "beide Kurven" (CurveModeOf).
    CurveMode Curve;
    bool Projector = false; // wide pens and large markers
};

// The start of every frame: white brush, black solid pen of width 1, and the
// whole panel cleared to white.
void ClearFrame(Canvas &canvas, const FrameSize &size);

// The horizontal shift of the scene in a drawing area of that size: whole steps
// of 50 pixels towards the middle of a wide panel.
std::int32_t ShiftXFor(const FrameSize &size, double scale);

// The placement values of a frame (Base, ShiftX, CenterX) with the sizes and
// switches, drawing on canvas. Writes state.ShiftX.
FrameContext MakeFrameContext(Canvas &canvas, LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches);

// Draws one frame. Writes state.ShiftX; reads Scale, Pos1 ... Pos3, RollAngle
// and the grid flags, and Pos4 when the curve facts are shown.
void Darstellungx(Canvas &canvas, LessonState &state, const FrameSize &size,
                  const SceneSwitches &switches);

// The layers of a frame, in the order Darstellungx draws them: what stays put
// while the wheels roll (the clear, the grids, the fixed wheel), the rolling
// wheels, the curves, the arms and markers, the curve facts. Only the
// curves depend on the roll angle besides the wheels and the arms.
enum class SceneLayer
{
    Fixed,
    Wheels,
    Curves,
    Arms,
    Facts,
};
inline constexpr SceneLayer SceneLayers[] = {
    SceneLayer::Fixed, SceneLayer::Wheels, SceneLayer::Curves, SceneLayer::Arms, SceneLayer::Facts};

// The pen the curves are drawn with: red over the wheels, black in the
// pure-curve view, wide for a projector.
struct ScenePen
{
    Color Colour = colors::Red;
    int Width = 1;
};
ScenePen CurvePen(const SceneSwitches &switches);

// One layer of the frame, as Darstellungx draws it after the layers before it.
void DrawSceneLayer(Canvas &canvas, LessonState &state, const FrameSize &size,
                    const SceneSwitches &switches, SceneLayer layer);
// Sets the pen the layers before the wheels leave behind, for a canvas that
// has not drawn them.
void StartSceneLayer(Canvas &canvas, const SceneSwitches &switches);
// The same on a canvas that has not drawn the layers before it: first sets the
// pen they leave behind.
void DrawSceneLayerAlone(Canvas &canvas, LessonState &state, const FrameSize &size,
                         const SceneSwitches &switches, SceneLayer layer);

// The scene's coordinates as the canvas gets them: the fit view maps them
// onto the drawing area (x and y of a point, ShiftX included); otherwise they
// stay. The curve points a layer keeps go through this.
class SceneMapping
{
public:
    SceneMapping(LessonState &state, const FrameSize &size, const SceneSwitches &switches);
    Point Map(Point p) const { return fit_ ? Fitted(p) : p; }

private:
    Point Fitted(Point p) const;

    bool fit_ = false;
    double factor_ = 1.0, fromX_ = 0.0, fromY_ = 0.0, toX_ = 0.0, toY_ = 0.0;
};

// Everything Darstellungx reads: two frames with equal inputs have the same
// pixels, so a front end that has shown one need not compose the other. Pos4
// counts only while the curve facts are shown.
struct FrameInputs
{
    double Scale = 0.0;
    std::int32_t Pos1 = 0, Pos2 = 0, Pos3 = 0, Pos4 = 0;
    double RollAngle = 0.0;
    bool DotGrid = false, PaperGrid = false;
    std::int32_t PanelWidth = 0, PanelHeight = 0, PaintWidth = 0, PaintHeight = 0;
    bool PureCurve = false, GearForm = false;
    CurveMode Curve = CurveMode::Epicycloid;
    bool CurveFacts = false, Projector = false, FitView = false;
    friend bool operator==(const FrameInputs &, const FrameInputs &) = default;
};
FrameInputs InputsOf(const LessonState &state, const FrameSize &size,
                     const SceneSwitches &switches);

// Move-to and line-to; the end point itself is not painted.
void DrawLine(Canvas &canvas, int x1, int y1, int x2, int y2);
// The same with ShiftX added to both x.
void DrawShiftedLine(const FrameContext &frame, int x1, int y1, int x2, int y2);

void DrawDotGrid(const FrameContext &frame);
void DrawPaperGrid(const FrameContext &frame);

} // namespace zyk
