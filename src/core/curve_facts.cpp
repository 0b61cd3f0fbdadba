// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curve_facts.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace zyk {

// Example: R = 200, r = 75, offset 30 gives g = 25, the ratio 8 : 3 and d = 105 > 75, hence 8
// loops closing after 3 turns.
CurveFacts FactsOf(CurveMode curve, int R, int r, int offset, int turns)
{
    CurveFacts facts;
    // gcd is 0 only when both radii are 0; the tests of g below then avoid a division by zero.
    const int g = std::gcd(R, r);
    facts.RatioInner = g ? R / g : R;
    facts.RatioOuter = g ? r / g : r;
    // The curve closes once the centre's whole turns bring the rolling circle back to its starting
    // position, which takes r / g turns.
    facts.ClosingTurns = facts.RatioOuter;
    // The tracing point lies d = r + e from the rolling centre, on the far side
    // when d is negative; only its distance |d| decides the shape.
    const int d = std::abs(r + offset);
    const bool hypo = curve == CurveMode::Hypocycloid;

    // Tested first, since equal radii with offset 0 also give d == r and would otherwise count as
    // one cusp.
    if (hypo && R == r) {
        // The rolling centre stays on the fixed centre and the circle turns
        // with it: the tracing point does not move.
        facts.Shape = CurveShape::Point;
        facts.ClosingTurns = 1;
    } else if (d == 0) {
        facts.Shape = CurveShape::Circle;
        // The centre's path is complete after one turn whatever the ratio, so 200 : 75 needs 1
        // here, not 3.
        facts.ClosingTurns = 1;
    } else if (hypo && R == 2 * r) {
        // Must precede the general tests of d: 200 and 100 with offset 0 is a line, not two cusps;
        // offset -50 gives d = 50, an ellipse.
        facts.Shape = d == r ? CurveShape::Line : CurveShape::Ellipse;
    } else if (d == r) {
        facts.Shape = CurveShape::Cusps;
        facts.Count = facts.RatioInner;
    } else if (d > r) {
        facts.Shape = CurveShape::Loops;
        facts.Count = facts.RatioInner;
    } else {
        facts.Shape = CurveShape::Smooth;
    }
    facts.TurnsSuffice = turns >= facts.ClosingTurns;
    return facts;
}

namespace {

std::string Counted(int n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string ShapeText(const CurveFacts &f)
{
    switch (f.Shape) {
    case CurveShape::Cusps:
        return Counted(f.Count, "Spitze", "Spitzen");
    case CurveShape::Loops:
        return Counted(f.Count, "Schleife", "Schleifen");
    case CurveShape::Smooth:
        return "ohne Spitzen und Schleifen";
    case CurveShape::Circle:
        return "ein Kreis";
    case CurveShape::Point:
        return "nur ein Punkt";
    case CurveShape::Line:
        return "eine Strecke (Durchmesser)";
    case CurveShape::Ellipse:
        return "eine Ellipse";
    }
    return {};
}

} // namespace

int ClosingTurnsOf(CurveMode mode, int R, int r, int offset)
{
    int turns = 1;
    // Each curve needs either the reduced r or 1 turn, so the larger number is a multiple of the
    // other and closes both. The 0 for turns affects only TurnsSuffice, which is not read here.
    for (const CurveMode curve : CurvesOf(mode))
        turns = std::max(turns, FactsOf(curve, R, r, offset, 0).ClosingTurns);
    return turns;
}

namespace {

void DescribeOne(CurveMode curve, int R, int r, int offset, int turns,
                 std::vector<std::string> &lines)
{
    const CurveFacts f = FactsOf(curve, R, r, offset, turns);
    std::string first = curve == CurveMode::Hypocycloid ? "Hypozykloide: " : "Epizykloide: ";
    // For 200, 75 and offset 30 this reads "Hypozykloide: 200 : 75 = 8 : 3, 8 Schleifen"; with 2
    // turns the second line ends in "reicht nicht".
    first += std::to_string(R) + " : " + std::to_string(r) + " = " + std::to_string(f.RatioInner) +
             " : " + std::to_string(f.RatioOuter) + ", " + ShapeText(f);
    std::string second = "geschlossen nach " +
                         (f.ClosingTurns == 1 ? std::string("1 Umlauf")
                                              : std::to_string(f.ClosingTurns) + " Umläufen") +
                         ", Kurvenlänge " + std::to_string(turns) +
                         (f.TurnsSuffice ? " reicht" : " reicht nicht");
    lines.push_back(std::move(first));
    lines.push_back(std::move(second));
}

} // namespace

// Yields two lines for a single curve and four for both, since DescribeOne appends one pair per
// curve.
std::vector<std::string> DescribeCurves(CurveMode mode, int R, int r, int offset, int turns)
{
    std::vector<std::string> lines;
    for (const CurveMode curve : CurvesOf(mode))
        DescribeOne(curve, R, r, offset, turns, lines);
    return lines;
}

} // namespace zyk
