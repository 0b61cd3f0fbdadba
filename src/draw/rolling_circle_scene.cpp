// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/rolling_circle_scene.h"

#include "draw/gear_outline.h"

#include <cmath>
#include <numbers>

namespace zyk {

namespace {

// Computes the picture's geometry once and then draws it in layers. LayoutScene turns the lesson
// state and frame into a SceneLayout, and the drawing functions read that layout without changing
// it, so wheels, curves and markers agree on one roll angle. Placements are kept without shiftX,
// which is added at drawing time. Brush and pen are state held by the canvas: DrawRollingWheels
// leaves the red pen that DrawCurves and DrawArmsAndMarkers draw with, so these calls must keep
// their order.
constexpr double DegToRad = std::numbers::pi / 180.0;

double SinDeg(double x)
{
    return std::sin(x * DegToRad);
}
double CosDeg(double x)
{
    return std::cos(x * DegToRad);
}
int Round(double x)
{
    return RoundToPixel(x);
}

// Needs c.distance and c.ySign as well as the layout's r, d, theta, base and centerY to be set.
// With R = 150, r = 50, d = 50 and theta 0, the epicycloid's centre lies at base + 200 and its
// tracing point at base + 150.
void PlaceCurve(CurvePlacement &c, const SceneLayout &g)
{
    c.cx = g.base + c.distance * std::cos(g.theta);
    c.cy = g.centerY + c.ySign * c.distance * std::sin(g.theta);
    // The tracing point at the exact angle, so the polyline of whole degrees ends
    // within half a degree of the marker.
    const double k = CurveRatio(g, c);
    c.tx = Round(g.base + c.distance * std::cos(g.theta) - g.d * std::cos(k * g.theta));
    c.ty =
        Round(g.centerY + c.ySign * c.distance * std::sin(g.theta) - g.d * std::sin(k * g.theta));
}

// The polyline in one-degree steps up to Round(angle).
void TraceCurve(Canvas &canvas, const CurvePlacement &c, const SceneLayout &g, double angle)
{
    const double k = CurveRatio(g, c);
    // An angle that rounds to 0 leaves only the MoveTo, so no line is drawn.
    const int steps = Round(angle);
    const Point start = CurveStart(g, c);
    canvas.MoveTo(start.x + g.shiftX, start.y);
    for (int i = 1; i <= steps; ++i) {
        // For R = 150 and r = d = 50, k is 4; at i = 90 the second angle is 360 degrees and the
        // point is (base - 50, centerY + 200).
        const Point p = CurvePoint(g, c, CosDeg(i), SinDeg(i), CosDeg(k * i), SinDeg(k * i));
        canvas.LineTo(p.x + g.shiftX, p.y);
    }
}

void RollingCircle(Canvas &canvas, const CurvePlacement &c, const SceneLayout &g)
{
    canvas.Ellipse(Round(c.cx - g.r + g.shiftX), Round(c.cy - g.r), Round(c.cx + g.r + g.shiftX),
                   Round(c.cy + g.r));
}

void ArmAndMarkers(const FrameContext &frame, const CurvePlacement &c, const SceneLayout &g)
{
    Canvas &canvas = frame.canvas;
    DrawShiftedLine(frame, Round(c.cx), Round(c.cy), c.tx, c.ty);
    const int m = frame.Projector ? ProjectorMarkerRadius : 5;
    canvas.SetBrushColor(colors::Red);
    canvas.Ellipse(Round(c.cx - m + g.shiftX), Round(c.cy - m), Round(c.cx + m + g.shiftX),
                   Round(c.cy + m));
    canvas.Ellipse(frame.CenterX - m, g.centerY - m, frame.CenterX + m, g.centerY + m);
    // The tracing point comes last, so it stays visible when d is 0 and it falls on the rolling
    // centre.
    canvas.SetBrushColor(colors::Blue);
    canvas.Ellipse(c.tx - m + g.shiftX, c.ty - m, c.tx + m + g.shiftX, c.ty + m);
}

} // namespace

SceneLayout LayoutScene(const FrameContext &frame, const LessonState &state)
{
    SceneLayout g;
    g.mode = frame.Curve;
    g.epi = ShowsEpicycloid(g.mode);
    g.hypo = ShowsHypocycloid(g.mode);
    // Radii and offset as the controls can hold them (a lesson script's are
    // kept there already), so that every sum below stays within 32 bits.
    g.R = BoundedScriptValue(state.Pos1);
    g.r = BoundedScriptValue(state.Pos2);
    // Distance of the tracing point from the rolling centre: r = 50 with offset -20 gives 30.
    g.d = g.r + BoundedScriptValue(state.Pos3);
    g.theta = state.RollAngle * DegToRad;
    g.base = frame.Base;
    g.centerY = ScaledUnits(190, state.Scale);
    g.shiftX = frame.ShiftX;
    g.epiCurve.distance = double(g.R + g.r);
    g.epiCurve.ySign = +1.0;
    // Negative when r exceeds R: 50 and 80 give -30, which puts the rolling centre on the opposite
    // side.
    g.hypoCurve.distance = double(g.R - g.r);
    g.hypoCurve.ySign = -1.0;
    // Both curves are placed whatever the mode; this must follow the assignments above, which
    // PlaceCurve reads.
    PlaceCurve(g.epiCurve, g);
    PlaceCurve(g.hypoCurve, g);
    return g;
}

void DrawFixedWheel(const FrameContext &frame, const SceneLayout &g)
{
    Canvas &c = frame.canvas;
    const int x = frame.CenterX, y = g.centerY, R = g.R;
    c.SetBrushColor(colors::LightGrey);
    c.SetPenColor(colors::Blue);
    if (!frame.GearForm) {
        c.Ellipse(x - R, y - R, x + R, y + R);
        return;
    }
    const int nR = TeethCount(R);
    switch (g.mode) {
    case CurveMode::Epicycloid: // a ring with outward teeth from R to R + 10
        GearOutline(c, nR, x, y, R + 10, 0.0);
        c.SetBrushColor(colors::White);
        c.Ellipse(x - R + 11, y - R + 11, x + R - 10, y + R - 10);
        break;
    case CurveMode::Hypocycloid: // a ring with inward teeth from R - 10 to R
        c.Ellipse(x - R - 10, y - R - 10, x + R + 11, y + R + 11);
        c.SetBrushColor(colors::White);
        GearOutline(c, nR, x, y, R, 0.0);
        break;
    case CurveMode::BothCurves:
        // Same tooth count and angle in both outlines, so the white one cuts out a toothed band 10
        // pixels wide.
        GearOutline(c, nR, x, y, R + 10, 0.0);
        c.SetBrushColor(colors::White);
        GearOutline(c, nR, x, y, R, 0.0);
        break;
    }
}

void DrawRollingWheels(const FrameContext &frame, const SceneLayout &g)
{
    Canvas &canvas = frame.canvas;
    canvas.SetBrushColor(colors::LightYellow);
    canvas.SetPenColor(colors::Red);
    if (!frame.GearForm) {
        if (g.epi)
            RollingCircle(canvas, g.epiCurve, g);
        if (g.hypo)
            RollingCircle(canvas, g.hypoCurve, g);
        return;
    }
    const int nR = TeethCount(g.R);
    const int nr = TeethCount(g.r);
    // The rolling wheels turn by the teeth ratio, so they stay in mesh.
    const double ratio = -double(nR) / nr;
    if (g.epi)
        GearOutline(canvas, nr, Round(g.epiCurve.cx + g.shiftX), Round(g.epiCurve.cy), g.r - 1,
                    g.theta * ratio - g.theta + std::numbers::pi);
    if (g.hypo)
        GearOutline(canvas, nr, Round(g.hypoCurve.cx + g.shiftX), Round(g.hypoCurve.cy), g.r - 1,
                    g.theta * ratio + g.theta);
}

void DrawArmsAndMarkers(const FrameContext &frame, const SceneLayout &g)
{
    if (g.epi)
        ArmAndMarkers(frame, g.epiCurve, g);
    if (g.hypo)
        ArmAndMarkers(frame, g.hypoCurve, g);
}

// The angle is in degrees and separate from theta, which places the marker; both must come from
// the same roll angle for the curve to end there.
void DrawCurves(const FrameContext &frame, const SceneLayout &g, double angle)
{
    if (g.epi)
        TraceCurve(frame.canvas, g.epiCurve, g, angle);
    if (g.hypo)
        TraceCurve(frame.canvas, g.hypoCurve, g, angle);
}

} // namespace zyk
