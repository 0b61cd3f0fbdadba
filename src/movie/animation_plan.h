// SPDX-License-Identifier: GPL-3.0-or-later
// Which frames an animation of the rolling circle shows: the curve growing
// from the roll angle 0 up to the angle where it closes, or up to
// "Kurvenlänge" turns where it does not close within them, in a number of
// evenly spaced frames shown for a fixed delay each. Free of Qt.
#pragma once

#include "lesson/frame_settings.h"

#include <string>
#include <string_view>

namespace zyk {

struct AnimationPlan
{
    // 200 frames of 40 ms: an eight-second loop at 25 frames a second.
    int Frames = 200;
    int Delay = 40; // milliseconds per frame

    friend bool operator==(const AnimationPlan &, const AnimationPlan &) = default;
};

// What the plan accepts. A GIF counts its delays in hundredths of a second,
// and browsers show delays below 20 ms as 100 ms: the delay goes from 20 ms
// in steps of 10 ms. The first and the last frame at least, and at most a
// thousand (40 s at 25 frames a second).
namespace animation_limits {
inline constexpr int FramesMin = 2, FramesMax = 1000;
inline constexpr int DelayMin = 20, DelayMax = 2000, DelayStep = 10;
} // namespace animation_limits

// Takes the frame count or the delay from text. Returns an empty string, or a
// German message that begins with label, says what is accepted and quotes
// the text; the plan is unchanged then.
std::string TakeFrames(AnimationPlan &plan, std::string_view text, std::string_view label);
std::string TakeDelay(AnimationPlan &plan, std::string_view text, std::string_view label);

// Empty when the plan lies within the limits, else the German message.
std::string CheckPlan(const AnimationPlan &plan);

// The roll angle of the last frame: where every curve shown has closed, or
// "Kurvenlänge" turns where that comes first.
double AnimationEndAngle(const FrameSettings &settings);

// The roll angle of frame index (0 ... Frames - 1): evenly from 0 to the end.
double AnimationFrameAngle(const FrameSettings &settings, const AnimationPlan &plan, int index);

// The settings of frame index: the picture's settings at that angle.
FrameSettings AnimationFrameSettings(const FrameSettings &settings, const AnimationPlan &plan,
                                     int index);

// How long one loop lasts, in milliseconds.
inline long long LoopMilliseconds(const AnimationPlan &plan)
{
    return static_cast<long long>(plan.Frames) * plan.Delay;
}

} // namespace zyk
