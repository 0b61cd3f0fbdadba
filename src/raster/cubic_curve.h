// SPDX-License-Identifier: GPL-3.0-or-later
// Cubic Bézier curves as Qt's painting code treats them: halving, flattening
// into line segments, and the curves that run at a fixed distance beside one
// (the two sides of a wide pen). Ellipses are drawn as four such curves.
#pragma once

#include "raster/float_geometry.h"

#include <utility>
#include <vector>

namespace zyk::raster {

struct CubicCurve
{
    PointF p1, p2, p3, p4; // start, two control points, end

    // The two halves at t = 1/2.
    std::pair<CubicCurve, CubicCurve> Split() const;
    PointF PointAt(double t) const;
    // The curve's direction at t turned to the right on screen, unnormalised.
    PointF NormalAt(double t) const;
    RectF Bounds() const;
    // The direction at the start, from the first control point that differs.
    LineF StartTangent() const;

    // Appends the end points of line segments that follow the curve within
    // threshold (in the units of the curve), after at most 9 halvings.
    void Flatten(std::vector<PointF> &out, double threshold) const;

    // Curves running offset to the left of this one (on screen), at most
    // maxCount of them, written to out; returns their number (0 for a curve
    // that is a point). threshold bounds their distance error relative to
    // the offset; it is a single-precision value, as in Qt.
    int Offset(CubicCurve *out, int maxCount, double offset, float threshold) const;
};

} // namespace zyk::raster
