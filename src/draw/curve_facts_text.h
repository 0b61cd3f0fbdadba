// SPDX-License-Identifier: GPL-3.0-or-later
// The curve facts as text: their lines for the curves a frame shows, and
// those lines in the top-left corner of the frame, on a white panel so that
// the curves beneath do not hide them.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <string>
#include <vector>

namespace zyk {

// Two lines for each curve that a frame with these choices shows ("beide
// Kurven" wins over "Hypozykloide", else the epicycloid), from R = Pos1,
// r = Pos2, e = Pos3 and the number of turns Pos4. The frame, the printed
// worksheet and the drawing area's description for screen readers read them.
std::vector<std::string> CurveFactLines(const LessonState &state, bool hypoSelected,
                                        bool bothSelected);

// The lines of CurveFactLines in the frame's corner; larger in the projector
// view.
void DrawCurveFacts(const FrameContext &frame, const LessonState &state);

} // namespace zyk
