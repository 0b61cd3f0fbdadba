// The lesson's picture: the fixed circle, the rolling circle or circles (or gear
// wheels), the epicycloid and hypocycloid traced up to the roll angle, the arms
// and the markers.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

namespace zyk {

enum class CurveMode
{
    Epicycloid,
    Hypocycloid,
    BothCurves,
};

// "beide Kurven" wins over "Hypozykloide"; otherwise the epicycloid.
CurveMode CurveModeOf(const FrameContext &frame);

// Draws the scene for R = Pos1, r = Pos2, e = Pos3 and the angle RollAngle.
void RollingCircleScene(const FrameContext &frame, const LessonState &state);

} // namespace zyk
