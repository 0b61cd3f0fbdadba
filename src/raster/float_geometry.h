// SPDX-License-Identifier: GPL-3.0-or-later
// The small floating-point geometry the raster canvas computes with: points,
// lines and the rounding and fuzzy comparisons that decide pixels. Every
// operation is written so that it gives bit for bit the values Qt 6.4's
// painting code computes (same formulas, same order of operations, the same
// libm calls), because a pixel edge decided by the last bit of a coordinate
// must fall where QPainter's falls.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace zyk::raster {

// Rounds halves away from zero by adding ±0.5 and truncating, as Qt's qRound
// does on x86-64 (and hence also 0.49999999999999994 to 1).
inline int RoundHalfAway(double d)
{
    return int(d + std::copysign(0.5, d));
}

// Equal up to a relative 1e-12: Qt's qFuzzyCompare (false for 0 against
// anything but 0).
constexpr bool FuzzyEqual(double a, double b)
{
    const double d = a - b < 0 ? b - a : a - b;
    const double aa = a < 0 ? -a : a;
    const double bb = b < 0 ? -b : b;
    return d * 1000000000000. <= (aa < bb ? aa : bb);
}

constexpr bool FuzzyZero(double d)
{
    return (d < 0 ? -d : d) <= 0.000000000001;
}

struct PointF
{
    double x = 0.0;
    double y = 0.0;
};

