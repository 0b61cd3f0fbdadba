// SPDX-License-Identifier: GPL-3.0-or-later
// What the animation's GIF costs: encoding a frame (finding what changed,
// its exact palette, giflib's LZW) against composing that frame, for the
// start picture and for the heaviest one of the animation (both curves, gear
// wheels, the largest rolling circle), CPU time per frame, alternating over
// several rounds; and the size of the default animation at 826 x 665 as an
// 8 s and a 10 s loop, against the goal of 3 MB for 10 s.
#include "interleaved.h"
#include "movie/gif_movie.h"
#include "render/animation_file.h"
#include "render/frame_file.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

constexpr int Rounds = 7;
constexpr int Frames = 60;

zyk::PixelRows RowsOf(const QImage &image)
{
    return {reinterpret_cast<const std::uint32_t *>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

void Compare(const std::string &label, const zyk::FrameSettings &settings)
{
    // The frames of a 60-frame loop, composed once for the encoder to take.
    const zyk::AnimationPlan plan{Frames, 40};
    std::vector<QImage> frames;
    for (int i = 0; i < Frames; ++i)
        frames.push_back(zyk::AnimationFrameImage(zyk::AnimationFrameSettings(settings, plan, i)));
    QImage canvas(settings.Width, settings.Height, QImage::Format_RGB32);
    const bench::Comparison c = bench::Interleave(
        Rounds,
        [&] {
            const double start = bench::ProcessMicros();
            for (int i = 0; i < Frames; ++i) {
                QPainter painter(&canvas);
                painter.setRenderHint(QPainter::TextAntialiasing, false);
                zyk::DrawPicture(painter, zyk::AnimationFrameSettings(settings, plan, i));
            }
            return (bench::ProcessMicros() - start) / Frames;
        },
        [&] {
            const double start = bench::ProcessMicros();
            zyk::GifMovie movie(settings.Width, settings.Height);
            for (const QImage &frame : frames)
                movie.Add(RowsOf(frame), plan.Delay);
            const std::size_t bytes = movie.Finish().size();
            const double micros = (bench::ProcessMicros() - start) / Frames;
            return bytes > 0 ? micros : 0.0;
        });
    bench::Report("GIF encoding vs composing, " + label, c, "us");
}

void Size(const std::string &label, const zyk::FrameSettings &settings, int frames)
{
    const zyk::AnimationPlan plan{frames, 40};
    QString error;
    const QByteArray gif = zyk::AnimationFile(settings, plan, &error);
    std::printf("  %-44s %10.2f MB  (%d frames, %.1f s; goal 3 MB for 10 s: %.0f %%)\n",
                label.c_str(), gif.size() / 1e6, frames, zyk::LoopMilliseconds(plan) / 1000.0,
                100.0 * gif.size() / 3e6);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zyk::FrameSettings start;
    zyk::FrameSettings heaviest;
    heaviest.Inner = 300;
    heaviest.Outer = 200;
    heaviest.Curve = zyk::CurveMode::BothCurves;
    heaviest.Gear = true;
    heaviest.Grid = zyk::GridChoice::Paper;

    std::printf("The animation's GIF: encoding a frame against composing it (CPU time per "
                "frame, %d frames):\n",
                Frames);
    Compare("start picture 826x665", start);
    Compare("both, gears, R 300, r 200, paper 826x665", heaviest);
    std::printf("File size of the animation at 826x665:\n");
    Size("start picture, default (200 frames)", start, 200);
    Size("start picture, 10 s loop (250 frames)", start, 250);
    Size("both, gears, R 300, r 200, paper, 10 s", heaviest, 250);
    return 0;
}
