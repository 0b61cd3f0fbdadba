// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the web page's frame benchmark (tests/web/bench.mjs):
// composes the heaviest frame with the whole-frame routine the page calls
// (cleared, clipped, drawn), COUNT times after one frame to warm up, and
// prints the milliseconds per frame twice: by the clock on the wall and by the
// thread's processor time, the second unmoved by other programs that share
// the machine. Free of Qt.
#include "lesson/frame_settings.h"
#include "raster/frame_raster.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double ThreadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zyk;
    const int count = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 50;
    FrameSettings settings;
    settings.Inner = 300;
    settings.Outer = 200;
    settings.Angle = 5760;
    settings.Turns = 16;
    settings.Curve = CurveMode::BothCurves;
    settings.Gear = true;
    FrameInput input = FrameInputOf(settings);
    raster::PixelBuffer pixels(settings.Width, settings.Height);
    const auto frame = [&] {
        raster::ComposeFrame(pixels, 1.0, input.State, input.Size, input.Switches, nullptr);
    };
    // The page is measured warm (its buffer touched, its code compiled): so is
    // this side.
    frame();
    const auto start = std::chrono::steady_clock::now();
    const double startThread = ThreadMilliseconds();
    for (int i = 0; i < count; ++i)
        frame();
    const double thread = ThreadMilliseconds() - startThread;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    std::printf("%.4f %.4f\n", wall.count() / count, thread / count);
    return 0;
}
