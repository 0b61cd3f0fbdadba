// SPDX-License-Identifier: GPL-3.0-or-later
// Which curves the lesson shows: the epicycloid, the hypocycloid or both. The
// one type for the choice everywhere: the radio buttons, the scene, the curve
// facts, the examples and the picture's description.
#pragma once

#include <span>

namespace zyk {

enum class CurveMode
{
    Epicycloid,
    Hypocycloid,
    BothCurves,
};

// "beide Kurven" wins over "Hypozykloide"; otherwise the epicycloid, whatever
// the other buttons say.
constexpr CurveMode CurveModeOf(bool hypoSelected, bool bothSelected)
{
    return bothSelected   ? CurveMode::BothCurves
           : hypoSelected ? CurveMode::Hypocycloid
                          : CurveMode::Epicycloid;
}

constexpr bool ShowsEpicycloid(CurveMode mode)
{
    return mode != CurveMode::Hypocycloid;
}

constexpr bool ShowsHypocycloid(CurveMode mode)
{
    return mode != CurveMode::Epicycloid;
}

// The single curves that a mode shows, the epicycloid first.
inline std::span<const CurveMode> CurvesOf(CurveMode mode)
{
    static constexpr CurveMode both[] = {CurveMode::Epicycloid, CurveMode::Hypocycloid};
    static constexpr CurveMode epi[] = {CurveMode::Epicycloid};
    static constexpr CurveMode hypo[] = {CurveMode::Hypocycloid};
    switch (mode) {
    case CurveMode::BothCurves:
        return both;
    case CurveMode::Hypocycloid:
        return hypo;
    case CurveMode::Epicycloid:
        break;
    }
    return epi;
}

} // namespace zyk
