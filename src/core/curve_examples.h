// SPDX-License-Identifier: GPL-3.0-or-later
// The curve examples of the context menu: named presets of the sliders, the
// curve choice and the offset, all within the lesson's slider ranges.
#pragma once

#include "core/curve_mode.h"

#include <span>

namespace zyk {

struct CurveExample
{
    const char *Name; // German, as the menu shows it
    CurveMode Curve;
    int Inner;  // R, "Innenkreis"
    int Outer;  // r, "Außenkreis"
    int Offset; // e, "Verschiebung"
};

std::span<const CurveExample> CurveExamples();

} // namespace zyk
