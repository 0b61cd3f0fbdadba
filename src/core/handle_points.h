// SPDX-License-Identifier: GPL-3.0-or-later
// Handle points of the drawing area: their reset, the hit test of the pointer
// and the order in which overlapping points are picked.
#pragma once

#include "core/lesson_state.h"

#include <cstdint>

namespace zyk {

// All handle points (0, 0), LastHandle 0, and entry 0 at the centre of the
// design square for the current Scale.
void ResetHandles(LessonState &state);

// Whether the pointer at (X, Y) of the paint box lies in the 9 x 9 square around
// handle point index (x measured from ShiftX).
bool HitsHandle(const LessonState &state, int index, int X, int Y);

// Tests points 0 ... LastHandle, then 10, 11 and 12; the last hit in that order
// becomes PickedHandle. Says whether any point was hit.
bool PickHandle(LessonState &state, int X, int Y);

// Whether any of the points 0 ... LastHandle lies under the pointer (the hand
// pointer shows then).
bool NearHandle(const LessonState &state, int X, int Y);

} // namespace zyk
