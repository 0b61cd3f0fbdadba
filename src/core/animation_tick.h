// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the rolling animation on the lesson state.
#pragma once

#include "core/lesson_state.h"

namespace zyk {

// Adds StepSize / 2 degrees to RollAngle and starts again at 0 once the angle
// reaches Pos4 full turns.
void AdvanceRollAngle(LessonState &state);

} // namespace zyk
