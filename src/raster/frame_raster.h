// SPDX-License-Identifier: GPL-3.0-or-later
// Whole frames on our own pixels: the composition of Darstellungx drawn by the
// raster canvas into a pixel buffer, at any device pixel ratio, for every front
// end (the window, the picture files, the web page). Text runs go to the front
// end's TextFrontEnd.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"
#include "raster/pixel_buffer.h"

namespace zyk::raster {

// The device size of a frame of width x height logical pixels at a device
// pixel ratio, as QImage rounds it.
struct DeviceSize
{
    int Width = 0;
    int Height = 0;
};
DeviceSize DeviceSizeOf(int width, int height, double ratio);

// Composes the frame of state into pixels (DeviceSizeOf the panel's size at
// ratio), cleared to white first, clipped to the frame as the window clips
// it. Writes state.ShiftX, like Darstellungx. Returns whether the raster canvas
// drew every shape exactly; when not, the frame must be drawn with QPainter.
bool ComposeFrame(PixelBuffer &pixels, double ratio, LessonState &state, const FrameSize &size,
                  const SceneSwitches &switches, TextFrontEnd *text);

} // namespace zyk::raster
