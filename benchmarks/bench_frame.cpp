// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of the lesson window costs at the heaviest setting (16 turns,
// both curves, gear form, inner radius 300), against clearing a bitmap of the
// drawing area's size and copying it, as the window once did with every frame:
// an animation tick (composed and put on the screen) during the last of the 16
// turns, and a whole frame after a slider change ("Verschiebung" 0 <-> 1, and
// "Innenkreis" 300 <-> 299, where one of the two settings never closes within
// the 16 turns). CPU time per frame; baseline and subject alternate for several
// rounds.
#include "interleaved.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int Rounds = 7;
constexpr double BatchMicros = 150000;

double ClearAndCopy(QImage &frame, QImage &screen)
{
    return bench::MicrosPerCall(
        [&] {
            frame.fill(Qt::white);
            QPainter copy(&screen);
            copy.drawImage(0, 0, frame);
        },
        BatchMicros);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Frames at the heaviest setting against clearing and copying the bitmap "
                "(CPU time of the process, platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    for (const bench::FrameArea size : bench::FrameAreas) {
        zyk::TFInter window;
        window.show();
        bench::MakeHeaviest(window, size.width, size.height);
        zyk::test::Form ui(window);
        QImage frame(size.width, size.height, QImage::Format_RGB32);
        QImage screen(size.width, size.height, QImage::Format_RGB32);
        const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);

        const bench::Comparison tick = bench::Interleave(
            Rounds, [&] { return ClearAndCopy(frame, screen); },
            [&] {
                return bench::MicrosPerCall(
                    [&] {
                        // Stay in the last turn, where the curves are longest.
                        if (window.State().RollAngle < 15 * 360)
                            bench::SetRollAngle(window, 15 * 360);
                        window.Timer1Timer(nullptr);
                    },
                    BatchMicros);
            });
        bench::Report("tick frame " + label, tick, "us");

        bench::SetRollAngle(window, 16 * 360);
        const bench::Comparison change = bench::Interleave(
            Rounds, [&] { return ClearAndCopy(frame, screen); },
            [&] {
                return bench::MicrosPerCall(
                    [&] { ui.TB3->SetPosition(ui.TB3->Position() == 0 ? 1 : 0); }, BatchMicros);
            });
        bench::Report("full frame after a slider change " + label, change, "us");

        // "Innenkreis" 300 <-> 299: the fixed wheel changes too, and at 299 the
        // curves close only after 50 turns, so all 16 turns are drawn.
        const bench::Comparison inner = bench::Interleave(
            Rounds, [&] { return ClearAndCopy(frame, screen); },
            [&] {
                return bench::MicrosPerCall(
                    [&] { ui.TB1->SetPosition(ui.TB1->Position() == 300 ? 299 : 300); },
                    BatchMicros);
            });
        bench::Report("full frame, inner radius 300 <-> 299 " + label, inner, "us");
        ui.TB1->SetPosition(300);
    }
    return 0;
}
