// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the raster canvas: the input chooses a picture
// (device size up to 8192 wide, device pixel ratio, clip) and a run of canvas
// calls (canvas_script.h). Both the painter canvas and the raster canvas draw
// them; where the raster canvas takes them all (Exact), every pixel must be
// equal, and the first that differs stops the run with its place.
//
// At exit it prints how many drawing calls were compared, for the count of
// primitives behind a fuzzing run.
//
// Built and run by `./run-tests --fuzz SECONDS` (clang, ASan and UBSan).
#include "canvas_script.h"

#include <cstdio>
#include <cstdlib>

namespace {

long long compared = 0;
long long notTaken = 0;

// QPen refuses the negative widths the scripts set now and then, with a
// warning each time; the log stays readable without them.
QtMessageHandler qtHandler = nullptr;
void QuietAboutPenWidths(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("QPen::setWidth")))
        qtHandler(type, context, message);
}

void PrintCount()
{
    std::printf("fuzz_raster: %lld drawing calls compared, %lld in pictures the raster canvas "
                "left to QPainter\n",
                compared, notTaken);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::atexit(PrintCount);
    qtHandler = qInstallMessageHandler(QuietAboutPenWidths);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zyk::test;
    const CanvasScript script = ReadScript({data, size});
    const auto play = [&](zyk::Canvas &canvas) { script.Play(canvas); };
    bool exact = false;
    const QImage rastered = ThroughRaster(script.setup, play, &exact);
    if (!exact) {
        notTaken += script.DrawingCalls();
        return 0;
    }
    const QImage painted = ThroughPainter(script.setup, play);
    const Difference d = Compare(painted, rastered);
    if (d.count != 0) {
        std::fprintf(stderr, "fuzz_raster: %s (picture %dx%d, ratio %g)\n",
                     qPrintable(d.Describe()), script.setup.device.width(),
                     script.setup.device.height(), script.setup.ratio);
        std::abort();
    }
    compared += script.DrawingCalls();
    return 0;
}
