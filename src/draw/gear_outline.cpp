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

template <typename Sink>
void ForEachVertex(std::int32_t teeth, double wheelX, double wheelY, double tipRadius,
                   double startAngle, Sink &&sink)
{
    const double halfPitch = std::numbers::pi / teeth;
    const double flank = 2.0 / tipRadius; // 2 pixels of arc at the tip circle
    const double root = tipRadius - ToothDepth;
    auto vertex = [&](double angle, double radius) {
        sink(Point{RoundToPixel(std::cos(angle) * radius + wheelX),
                   RoundToPixel(wheelY - std::sin(angle) * radius)});
    };
    for (std::int32_t k = 0; k < teeth; ++k) {
        const double a1 = startAngle + 2.0 * k * halfPitch;
        const double a2 = startAngle + (2.0 * k + 1.0) * halfPitch;
        vertex(a1 - flank, tipRadius);
        vertex(a1 + flank, root);
        vertex(a2 - flank, root);
        vertex(a2 + flank, tipRadius);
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
    out.reserve(std::size_t(Teeth) * 4);
    ForEachVertex(Teeth, WheelX, WheelY, TipRadius, StartAngle, [&](Point p) { out.push_back(p); });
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
    std::size_t count = 0;
    ForEachVertex(Teeth, WheelX, WheelY, TipRadius, StartAngle,
                  [&](Point p) { buffer[count++] = p; });
    canvas.Polygon(std::span<const Point>(buffer.data(), count));
}

} // namespace zyk