constexpr PointF operator+(PointF a, PointF b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr PointF operator-(PointF a, PointF b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr PointF operator-(PointF a)
{
    return {-a.x, -a.y};
}
constexpr PointF operator*(PointF p, double c)
{
    return {p.x * c, p.y * c};
}
constexpr PointF operator*(double c, PointF p)
{
    return {p.x * c, p.y * c};
}
constexpr PointF operator/(PointF p, double c)
{
    return {p.x / c, p.y / c};
}

// Whether two points count as the same point: each coordinate fuzzily equal,
// a zero coordinate compared absolutely.
constexpr bool SamePoint(PointF a, PointF b)
{
    const bool sameX = (a.x == 0 || b.x == 0) ? FuzzyZero(a.x - b.x) : FuzzyEqual(a.x, b.x);
    const bool sameY = (a.y == 0 || b.y == 0) ? FuzzyZero(a.y - b.y) : FuzzyEqual(a.y, b.y);
    return sameX && sameY;
}

// Both coordinates fuzzily equal (the stroker's own comparison of points,
// stricter than SamePoint near zero).
constexpr bool FuzzyEqualPoints(PointF a, PointF b)
{
    return FuzzyEqual(a.x, b.x) && FuzzyEqual(a.y, b.y);
}

enum class Crossing
{
    None,      // parallel, or not finite
    Unbounded, // the lines cross outside one of the segments
    Bounded,   // the segments cross
};

// A directed segment with the operations the stroker needs.
struct LineF
{
    PointF p1;
    PointF p2;

    constexpr double dx() const { return p2.x - p1.x; }
    constexpr double dy() const { return p2.y - p1.y; }
    double Length() const { return std::hypot(dx(), dy()); }
    // Both end points fuzzily equal.
    constexpr bool IsNull() const { return FuzzyEqual(p1.x, p2.x) && FuzzyEqual(p1.y, p2.y); }

    // Moves p2 along the line so that it gets the given length; a line of
    // length 0 stays as it is.
    void SetLength(double length)
    {
        const double old = Length();
        if (old > 0)
            p2 = PointF{p1.x + length * (dx() / old), p1.y + length * (dy() / old)};
    }
    // The same start, turned by 90 degrees (to the left on screen).
    constexpr LineF Normal() const { return {p1, p1 + PointF{dy(), -dx()}}; }
    LineF Unit() const
    {
        const double x = dx(), y = dy();
        const double len = std::hypot(x, y);
        return {p1, PointF{p1.x + x / len, p1.y + y / len}};
    }
    void Translate(PointF by)
    {
        p1 = p1 + by;
        p2 = p2 + by;
    }
    constexpr PointF PointAt(double t) const
    {
        return {p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t};
    }

    // Direction in degrees, counter-clockwise on screen from the positive x
    // axis, in [0, 360).
    double Angle() const
    {
        const double theta = std::atan2(-dy(), dx()) * (180 / std::numbers::pi);
        const double normalized = theta < 0 ? theta + 360 : theta;
        return FuzzyEqual(normalized, 360.0) ? 0.0 : normalized;
    }
    // Degrees to turn this line counter-clockwise to the direction of other.
    double AngleTo(const LineF &other) const
    {
        if (IsNull() || other.IsNull())
            return 0;
        const double delta = other.Angle() - Angle();
        const double normalized = delta < 0 ? delta + 360 : delta;
        return FuzzyEqual(delta, 360.0) ? 0.0 : normalized;
    }
    Crossing Intersect(const LineF &other, PointF *at) const
    {
        const PointF a = p2 - p1;
        const PointF b = other.p1 - other.p2;
        const PointF c = p1 - other.p1;
        const double denominator = a.y * b.x - a.x * b.y;
        if (denominator == 0 || !std::isfinite(denominator))
            return Crossing::None;
        const double reciprocal = 1 / denominator;
        const double na = (b.y * c.x - b.x * c.y) * reciprocal;
        *at = p1 + a * na;
        if (na < 0 || na > 1)
            return Crossing::Unbounded;
        const double nb = (a.x * c.y - a.y * c.x) * reciprocal;
        if (nb < 0 || nb > 1)
            return Crossing::Unbounded;
        return Crossing::Bounded;
    }
};

// A rectangle of whole pixels, left and top included, right and bottom
// excluded.
struct PixelRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr PixelRect Intersected(const PixelRect &o) const
    {
        return {left > o.left ? left : o.left, top > o.top ? top : o.top,
                right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
    }
    // The box of both; an empty rectangle adds nothing.
    constexpr PixelRect United(const PixelRect &o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {left < o.left ? left : o.left, top < o.top ? top : o.top,
                right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom};
    }
    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

// A rectangle in floating-point coordinates given by its corner and size.
struct RectF
{
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;

    // Whether the two overlap with a positive area; a rectangle of no width or
    // no height overlaps nothing.
    bool Overlaps(const RectF &o) const
    {
        double l1 = x, r1 = x;
        (w < 0 ? l1 : r1) += w;
        if (l1 == r1)
            return false;
        double l2 = o.x, r2 = o.x;
        (o.w < 0 ? l2 : r2) += o.w;
        if (l2 == r2)
            return false;
        if (l1 >= r2 || l2 >= r1)
            return false;
        double t1 = y, b1 = y;
        (h < 0 ? t1 : b1) += h;
        if (t1 == b1)
            return false;
        double t2 = o.y, b2 = o.y;
        (o.h < 0 ? t2 : b2) += o.h;
        if (t2 == b2)
            return false;
        return !(t1 >= b2 || t2 >= b1);
    }
    // Whether p lies inside or on the edge; a rectangle without area contains
    // nothing.
    bool Contains(PointF p) const
    {
        double l = x, r = x;
        (w < 0 ? l : r) += w;
        if (l == r || p.x < l || p.x > r)
            return false;
        double t = y, b = y;
        (h < 0 ? t : b) += h;
        return t != b && p.y >= t && p.y <= b;
    }
};

// The smallest and largest x and y of a non-empty run of points (anything
// with members x and y).
struct Extent
{
    double x1, y1, x2, y2;
};
template <typename Points> Extent ExtentOf(const Points &points)
{
    Extent e{double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (const auto &p : points) {
        e.x1 = e.x1 < p.x ? e.x1 : double(p.x);
        e.x2 = e.x2 > p.x ? e.x2 : double(p.x);
        e.y1 = e.y1 < p.y ? e.y1 : double(p.y);
        e.y2 = e.y2 > p.y ? e.y2 : double(p.y);
    }
    return e;
}

} // namespace zyk::raster
