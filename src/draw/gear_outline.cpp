// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/gear_outline.h"

#include "core/lesson_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zyk {

std::int32_t TeethCount(std::int32_t x)
{
    // Exact integer arithmetic: 3x/10 with halves to the even neighbour.
    const std::int64_t n = 3 * std::int64_t(x);
    std::int64_t q = n / 10;
    std::int64_t r = n % 10;
    if (r < 0) { // floor division for negative radii
        --q;
        r += 10;
    }
    if (r > 5 || (r == 5 && (q & 1) != 0))
        ++q;
    return static_cast<std::int32_t>(q);
}

namespace {

constexpr double ToothDepth = 10.0;
// Up to this many teeth the vertices live in a fixed buffer on the stack.
constexpr int BufferedTeeth = 150;

// Whether rounding v to a whole pixel may come out otherwise for a value
// within margin of it: v lies that close to a half, or beyond the range that
// RoundToPixel leaves unclamped (NaN included).
inline bool NearRoundingEdge(double v, double margin)
{
    return !(std::fabs(v) < 99999.0) || !(std::fabs(v - std::nearbyint(v)) < 0.5 - margin);
}

// The 4 x teeth vertices into out, each the cosine and sine of its angle times
// its radius plus the centre, rounded. The four of a tooth lie at a1 - flank,
// a1 + flank, a2 - flank and a2 + flank with a2 = a1 + half pitch: their sines
// and cosines are a1's turned on by the kept offsets, one sincos a tooth for
// four. A vertex so turned lies within a few ulps of |a1| (in radians, times
// the radius) of the one computed directly; where that may round otherwise,
// near a half, it is computed directly (and every one where the angle or the
// flank is too large for the margin).
void Vertices(std::int32_t teeth, double wheelX, double wheelY, double tipRadius, double startAngle,
              Point *out)
{
    const double halfPitch = std::numbers::pi / teeth;
    const double flank = 2.0 / tipRadius; // 2 pixels of arc at the tip circle
    const double root = tipRadius - ToothDepth;
    // Far above the error: the angles' roundings (below 1e-15 of their size
    // plus one full turn, a few of them) and the turns' (a few ulps).
    const double margin = 1e-9 * (1.0 + std::fabs(tipRadius)) * (16.0 + std::fabs(startAngle));
    const bool turned = margin < 1e-3 && std::fabs(flank) < 1.0;
    const double offsets[4] = {-flank, flank, halfPitch - flank, halfPitch + flank};
    const double radii[4] = {tipRadius, root, root, tipRadius};
    double offsetCos[4], offsetSin[4];
    for (int i = 0; i < 4; ++i) {
        offsetCos[i] = std::cos(offsets[i]);
        offsetSin[i] = std::sin(offsets[i]);
    }
    for (std::int32_t k = 0; k < teeth; ++k) {
        const double a1 = startAngle + 2.0 * k * halfPitch;
        const double c = turned ? std::cos(a1) : 0.0, s = turned ? std::sin(a1) : 0.0;
        for (int i = 0; i < 4; ++i, ++out) {
            if (turned) {
                const double x = (c * offsetCos[i] - s * offsetSin[i]) * radii[i] + wheelX;
                const double y = wheelY - (s * offsetCos[i] + c * offsetSin[i]) * radii[i];
                if (!NearRoundingEdge(x, margin) && !NearRoundingEdge(y, margin)) {
                    *out = Point{std::int32_t(std::nearbyint(x)), std::int32_t(std::nearbyint(y))};
                    continue;
                }
            }
            const double a2 = startAngle + (2.0 * k + 1.0) * halfPitch;
            const double angle = (i < 2 ? a1 : a2) + (i % 2 == 0 ? -flank : flank);
            *out = Point{RoundToPixel(std::cos(angle) * radii[i] + wheelX),
                         RoundToPixel(wheelY - std::sin(angle) * radii[i])};
        }
    }
}

} // namespace

std::vector<Point> GearVertices(std::int32_t Teeth, double WheelX, double WheelY, double TipRadius,
                                double StartAngle)
{
    std::vector<Point> out;
    if (Teeth <= 0)
        return out;
    Teeth = std::min(Teeth, MaxTeeth);
    out.resize(std::size_t(Teeth) * 4);
    Vertices(Teeth, WheelX, WheelY, TipRadius, StartAngle, out.data());
    return out;
}

void GearOutline(Canvas &canvas, std::int32_t Teeth, double WheelX, double WheelY, double TipRadius,
                 double StartAngle)
{
    if (Teeth <= 0)
        return;
    if (Teeth > BufferedTeeth) { // no caller asks for this; grow instead of overflowing
        canvas.Polygon(GearVertices(Teeth, WheelX, WheelY, TipRadius, StartAngle));
        return;
    }
    // Called several times per animation frame: keep it free of allocations.
    std::array<Point, 4 * BufferedTeeth> buffer;
    Vertices(Teeth, WheelX, WheelY, TipRadius, StartAngle, buffer.data());
    canvas.Polygon(std::span<const Point>(buffer.data(), std::size_t(Teeth) * 4));
}

} // namespace zyk
