// SPDX-License-Identifier: GPL-3.0-or-later
// A toothed wheel as one closed polygon: trapezoidal teeth 10 pixels deep, tooth
// and gap each half of the pitch.
#pragma once

#include "draw/canvas.h"

#include <cstdint>
#include <vector>

namespace zyk {

// The teeth of a wheel of radius x: 3x/10 rounded, halves to even. Wheels of
// any radius thereby share the same tooth pitch.
std::int32_t TeethCount(std::int32_t x);

// The most teeth a wheel gets: those of a wheel as wide as the pixel range
// (TeethCount(ScriptValueLimit)). A larger count, which no lesson asks for, is
// drawn with this many, so that one outline never needs more than 4 x MaxTeeth
// vertices.
inline constexpr std::int32_t MaxTeeth = 30000;

// The 4 x teeth vertices of the outline (none for teeth <= 0, teeth bounded by
// MaxTeeth). StartAngle turns
// the wheel counter-clockwise on screen; angle 0 points to the right.
std::vector<Point> GearVertices(std::int32_t Teeth, double WheelX, double WheelY, double TipRadius,
                                double StartAngle);

// Draws the outline with the canvas's current brush and pen.
void GearOutline(Canvas &canvas, std::int32_t Teeth, double WheelX, double WheelY, double TipRadius,
                 double StartAngle);

} // namespace zyk
