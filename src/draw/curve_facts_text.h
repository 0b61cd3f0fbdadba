// SPDX-License-Identifier: GPL-3.0-or-later
// The curve facts as text in the top-left corner of the frame, on a white
// panel so that the curves beneath do not hide it.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

namespace zyk {

// Two lines for each curve the frame shows, from R = Pos1, r = Pos2, e = Pos3
// and the number of turns Pos4. Larger in the projector view.
void DrawCurveFacts(const FrameContext &frame, const LessonState &state);

} // namespace zyk
