// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the web page's frame benchmark (tests/web/bench.mjs):
// composes the heaviest frame through the raster canvas as the page does,
// COUNT times, and prints the mean milliseconds per frame. Free of Qt.
#include "lesson/frame_settings.h"
#include "raster/raster_canvas.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    using namespace zyk;
    const int count = argc > 1 ? std::atoi(argv[1]) : 50;
    FrameSettings settings;
    settings.Inner = 300;
    settings.Outer = 200;
    settings.Angle = 5760;
    settings.Turns = 16;
    settings.Curve = CurveMode::BothCurves;
    settings.Gear = true;
    FrameInput input = FrameInputOf(settings);
    raster::PixelBuffer pixels(settings.Width, settings.Height);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        pixels.Fill(raster::PixelOf(colors::White));
        raster::RasterCanvas canvas(
            pixels, 1.0,
            raster::DeviceClip(0, 0, settings.Width - 0.5, settings.Height - 0.5, 1.0));
        Darstellungx(canvas, input.State, input.Size, input.Switches);
        canvas.Flush();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", spent.count() / (count > 0 ? count : 1));
    return 0;
}
