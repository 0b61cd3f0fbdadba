// SPDX-License-Identifier: GPL-3.0-or-later
// The state that every handler of the lesson window shares: kind number, drawing
// scale, the last accepted slider positions, the animation, the handle points and
// the working copy of the lesson script. Free of Qt.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zyk {

struct HandlePoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const HandlePoint &, const HandlePoint &) = default;
};

inline constexpr int HandleCount = 61;

struct LessonState
{
    // Configuration and scale
    std::int32_t KindNumber = 0;
    std::string ConfiguredKind;
    bool Configuring = false;
    double Scale = 0.0;
    std::int32_t ShiftX = 0;

    // Last accepted slider positions (there is no slider 5)
    std::int32_t Pos1 = 0;
    std::int32_t Pos2 = 0;
    std::int32_t Pos3 = 0;
    std::int32_t Pos4 = 0;
    std::int32_t Pos6 = 0;
    std::int32_t Pos7 = 0;
    std::int32_t Pos8 = 0;

    // Animation
    bool Running = false;
    double RollAngle = 0.0;
    std::int32_t StepSize = 0;

    // Handle points of the drawing area; x is measured from ShiftX
    std::array<HandlePoint, HandleCount> Handles{};
    std::int32_t LastHandle = 0;
    std::int32_t PickedHandle = 0;
    bool Dragging = false;

    // Display flags
    bool DotGrid = false;
    bool PaperGrid = false;
    bool AxesFlag = false;

    // Lesson script: working copy (UTF-8 lines) and read position
    std::vector<std::string> ScriptLines;
    std::int32_t ScriptCursor = 0;
};

// Pixels per design unit for a drawing area of the given size: the smaller of
// width / 400 and height / 400.
double ScaleFor(std::int32_t width, std::int32_t height);

// n design units in pixels: n x scale taken with a 64-bit significand, clamped to
// -100000 ... 100000, rounded to the nearest integer with halves to even.
std::int32_t ScaledUnits(std::int32_t n, double scale);

// Rounding to the nearest integer with halves to the even neighbour.
double RoundHalfEven(double x);

// The largest magnitude of a slider position, range end or panel height that a
// lesson script can set: the pixel range of RoundToPixel. Radii and positions
// within it keep every sum the scene forms inside 32 bits, and the track bars'
// ranges within what their painting and stepping can count.
inline constexpr std::int32_t ScriptValueLimit = 100000;

// value kept within -ScriptValueLimit ... ScriptValueLimit.
constexpr std::int32_t BoundedScriptValue(std::int64_t value)
{
    return static_cast<std::int32_t>(value < -ScriptValueLimit  ? -ScriptValueLimit
                                     : value > ScriptValueLimit ? ScriptValueLimit
                                                                : value);
}

// A pixel coordinate: rounded like RoundHalfEven, kept within -100000 ... 100000
// (the range of ScaledUnits), and 0 for a value that is no number. Geometry from
// a faulty lesson script (a rolling radius of 0, say) thus stays drawable.
inline std::int32_t RoundToPixel(double x)
{
    if (std::isnan(x))
        return 0;
    // The default rounding mode rounds to the nearest integer with halves to
    // even, as RoundHalfEven does, in one instruction; the program never changes
    // the mode. Inline: the curves round two coordinates per vertex.
    const double r = std::nearbyint(x);
    if (r < -100000.0)
        return -100000;
    if (r > 100000.0)
        return 100000;
    return static_cast<std::int32_t>(r);
}

} // namespace zyk
