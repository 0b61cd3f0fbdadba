#include "draw/rolling_circle_scene.h"

#include "draw/gear_outline.h"

#include <cmath>
#include <numbers>

namespace zyk {

namespace {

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

// One curve: its rolling centre's distance from the fixed centre (A or D) and
// the vertical direction of travel (+1 for the epicycloid, -1 for the
// hypocycloid, whose centre runs the other way round).
struct Curve
{
    double distance;
    double ySign;
    double cx = 0.0; // rolling centre, without ShiftX
    double cy = 0.0;
    int tx = 0; // tracing point, without ShiftX
    int ty = 0;
};

struct Geometry
{
    int R, r, d;
    double theta;
    int base, centerY, shiftX;
};

void PlaceCentre(Curve &c, const Geometry &g)
{
    c.cx = g.base + c.distance * std::cos(g.theta);
    c.cy = g.centerY + c.ySign * c.distance * std::sin(g.theta);
}

// The polyline in one-degree steps up to Round(angle), then the tracing point at
// the exact angle.
void TraceCurve(Canvas &canvas, Curve &c, const Geometry &g, double angle)
{
    const double k = c.distance / g.r;
    const int steps = Round(angle);
    canvas.MoveTo(Round(g.base + c.distance - g.d) + g.shiftX, g.centerY);
    for (int i = 1; i <= steps; ++i) {
        const int x = Round(g.base + c.distance * CosDeg(i) - g.d * CosDeg(k * i));
        const int y = Round(g.centerY + c.ySign * c.distance * SinDeg(i) - g.d * SinDeg(k * i));
        canvas.LineTo(x + g.shiftX, y);
    }
    c.tx = Round(g.base + c.distance * std::cos(g.theta) - g.d * std::cos(k * g.theta));
    c.ty =
        Round(g.centerY + c.ySign * c.distance * std::sin(g.theta) - g.d * std::sin(k * g.theta));
}

void RollingCircle(Canvas &canvas, const Curve &c, const Geometry &g)
{
    canvas.Ellipse(Round(c.cx - g.r + g.shiftX), Round(c.cy - g.r), Round(c.cx + g.r + g.shiftX),
                   Round(c.cy + g.r));
}

void FixedGear(const FrameContext &frame, CurveMode mode, const Geometry &g, int nR)
{
    Canvas &c = frame.canvas;
    const int x = frame.CenterX, y = g.centerY, R = g.R;
    c.SetBrushColor(colors::LightGrey);
    c.SetPenColor(colors::Blue);
    switch (mode) {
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
        GearOutline(c, nR, x, y, R + 10, 0.0);
        c.SetBrushColor(colors::White);
        GearOutline(c, nR, x, y, R, 0.0);
        break;
    }
}

void ArmAndMarkers(const FrameContext &frame, const Curve &c, const Geometry &g)
{
    Canvas &canvas = frame.canvas;
    DrawShiftedLine(frame, Round(c.cx), Round(c.cy), c.tx, c.ty);
    canvas.SetBrushColor(colors::Red);
    canvas.Ellipse(Round(c.cx - 5 + g.shiftX), Round(c.cy - 5), Round(c.cx + 5 + g.shiftX),
                   Round(c.cy + 5));
    canvas.Ellipse(frame.CenterX - 5, g.centerY - 5, frame.CenterX + 5, g.centerY + 5);
    canvas.SetBrushColor(colors::Blue);
    canvas.Ellipse(c.tx - 5 + g.shiftX, c.ty - 5, c.tx + 5 + g.shiftX, c.ty + 5);
}

} // namespace

CurveMode CurveModeOf(const FrameContext &frame)
{
    if (frame.BothSelected)
        return CurveMode::BothCurves;
    if (frame.HypoSelected)
        return CurveMode::Hypocycloid;
    return CurveMode::Epicycloid;
}

void RollingCircleScene(const FrameContext &frame, const LessonState &state)
{
    Canvas &canvas = frame.canvas;
    const CurveMode mode = CurveModeOf(frame);
    const bool epi = mode != CurveMode::Hypocycloid;
    const bool hypo = mode != CurveMode::Epicycloid;

    // Radii and offset as the controls can hold them (a lesson script's are
    // kept there already), so that every sum below stays within 32 bits.
    const std::int32_t R = BoundedScriptValue(state.Pos1);
    const std::int32_t r = BoundedScriptValue(state.Pos2);
    const Geometry g{R,
                     r,
                     r + BoundedScriptValue(state.Pos3),
                     state.RollAngle * DegToRad,
                     frame.Base,
                     ScaledUnits(190, state.Scale),
                     frame.ShiftX};
    Curve epiCurve{double(g.R + g.r), +1.0};
    Curve hypoCurve{double(g.R - g.r), -1.0};
    PlaceCentre(epiCurve, g);
    PlaceCentre(hypoCurve, g);

    if (!frame.PureCurve) {
        if (!frame.GearForm) {
            canvas.SetBrushColor(colors::LightGrey);
            canvas.SetPenColor(colors::Blue);
            canvas.Ellipse(frame.CenterX - g.R, g.centerY - g.R, frame.CenterX + g.R,
                           g.centerY + g.R);
            canvas.SetBrushColor(colors::LightYellow);
            canvas.SetPenColor(colors::Red);
            if (epi)
                RollingCircle(canvas, epiCurve, g);
            if (hypo)
                RollingCircle(canvas, hypoCurve, g);
        } else {
            const int nR = TeethCount(g.R);
            const int nr = TeethCount(g.r);
            FixedGear(frame, mode, g, nR);
            canvas.SetBrushColor(colors::LightYellow);
            canvas.SetPenColor(colors::Red);
            // The rolling wheels turn by the teeth ratio, so they stay in mesh.
            const double ratio = -double(nR) / nr;
            if (epi)
                GearOutline(canvas, nr, Round(epiCurve.cx + g.shiftX), Round(epiCurve.cy), g.r - 1,
                            g.theta * ratio - g.theta + std::numbers::pi);
            if (hypo)
                GearOutline(canvas, nr, Round(hypoCurve.cx + g.shiftX), Round(hypoCurve.cy),
                            g.r - 1, g.theta * ratio + g.theta);
        }
    }

    // The curves take whatever pen the circles left: red, or black in the
    // pure-curve view.
    if (epi)
        TraceCurve(canvas, epiCurve, g, state.RollAngle);
    if (hypo)
        TraceCurve(canvas, hypoCurve, g, state.RollAngle);

    if (!frame.PureCurve) {
        if (epi)
            ArmAndMarkers(frame, epiCurve, g);
        if (hypo)
            ArmAndMarkers(frame, hypoCurve, g);
    }
}

} // namespace zyk
