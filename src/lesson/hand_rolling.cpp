// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/hand_rolling.h"

#include "draw/fit_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zyk {

namespace {

constexpr double DegPerRad = 180.0 / std::numbers::pi;

// A rolling circle's centre relative to the fixed centre, in scene pixels,
// and the direction of travel (+1 epicycloid, -1 hypocycloid).
struct Orbit
{
    double distance = 0.0;
    double ySign = 1.0;
};

Orbit OrbitOf(CurveMode curve, const LessonState &state)
{
    const double R = BoundedScriptValue(state.Pos1), r = BoundedScriptValue(state.Pos2);
    if (curve == CurveMode::Hypocycloid)
        return {R - r, -1.0};
    return {R + r, +1.0};
}

} // namespace

double HandRollEnd(int turns)
{
    return 360.0 * std::max(turns, 0);
}

double RolledAngle(double angle, double by, double end)
{
    if (by > 0.0)
        return angle >= end ? angle : std::min(angle + by, end);
    if (by < 0.0)
        return angle <= 0.0 ? angle : std::max(angle + by, 0.0);
    return angle;
}

double StepDegrees(int stepSize)
{
    return std::max(stepSize, 1) / 2.0;
}

double AngleAfterKey(double angle, AreaKey key, int stepSize, int turns)
{
    const double end = HandRollEnd(turns);
    switch (key) {
    case AreaKey::Right:
    case AreaKey::Up:
        return RolledAngle(angle, StepDegrees(stepSize), end);
    case AreaKey::Left:
    case AreaKey::Down:
        return RolledAngle(angle, -StepDegrees(stepSize), end);
    case AreaKey::PageUp:
        return RolledAngle(angle, 360.0, end);
    case AreaKey::PageDown:
        return RolledAngle(angle, -360.0, end);
    case AreaKey::Home:
        return 0.0;
    case AreaKey::End:
        return end;
    }
    return angle;
}

SceneOnScreen SceneOnScreenOf(const LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches)
{
    // As the frame places it: the fixed centre at (Base + ShiftX, CenterY) in
    // plain pixels, or in the middle of the panel, scaled, with "Einpassen".
    if (switches.FitView)
        return {size.PanelWidth / 2.0, size.PanelHeight / 2.0,
                FitFactor(SceneReach(state, switches), size.PanelWidth, size.PanelHeight)};
    return {double(ScaledUnits(200, state.Scale) + ShiftXFor(size, state.Scale)),
            double(ScaledUnits(190, state.Scale)), 1.0};
}

std::optional<CurveMode> GrabbedCircle(const LessonState &state, const FrameSize &size,
                                       const SceneSwitches &switches, int x, int y)
{
    if (switches.PureCurve)
        return std::nullopt;
    const SceneOnScreen scene = SceneOnScreenOf(state, size, switches);
    const double theta = state.RollAngle / DegPerRad;
    // The disc, or the marker on its centre where the circle is smaller.
    const double marker = switches.Projector ? ProjectorMarkerRadius : 5;
    const double reach =
        (std::max(std::abs(double(BoundedScriptValue(state.Pos2))), marker) + 1.0) * scene.Factor;
    std::optional<CurveMode> grabbed;
    double nearest = reach;
    for (CurveMode curve : {CurveMode::Epicycloid, CurveMode::Hypocycloid}) {
        const bool shown = curve == CurveMode::Epicycloid ? ShowsEpicycloid(switches.Curve)
                                                          : ShowsHypocycloid(switches.Curve);
        if (!shown)
            continue;
        const Orbit orbit = OrbitOf(curve, state);
        const double cx = scene.CentreX + scene.Factor * orbit.distance * std::cos(theta);
        const double cy =
            scene.CentreY + scene.Factor * orbit.ySign * orbit.distance * std::sin(theta);
        const double away = std::hypot(x - cx, y - cy);
        if (away <= nearest) {
            nearest = away;
            grabbed = curve;
        }
    }
    return grabbed;
}

double DraggedAngle(double angle, CurveMode grabbed, const LessonState &state,
                    const FrameSize &size, const SceneSwitches &switches, int x, int y)
{
    const SceneOnScreen scene = SceneOnScreenOf(state, size, switches);
    const Orbit orbit = OrbitOf(grabbed, state);
    const double dx = x - scene.CentreX, dy = y - scene.CentreY;
    if (orbit.distance == 0.0 || (dx == 0.0 && dy == 0.0))
        return angle;
    // The centre lies at distance (cos t, ySign sin t) from the fixed centre;
    // a negative distance (a hypocycloid's circle larger than the fixed one)
    // puts it on the far side.
    const double side = orbit.distance < 0.0 ? -1.0 : 1.0;
    const double pointer = std::atan2(orbit.ySign * dy * side, dx * side) * DegPerRad;
    // The shorter way round from where the circle stands now.
    double delta = std::remainder(pointer - angle, 360.0);
    if (delta <= -180.0)
        delta += 360.0;
    const double target = std::round((angle + delta) * 2.0) / 2.0;
    return RolledAngle(angle, target - angle, HandRollEnd(state.Pos4));
}

} // namespace zyk
