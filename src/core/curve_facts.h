// SPDX-License-Identifier: GPL-3.0-or-later
// What a learner can read off a curve before it is drawn: the reduced ratio of
// the radii, after how many turns of the rolling centre the curve closes, its
// shape (cusps, loops, neither, or one of the special cases) and whether the
// chosen number of turns is enough to close it. Free of Qt; the frame draws the
// text that DescribeCurve gives.
#pragma once

#include "core/curve_mode.h"

#include <string>
#include <vector>

namespace zyk {

enum class CurveShape
{
    Cusps,   // the tracing point lies on the rim
    Loops,   // outside the rim
    Smooth,  // inside the rim: neither cusps nor loops
    Circle,  // the tracing point is the rolling centre
    Point,   // hypocycloid with R = r and the tracing point on the centre line
    Line,    // hypocycloid with R = 2r, point on the rim: a diameter
    Ellipse, // hypocycloid with R = 2r, point off the rim
};

struct CurveFacts
{
    int RatioInner = 1; // R : r reduced
    int RatioOuter = 1;
    int ClosingTurns = 1; // turns of the rolling centre until the curve closes
    CurveShape Shape = CurveShape::Smooth;
    int Count = 0; // cusps or loops; 0 for the other shapes
    bool TurnsSuffice = true;
};

// The facts of one curve, the hypocycloid for Hypocycloid and the epicycloid
// otherwise; R, r and the offset e as the sliders give them (r >= 1); turns is
// the chosen "Kurvenlänge".
CurveFacts FactsOf(CurveMode curve, int R, int r, int offset, int turns);

// Turns of the rolling centre until every curve that the mode shows has closed.
int ClosingTurnsOf(CurveMode mode, int R, int r, int offset);

// Two German lines (UTF-8) for each curve that the mode shows, the epicycloid
// first, e.g. "Epizykloide: 150 : 50 = 3 : 1, 3 Spitzen" and
// "geschlossen nach 1 Umlauf, Kurvenlänge 4 reicht".
std::vector<std::string> DescribeCurves(CurveMode mode, int R, int r, int offset, int turns);

} // namespace zyk
