// SPDX-License-Identifier: GPL-3.0-or-later
// What a whole frame costs through the raster canvas against the same frame
// through PainterCanvas on a QImage (QPainter), at the heaviest setting (both
// curves, gear form, inner radius 300, outer radius 200 and 50, 16 turns) and
// with an inner radius of 299, whose curves do not close within the 16 turns,
// in the designed drawing area and a large one. CPU time per frame; the two alternate
// for several rounds.
#include "interleaved.h"

#include "lesson/frame_settings.h"
#include "raster/raster_canvas.h"
#include "render/painter_canvas.h"
#include "render/raster_frame.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace {

constexpr int Rounds = 9;
constexpr double BatchMicros = 200000;

zyk::FrameSettings Heaviest(int width, int height, int inner, int outer)
{
    zyk::FrameSettings s;
    s.Width = width;
    s.Height = height;
    s.Inner = inner;
    s.Outer = outer;
    s.Angle = 16 * 360;
    s.Turns = 16;
    s.Curve = zyk::CurveMode::BothCurves;
    s.Gear = true;
    return s;
}

// One whole frame onto image, as the window composes a frame at ratio 1.
void ThroughPainter(QImage &image, const zyk::FrameSettings &settings)
{
    zyk::FrameInput input = zyk::FrameInputOf(settings);
    QPainter painter(&image);
    zyk::PainterCanvas canvas(painter);
    zyk::Darstellungx(canvas, input.State, input.Size, input.Switches);
}

void ThroughRaster(QImage &image, const zyk::FrameSettings &settings)
{
    zyk::FrameInput input = zyk::FrameInputOf(settings);
    zyk::raster::PixelBuffer pixels = zyk::PixelsOf(image);
    zyk::raster::RasterCanvas canvas(pixels);
    zyk::Darstellungx(canvas, input.State, input.Size, input.Switches);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Whole frames through the raster canvas against QPainter (CPU time of the "
                "process):\n");
    for (const bench::FrameArea size : bench::FrameAreas) {
        QImage painted(size.width, size.height, QImage::Format_RGB32);
        QImage rastered(size.width, size.height, QImage::Format_RGB32);
        const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const auto &[inner, outer] : {std::pair{300, 200}, {300, 50}, {299, 200}}) {
            const zyk::FrameSettings o = Heaviest(size.width, size.height, inner, outer);
            const bench::Comparison c = bench::Interleave(
                Rounds,
                [&] {
                    return bench::MicrosPerCall([&] { ThroughPainter(painted, o); }, BatchMicros);
                },
                [&] {
                    return bench::MicrosPerCall([&] { ThroughRaster(rastered, o); }, BatchMicros);
                });
            bench::Report("inner " + std::to_string(inner) + ", outer " + std::to_string(outer) +
                              ", raster/painter " + label,
                          c, "us");
        }
    }
    return 0;
}
