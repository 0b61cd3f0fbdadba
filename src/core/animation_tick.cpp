// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/animation_tick.h"

#include <cstdint>

namespace zyk {

void AdvanceRollAngle(LessonState &state)
{
    // Halves of whole numbers are exact, so the angle is always a multiple of
    // 0.5 and reaches the end of the cycle exactly.
    state.RollAngle = state.RollAngle + state.StepSize / 2.0;
    if (std::int64_t(state.Pos4) * 360 <= state.RollAngle)
        state.RollAngle = 0.0;
}

} // namespace zyk
