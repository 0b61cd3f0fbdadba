// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/fit_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zyk {

// Works out how far the scene extends from its fixed centre, turns that into a scale factor, and
// redraws the scene through a canvas that moves and scales each coordinate. SceneReach feeds
// FitFactor, whose result reaches FitCanvas through its constructor. Every drawing call here then
// goes through MapX and MapY, so equal scene coordinates land on equal target pixels.
double SceneReach(const LessonState &state, const SceneSwitches &switches)
{
    const double R = state.Pos1, r = state.Pos2;
    const double d = std::abs(double(state.Pos2) + state.Pos3);
    const bool hypo = ShowsHypocycloid(switches.Curve);
    const bool epi = ShowsEpicycloid(switches.Curve);
    // Markers have a radius of 5; wheels reach 10 (11 for the hypocycloid's
    // ring) beyond the fixed circle; one more pixel for the outline.
    const double marker = switches.PureCurve ? 0.0 : 5.0;
    double reach = 0.0;
    if (!switches.PureCurve)
        reach = switches.GearForm ? R + 11.0 : R;
    auto curve = [&](double distance) {
        // The wheel's centre circles at this distance, so the farthest point is the marker's edge
        // or the wheel's rim, whichever lies further out.
        reach = std::max(reach, distance + std::max(d + marker, switches.PureCurve ? 0.0 : r));
    };
    if (epi)
        curve(R + r);
    if (hypo)
        curve(std::abs(R - r));
    return reach + 1.0;
}

double FitFactor(double reach, int width, int height)
{
    const double room = std::min(width, height) / 2.0 - FitMargin;
    // Guards the division, and keeps an area 8 pixels or less across from giving a zero or
    // negative factor, which would collapse or mirror the scene.
    if (reach <= 0.0 || room <= 0.0)
        return 1.0;
    return std::min(room / reach, MaxFitFactor);
}

int FitCoordinate(int v, double factor, double from, double to)
{
    // Rounds once, after the shift: v 250, from 200, to 400, factor 1.5 gives 475.
    return RoundToPixel(to + factor * (v - from));
}

int FitCanvas::MapX(int x) const
{
    return FitCoordinate(x, factor_, fromX_, toX_);
}

int FitCanvas::MapY(int y) const
{
    return FitCoordinate(y, factor_, fromY_, toY_);
}

void FitCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    target_.Rectangle(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void FitCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    target_.Ellipse(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void FitCanvas::Polygon(std::span<const Point> vertices)
{
    std::vector<Point> mapped;
    mapped.reserve(vertices.size());
    for (const Point &p : vertices)
        mapped.push_back({MapX(p.x), MapY(p.y)});
    target_.Polygon(mapped);
}

void FitCanvas::MoveTo(int x, int y)
{
    target_.MoveTo(MapX(x), MapY(y));
}

void FitCanvas::LineTo(int x, int y)
{
    target_.LineTo(MapX(x), MapY(y));
}

} // namespace zyk
