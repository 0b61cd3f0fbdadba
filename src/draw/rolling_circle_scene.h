// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's picture: the fixed circle, the rolling circle or circles (or gear
// wheels), the epicycloid and hypocycloid traced up to the roll angle, the arms
// and the markers, in pieces: the frame composition draws them as its layers,
// in this order (fixed wheel, rolling wheels, curves, arms and markers).
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <cstdint>

namespace zyk {

// One curve's placement at the current angle: its rolling centre's distance
// from the fixed centre (A or D), the vertical direction of travel (+1 for the
// epicycloid, -1 for the hypocycloid, whose centre runs the other way round),
// the rolling centre and the tracing point, both without ShiftX.
struct CurvePlacement
{
    double distance = 0.0;
    double ySign = 1.0;
    double cx = 0.0;
    double cy = 0.0;
    int tx = 0;
    int ty = 0;
};

// Everything the scene computes from the lesson state and the frame before it
// draws: radii, angle, placement values and both curves' placements.
struct SceneLayout
{
    CurveMode mode = CurveMode::Epicycloid;
    bool epi = true;
    bool hypo = false;
    int R = 0, r = 0, d = 0;
    double theta = 0.0;
    int base = 0, centerY = 0, shiftX = 0;
    CurvePlacement epiCurve;
    CurvePlacement hypoCurve;
};

SceneLayout LayoutScene(const FrameContext &frame, const LessonState &state);

// The fixed circle or the fixed gear ring (the caller skips it in the
// pure-curve view).
void DrawFixedWheel(const FrameContext &frame, const SceneLayout &layout);
// The rolling circles or wheels; leaves the pen red, which the curves take.
void DrawRollingWheels(const FrameContext &frame, const SceneLayout &layout);
// The arms and markers of the selected curves, over the curves, with the red
// pen that the rolling wheels left.
void DrawArmsAndMarkers(const FrameContext &frame, const SceneLayout &layout);

// Point i (whole degrees of the roll angle) of a curve, without ShiftX:
// Round(Base + A cos i - d cos ki), Round(CenterY +- A sin i - d sin ki) with
// k = distance / r. The sines and cosines are passed in, so a caller may take
// them from a table of the very same values.
inline Point CurvePoint(const SceneLayout &g, const CurvePlacement &c, double cosI, double sinI,
                        double cosKI, double sinKI)
{
    return Point{RoundToPixel(g.base + c.distance * cosI - g.d * cosKI),
                 RoundToPixel(g.centerY + c.ySign * c.distance * sinI - g.d * sinKI)};
}

// The curve's ratio k of turning to rolling.
inline double CurveRatio(const SceneLayout &g, const CurvePlacement &c)
{
    return c.distance / g.r;
}

// The start point of a curve (angle 0), without ShiftX.
inline Point CurveStart(const SceneLayout &g, const CurvePlacement &c)
{
    return Point{RoundToPixel(g.base + c.distance - g.d), g.centerY};
}

// The curves shown, each a polyline in one-degree steps up to Round(angle), in
// the pen the canvas has.
void DrawCurves(const FrameContext &frame, const SceneLayout &layout, double angle);

} // namespace zyk
