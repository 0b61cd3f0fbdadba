// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curve_examples.h"

namespace zyk {

namespace {

// Sizes chosen so that each curve fits the drawing area at the designed window
// size: an epicycloid reaches R + 2r from the fixed centre, a hypocycloid R.
constexpr CurveExample Examples[] = {
    {"Kardioide", CurveMode::Epicycloid, 90, 90, 0},
    {"Nephroide", CurveMode::Epicycloid, 120, 60, 0},
    {"Deltoide", CurveMode::Hypocycloid, 180, 60, 0},
    {"Astroide", CurveMode::Hypocycloid, 200, 50, 0},
    {"Gerade", CurveMode::Hypocycloid, 200, 100, 0},
    {"Ellipse", CurveMode::Hypocycloid, 200, 100, -50},
    {"Rosette (8 : 3)", CurveMode::Hypocycloid, 200, 75, 30},
};

} // namespace

std::span<const CurveExample> CurveExamples()
{
    return Examples;
}

} // namespace zyk
