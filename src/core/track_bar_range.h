// SPDX-License-Identifier: GPL-3.0-or-later
// The range rules of a classic track bar, kept free of Qt so that both the
// widget and the script tests use the very same rules.
#pragma once

#include <algorithm>

namespace zyk {

// A fresh track bar runs 0 ... 10 at position 0. A new minimum above the maximum
// (or a new maximum below the minimum) is refused; the position always stays in
// range, moving to the nearer end when the range or a new position would leave it
// outside. Each setter says whether the position changed, since only then does
// the control raise its change event.
struct TrackBarRange
{
    int Min = 0;
    int Max = 10;
    int Position = 0;

    bool SetMin(int value)
    {
        if (value > Max)
            return false;
        Min = value;
        return SetPosition(Position);
    }

    bool SetMax(int value)
    {
        if (value < Min)
            return false;
        Max = value;
        return SetPosition(Position);
    }

    bool SetPosition(int value)
    {
        const int clamped = std::clamp(value, Min, Max);
        if (clamped == Position)
            return false;
        Position = clamped;
        return true;
    }
};

} // namespace zyk
