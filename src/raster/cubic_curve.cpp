// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/cubic_curve.h"

#include <cmath>
#include <numbers>

namespace zyk::raster {

namespace {

// Halves, measures and evaluates a cubic curve, turns it into line points, and builds the curves
// that run beside it. Flatten and Offset both work through pieces from Split on a small local
// stack, first half on top, so results come out from start to end. Offset has OffsetOnce shift a
// piece's control points and CheckOffset compare the result; the verdict keeps, drops or halves
// the piece, or hands it to HalfCircle. When room runs out, Offset begins again with a looser
// threshold.
PointF Mid(PointF a, PointF b)
{
    return (a + b) * .5;
}

} // namespace

// Takes midpoints of midpoints, in three rounds. Both halves hold the same point m, so they join
// exactly. Control values 0, 0, 8, 8 give 0, 0, 2, 4 and 4, 6, 8, 8.
std::pair<CubicCurve, CubicCurve> CubicCurve::Split() const
{
    const PointF m12 = Mid(p1, p2);
    const PointF m23 = Mid(p2, p3);
    const PointF m34 = Mid(p3, p4);
    const PointF m123 = Mid(m12, m23);
    const PointF m234 = Mid(m23, m34);
    const PointF m = Mid(m123, m234);
    return {CubicCurve{p1, m12, m123, m}, CubicCurve{m, m234, m34, p4}};
}

PointF CubicCurve::PointAt(double t) const
{
    // de Casteljau, one coordinate at a time
    const double m_t = 1. - t;
    auto along = [&](double a0, double b0, double c0, double d0) {
        double a = a0 * m_t + b0 * t;
        double b = b0 * m_t + c0 * t;
        const double c = c0 * m_t + d0 * t;
        a = a * m_t + b * t;
        b = b * m_t + c * t;
        return a * m_t + b * t;
    };
    return {along(p1.x, p2.x, p3.x, p4.x), along(p1.y, p2.y, p3.y, p4.y)};
}

PointF CubicCurve::NormalAt(double t) const
{
    const double m_t = 1. - t;
    const double a = m_t * m_t;
    const double b = t * m_t;
    const double c = t * t;
    return {(p2.y - p1.y) * a + (p3.y - p2.y) * b + (p4.y - p3.y) * c,
            -(p2.x - p1.x) * a - (p3.x - p2.x) * b - (p4.x - p3.x) * c};
}

// The box of the control points, not of the curve. A cubic curve stays within their hull, so the
// box holds it but may be larger: y values 0, 8, 8, 0 give a height of 8, though the curve rises
// only to 6.
RectF CubicCurve::Bounds() const
{
    // Each coordinate compared in turn against the running minimum, else the
    // running maximum.
    auto range = [](double a, double b, double c, double d, double &lo, double &hi) {
        lo = hi = a;
        for (const double v : {b, c, d}) {
            if (v < lo)
                lo = v;
            else if (v > hi)
                hi = v;
        }
    };
    double xmin, xmax, ymin, ymax;
    range(p1.x, p2.x, p3.x, p4.x, xmin, xmax);
    range(p1.y, p2.y, p3.y, p4.y, ymin, ymax);
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

LineF CubicCurve::StartTangent() const
{
    LineF tangent{p1, p2};
    if (tangent.IsNull())
        tangent = LineF{p1, p3};
    if (tangent.IsNull())
        tangent = LineF{p1, p4};
    return tangent;
}

// Appends end points only, so the caller must add the start itself. A piece at stack index k has
// at most 9 - k halvings left; at index 9 it is accepted as it is, so ten entries are enough.
void CubicCurve::Flatten(std::vector<PointF> &out, double threshold) const
{
    CubicCurve stack[10];
    int levels[10];
    stack[0] = *this;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        CubicCurve &b = stack[top];
        // How far the control points stray from the chord, against its
        // length; short chords compare the control points' own distances.
        const double dy = b.p4.y - b.p1.y;
        const double dx = b.p4.x - b.p1.x;
        double l = std::fabs(dx) + std::fabs(dy);
        double d;
        if (l > 1.) {
            // These products grow with the chord, so the threshold is multiplied by l rather than
            // d divided. For a chord from 0, 0 to 100, 0 and both control points at y = 0.1, d is
            // 20; with threshold 0.25 the limit is 25, and the piece counts as flat.
            d = std::fabs(dx * (b.p1.y - b.p2.y) - dy * (b.p1.x - b.p2.x)) +
                std::fabs(dx * (b.p1.y - b.p3.y) - dy * (b.p1.x - b.p3.x));
        } else {
            // On a closed loop dx and dy are zero, and the products above would make it look flat.
            // Distances from the start are summed instead, and l = 1 leaves the threshold as it
            // is.
            d = std::fabs(b.p1.x - b.p2.x) + std::fabs(b.p1.y - b.p2.y) +
                std::fabs(b.p1.x - b.p3.x) + std::fabs(b.p1.y - b.p3.y);
            l = 1.;
        }
        if (d < threshold * l || levels[top] == 0) {
            out.push_back(b.p4);
            --top;
        } else {
            // The first half on top of the stack, the second below it.
            const auto [first, second] = b.Split();
            stack[top] = second;
            stack[top + 1] = first;
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

namespace {

enum class OffsetFit
{
    Ok,
    Discard, // the curve is a point
    Split,   // not close enough yet: halve it
    Circle,  // a tiny curve that turns back: a half circle instead
};

// Whether offset curve o follows c at the distance offset closely enough, at
// t = 1/4, 1/2 and 3/4.
OffsetFit CheckOffset(const CubicCurve &c, const CubicCurve &o, double offset, double threshold)
{
    const double o2 = offset * offset;
    // Squared distances are compared. With offset 10 and threshold 0.25, d may lie from 75 to 125,
    // a distance of about 8.7 to 11.2.
    const double maxDistanceError = threshold * offset * offset;
    // The offset must be positive: a negative one makes this limit negative, and a piece with a
    // direction would then be split.
    const double maxNormalError = threshold * offset;
    const double spacing = 1.0 / 4;
    double t = spacing;
    for (int i = 1; i < 4; ++i, t += spacing) {
        const PointF a = c.PointAt(t);
        const PointF b = o.PointAt(t);
        double d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
        if (std::fabs(d - o2) > maxDistanceError)
            return OffsetFit::Split;
        const PointF n = c.NormalAt(t);
        const double l = std::fabs(n.x) + std::fabs(n.y);
        if (l != 0.0) {
            d = std::fabs(n.x * (a.y - b.y) - n.y * (a.x - b.x)) / l;
            if (d > maxNormalError)
                return OffsetFit::Split;
        }
    }
    return OffsetFit::Ok;
}

PointF UnitNormal(PointF direction)
{
    return LineF{PointF{}, direction}.Normal().Unit().p2;
}

// The control points that differ from their predecessor moved along the
// normals of the control polygon, corners along the bisector.
OffsetFit OffsetOnce(const CubicCurve &c, CubicCurve &o, double offset, double threshold)
{
    const bool same12 = FuzzyEqual(c.p1.x, c.p2.x) && FuzzyEqual(c.p1.y, c.p2.y);
    const bool same23 = FuzzyEqual(c.p2.x, c.p3.x) && FuzzyEqual(c.p2.y, c.p3.y);
    const bool same34 = FuzzyEqual(c.p3.x, c.p4.x) && FuzzyEqual(c.p3.y, c.p4.y);

    // Neighbours that coincide share one entry, and map tells which entry stands for each control
    // point. If only p2 equals p1, points holds p1, p3, p4 and map is 0, 0, 1, 2.
    PointF points[4];
    int map[4];
    int np = 0;
    points[np++] = c.p1;
    map[0] = 0;
    if (!same12)
        points[np++] = c.p2;
    map[1] = np - 1;
    if (!same23)
        points[np++] = c.p3;
    map[2] = np - 1;
    if (!same34)
        points[np++] = c.p4;
    map[3] = np - 1;
    if (np == 1)
        return OffsetFit::Discard;

    const RectF b = c.Bounds();
    if (np == 4 && b.w < .1 * offset && b.h < .1 * offset) {
        // (the grouping of this product is as Qt has it)
        const double l =
            (c.p1.x - c.p2.x) * (c.p1.x - c.p2.x) +
            (c.p1.y - c.p2.y) * (c.p1.y - c.p2.y) * (c.p3.x - c.p4.x) * (c.p3.x - c.p4.x) +
            (c.p3.y - c.p4.y) * (c.p3.y - c.p4.y);
        const double dot =
            (c.p1.x - c.p2.x) * (c.p3.x - c.p4.x) + (c.p1.y - c.p2.y) * (c.p3.y - c.p4.y);
        if (dot < 0 && dot * dot < 0.8 * l)
            return OffsetFit::Circle;
    }

    PointF shifted[4];
    const PointF first = points[1] - points[0];
    if (LineF{PointF{}, first}.Length() == 0)
        return OffsetFit::Discard;
    PointF prevNormal = UnitNormal(first);
    shifted[0] = points[0] + offset * prevNormal;
    for (int i = 1; i < np - 1; ++i) {
        const PointF nextNormal = UnitNormal(points[i + 1] - points[i]);
        const PointF sum = prevNormal + nextNormal;
        // Moving by offset / r * sum keeps a corner at the offset from both legs. Normals 0, 1 and
        // 1, 0 give r = 1 and sum 1, 1; equal normals give r = 2, a plain shift.
        const double r = 1.0 + prevNormal.x * nextNormal.x + prevNormal.y * nextNormal.y;
        // Opposite normals, where a leg turns straight back, make r zero, and it cannot divide.
        if (FuzzyZero(r))
            shifted[i] = points[i] + offset * prevNormal;
        else
            shifted[i] = points[i] + (offset / r) * sum;
        prevNormal = nextNormal;
    }
    shifted[np - 1] = points[np - 1] + offset * prevNormal;
    o = CubicCurve{shifted[map[0]], shifted[map[1]], shifted[map[2]], shifted[map[3]]};
    // Two distinct points make a straight line, whose shift needs no check. Otherwise o stays
    // filled in even when the answer is Split, which Offset relies on after giving up.
    if (np > 2)
        return CheckOffset(c, o, offset, threshold);
    return OffsetFit::Ok;
}

// Two curves forming a half circle (or what is left of one) around a tiny
// curve that turns back on itself.
bool HalfCircle(const CubicCurve &c, double offset, CubicCurve *o)
{
    constexpr double Kappa = 0.5522847498;
    PointF normals[3];
    normals[0] = PointF{c.p2.y - c.p1.y, c.p1.x - c.p2.x};
    double dist = std::sqrt(normals[0].x * normals[0].x + normals[0].y * normals[0].y);
    if (FuzzyZero(dist))
        return false;
    normals[0] = normals[0] / dist;
    normals[2] = PointF{c.p4.y - c.p3.y, c.p3.x - c.p4.x};
    dist = std::sqrt(normals[2].x * normals[2].x + normals[2].y * normals[2].y);
    if (FuzzyZero(dist))
        return false;
    normals[2] = normals[2] / dist;
    normals[1] = PointF{c.p1.x - c.p2.x - c.p3.x + c.p4.x, c.p1.y - c.p2.y - c.p3.y + c.p4.y};
    // The first leg minus the last, at unit length: the way the curve heads before turning back.
    // The root is not zero, as a circle is asked for only when the dot product of the two legs is
    // negative.
    normals[1] =
        normals[1] / (-1 * std::sqrt(normals[1].x * normals[1].x + normals[1].y * normals[1].y));

    double angles[2];
    double sign = 1.;
    for (int i = 0; i < 2; ++i) {
        double cosA = normals[i].x * normals[i + 1].x + normals[i].y * normals[i + 1].y;
        // Rounding can carry the product of two unit vectors just past 1, where acos has no
        // result.
        if (cosA > 1.)
            cosA = 1.;
        if (cosA < -1.)
            cosA = -1;
        angles[i] = std::acos(cosA) * std::numbers::inv_pi;
    }
    if (angles[0] + angles[1] > 1.) { // more than half a turn
        // With the middle normal turned round, angles of 0.7 and 0.7 half turns become 0.3 and
        // 0.3, and the control arms change direction.
        normals[1] = -normals[1];
        angles[0] = 1. - angles[0];
        angles[1] = 1. - angles[1];
        sign = -1.;
    }
    PointF circle[3];
    circle[0] = c.p1 + normals[0] * offset;
    circle[1] = PointF{0.5 * (c.p1.x + c.p4.x), 0.5 * (c.p1.y + c.p4.y)} + normals[1] * offset;
    circle[2] = c.p4 + normals[2] * offset;
    for (int i = 0; i < 2; ++i) {
        // Angles are in half turns, so a right angle is 0.5 and the arm comes to Kappa * offset,
        // the usual length for a quarter circle.
        const double kappa = 2.0 * Kappa * sign * offset * angles[i];
        o->p1 = circle[i];
        o->p2 = PointF{circle[i].x - normals[i].y * kappa, circle[i].y + normals[i].x * kappa};
        o->p3 = PointF{circle[i + 1].x + normals[i + 1].y * kappa,
                       circle[i + 1].y - normals[i + 1].x * kappa};
        o->p4 = circle[i + 1];
        ++o;
    }
    return true;
}

} // namespace

int CubicCurve::Offset(CubicCurve *out, int maxCount, double offset, float threshold) const
{
    if (FuzzyEqual(p1.x, p2.x) && FuzzyEqual(p1.x, p3.x) && FuzzyEqual(p1.x, p4.x) &&
        FuzzyEqual(p1.y, p2.y) && FuzzyEqual(p1.y, p3.y) && FuzzyEqual(p1.y, p4.y))
        return 0;

    --maxCount;
    CubicCurve stack[10];
    CubicCurve *b = stack;
    CubicCurve *o = out;
    bool gaveUp = false;
    for (bool again = true; again;) {
        again = false;
        stack[0] = *this;
        b = stack;
        o = out;
        while (b >= stack) {
            const int depth = int(b - stack) + 1;
            // Curves written plus pieces waiting grow by at most one each round, so a test for
            // equality keeps the output within out. The caller's maxCount must be at least 2, or
            // the sum starts beyond the limit. Ten pieces fill the stack, leaving no slot for
            // another split.
            if (depth == 10 || (o - out == maxCount - depth)) {
                // Out of room: accept a coarser fit and start over, up to a point.
                threshold = float(threshold * 1.5);
                // Starting from 0.25, the threshold passes 2 at the sixth increase. It must start
                // above zero, or it would not grow and the loop would not end.
                if (threshold > 2.0)
                    gaveUp = true;
                else
                    again = true;
                break;
            }
            const OffsetFit fit = OffsetOnce(*b, *o, offset, threshold);
            if (fit == OffsetFit::Discard) {
                --b;
            } else if (fit == OffsetFit::Ok) {
                ++o;
                --b;
            } else if (fit == OffsetFit::Circle && maxCount - (o - out) >= 2) {
                if (HalfCircle(*b, offset, o))
                    o += 2;
                --b;
            } else {
                const auto [first, second] = b->Split();
                b[0] = second;
                b[1] = first;
                ++b;
            }
        }
    }
    if (gaveUp) {
        // Whatever is left on the stack, each taken as it comes.
        for (; b >= stack; --b) {
            const OffsetFit fit = OffsetOnce(*b, *o, offset, threshold);
            // Split is accepted too, because OffsetOnce has filled in o by then; Discard and
            // Circle return before that and add nothing.
            if (fit == OffsetFit::Ok || fit == OffsetFit::Split)
                ++o;
        }
    }
    return int(o - out);
}

} // namespace zyk::raster
