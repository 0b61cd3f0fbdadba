// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/frame_raster.h"

#include "raster/raster_canvas.h"

#include <cmath>

namespace zyk::raster {

DeviceSize DeviceSizeOf(int width, int height, double ratio)
{
    // QSizeF::toSize rounds each side half away from zero.
    return DeviceSize{int(std::lround(width * ratio)), int(std::lround(height * ratio))};
}

bool ComposeFrame(PixelBuffer &pixels, double ratio, LessonState &state, const FrameSize &size,
                  const SceneSwitches &switches, TextFrontEnd *text)
{
    pixels.Fill(PixelOf(colors::White));
    const double scale = PainterScale(ratio);
    // The frame starts with a white rectangle whose outline lies one pixel
    // beyond every edge; scaled, the inner half of its pen would reach the last
    // device pixels. Half a pixel in from the right and bottom keeps it out.
    RasterCanvas canvas(pixels, scale,
                        DeviceClip(0.0, 0.0, size.PanelWidth - 0.5, size.PanelHeight - 0.5, scale),
                        text);
    Darstellungx(canvas, state, size, switches);
    canvas.Flush();
    return canvas.Exact();
}

} // namespace zyk::raster
