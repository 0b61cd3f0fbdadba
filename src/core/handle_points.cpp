// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/handle_points.h"

#include <cstdlib>

namespace zyk {

void ResetHandles(LessonState &state)
{
    state.Handles.fill(HandlePoint{});
    state.LastHandle = 0;
    const std::int32_t centre = ScaledUnits(200, state.Scale);
    state.Handles[0] = HandlePoint{centre, centre};
}

bool HitsHandle(const LessonState &state, int index, int X, int Y)
{
    // A 9 x 9 square: both bounds are strict. Wide arithmetic, since a dragged
    // point may hold any position the pointer reported.
    const HandlePoint &h = state.Handles[std::size_t(index)];
    return std::llabs(std::int64_t(X) - state.ShiftX - h.x) < 5 &&
           std::llabs(std::int64_t(Y) - h.y) < 5;
}

bool PickHandle(LessonState &state, int X, int Y)
{
    bool hit = false;
    auto test = [&](int index) {
        if (HitsHandle(state, index, X, Y)) {
            state.PickedHandle = index; // the last hit in this order wins
            hit = true;
        }
    };
    for (int i = 0; i <= state.LastHandle && i < HandleCount; ++i)
        test(i);
    for (int i : {10, 11, 12})
        test(i);
    return hit;
}

bool NearHandle(const LessonState &state, int X, int Y)
{
    for (int i = 0; i <= state.LastHandle && i < HandleCount; ++i) {
        if (HitsHandle(state, i, X, Y))
            return true;
    }
    return false;
}

} // namespace zyk
