// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/animation_plan.h"

#include "core/curve_facts.h"

#include <algorithm>
#include <charconv>

namespace zyk {

namespace {

std::string Quoted(std::string_view text)
{
    return "\u201E" + std::string(text) + "\u201C";
}

// Digits only, at most six of them.
bool WholeNumber(std::string_view text, int &value)
{
    // Six digits reach 999999 at most, which an int holds, so from_chars cannot overflow and its
    // result needs no check. Signs, spaces and empty text are refused; leading zeros pass, so
    // "040" gives 40.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return true;
}

// Built at program start, so TakeFrames, TakeDelay and CheckPlan must not run from another file's
// static initialisers.
const std::string FramesAccepted = "eine ganze Zahl von " +
                                   std::to_string(animation_limits::FramesMin) + " bis " +
                                   std::to_string(animation_limits::FramesMax);
const std::string DelayAccepted =
    "Millisekunden von " + std::to_string(animation_limits::DelayMin) + " bis " +
    std::to_string(animation_limits::DelayMax) + " in Schritten von " +
    std::to_string(animation_limits::DelayStep) + " (eine GIF-Datei zählt Hundertstelsekunden)";

bool FramesFit(int frames)
{
    return frames >= animation_limits::FramesMin && frames <= animation_limits::FramesMax;
}

bool DelayFits(int delay)
{
    // The remainder test keeps the delay a whole number of hundredths: 40 passes, 45 leaves 5 and
    // is refused.
    return delay >= animation_limits::DelayMin && delay <= animation_limits::DelayMax &&
           delay % animation_limits::DelayStep == 0;
}

} // namespace

std::string TakeFrames(AnimationPlan &plan, std::string_view text, std::string_view label)
{
    // Parsed into a local, so that a refused text leaves the plan as it was.
    int frames = 0;
    if (!WholeNumber(text, frames) || !FramesFit(frames))
        return std::string(label) + " erwartet " + FramesAccepted + ", nicht " + Quoted(text) + ".";
    plan.Frames = frames;
    return {};
}

std::string TakeDelay(AnimationPlan &plan, std::string_view text, std::string_view label)
{
    int delay = 0;
    if (!WholeNumber(text, delay) || !DelayFits(delay))
        return std::string(label) + " erwartet " + DelayAccepted + ", nicht " + Quoted(text) + ".";
    plan.Delay = delay;
    return {};
}

std::string CheckPlan(const AnimationPlan &plan)
{
    // Only the first violation is reported, the frame count before the delay.
    if (!FramesFit(plan.Frames))
        return "Die Zahl der Bilder muss " + FramesAccepted + " sein, nicht " +
               std::to_string(plan.Frames) + ".";
    if (!DelayFits(plan.Delay))
        return "Die Dauer eines Bildes muss " + DelayAccepted + " sein, nicht " +
               std::to_string(plan.Delay) + ".";
    return {};
}

double AnimationEndAngle(const FrameSettings &s)
{
    const int closing = ClosingTurnsOf(s.Curve, s.Inner, s.Outer, s.Offset);
    // A curve that closes after 3 turns, with Turns at 10, ends at 1080 degrees; one that needs 12
    // with Turns at 5 stops at 1800. The lower bound gives at least one full turn.
    return 360.0 * std::clamp(std::min(closing, s.Turns), 1, limits::TurnsMax);
}

double AnimationFrameAngle(const FrameSettings &settings, const AnimationPlan &plan, int index)
{
    // One less than the count, since both ends are shown; at least 1, so that the division below
    // never meets zero.
    const int last = std::max(plan.Frames - 1, 1);
    // The last frame at exactly the end angle, the first at exactly 0.
    if (index >= last)
        return AnimationEndAngle(settings);
    // Multiplying the double first keeps the division out of integers; index / last on its own
    // would be 0 here. With 5 frames up to 1080 degrees, frame 1 stands at 1080 * 1 / 4 = 270.
    return AnimationEndAngle(settings) * index / last;
}

FrameSettings AnimationFrameSettings(const FrameSettings &settings, const AnimationPlan &plan,
                                     int index)
{
    FrameSettings frame = settings;
    frame.Angle = AnimationFrameAngle(settings, plan, index);
    return frame;
}

} // namespace zyk
