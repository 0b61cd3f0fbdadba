// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling by hand while the animation is stopped: how far a key, a notch of
// the mouse wheel or a drag of a rolling circle moves the roll angle, and
// where the rolling circles stand on the screen. The rules, free of Qt, so
// that every front end rolls alike:
//
// - A step is the animation's step width ("Schrittweite", half degrees); at
//   width 0, where the animation stands still, a step is half a degree, so
//   that the keys never go dead.
// - Hand rolling stays within 0 ... "Kurvenlänge" turns and stops at either
//   end instead of wrapping as the tick does: a teacher rolling back and forth
//   over a cusp should not see the whole curve vanish or appear at once.
//   The end itself, the closed curve, is reachable; the next tick of a
//   started animation wraps from there to 0 as it always does.
// - A forward move never lowers the angle and a backward one never raises it:
//   an angle beyond the end (the turns lowered afterwards) stays where it is
//   when rolled forward.
#pragma once

#include "core/curve_mode.h"
#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <optional>

namespace zyk {

// The keys the drawing area answers, named as on any keyboard.
enum class AreaKey
{
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
};

// The largest angle hand rolling reaches: turns full turns.
double HandRollEnd(int turns);

// The angle moved by `by` degrees (negative: back), kept within 0 ... end as
// described above.
double RolledAngle(double angle, double by, double end);

// The degrees of one step of the step width (half degrees per unit).
double StepDegrees(int stepSize);

// The angle after a key: Right and Up roll one step forward, Left and Down one
// step back, Page Up and Page Down a whole turn, Home to 0, End to the end.
double AngleAfterKey(double angle, AreaKey key, int stepSize, int turns);

// Where the scene's fixed centre lies on the screen and how much the scene is
// scaled there (1 in plain pixels, the fit factor with "Einpassen").
struct SceneOnScreen
{
    double CentreX = 0.0;
    double CentreY = 0.0;
    double Factor = 1.0;
};
SceneOnScreen SceneOnScreenOf(const LessonState &state, const FrameSize &size,
                              const SceneSwitches &switches);

// The rolling circle that a press at (x, y) of the drawing area takes hold of:
// the nearest one shown whose disc (or marker) holds the point; none in the
// pure-curve view, which shows no circle.
std::optional<CurveMode> GrabbedCircle(const LessonState &state, const FrameSize &size,
                                       const SceneSwitches &switches, int x, int y);

// The angle that puts the grabbed circle (Epicycloid or Hypocycloid) nearest
// to the pointer at (x, y), reached from angle by the shorter way round,
// rounded to half degrees and kept within 0 ... turns full turns as above.
// The angle stays when the pointer gives no direction (on the fixed centre,
// or a hypocycloid whose circle rolls on the spot).
double DraggedAngle(double angle, CurveMode grabbed, const LessonState &state,
                    const FrameSize &size, const SceneSwitches &switches, int x, int y);

} // namespace zyk
