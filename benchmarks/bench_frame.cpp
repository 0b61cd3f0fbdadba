// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of the lesson window costs at the heaviest setting (16 turns,
// both curves, gear form, inner radius 300, outer radius 200 and 50), against
// clearing a bitmap of the drawing area's size and copying it, as the window
// once did with every frame:
// - an animation tick (composed and put on the screen) during the last of the
//   16 turns, also against its floor: clearing only the rectangles the tick
//   changes and putting them on the screen through the same paint box;
// - a whole frame after a slider change ("Verschiebung" 0 <-> 1, and
//   "Innenkreis" 300 <-> 299, where one of the two settings never closes
//   within the 16 turns);
// - a drag of "Innenkreis": the values one after another as a drag delivers
//   them, at the designed size and at full screen.
// CPU time per frame; baseline and subject alternate for several rounds.
#include "interleaved.h"
#include "tick_floor.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Rounds = 7;
constexpr double BatchMicros = 150000;
constexpr double StartAngle = 15 * 360; // the last turn, where the curves are longest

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

// One tick of the window, kept in the last turn.
void Tick(zyk::TFInter &window)
{
    if (window.State().RollAngle < StartAngle)
        bench::SetRollAngle(window, StartAngle);
    window.Timer1Timer(nullptr);
}

std::string Label(int width, int height, int outer)
{
    return std::to_string(width) + "x" + std::to_string(height) + ", outer " +
           std::to_string(outer);
}

void TickAndChanges(int width, int height, int outer)
{
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, width, height, outer);
    zyk::test::Form ui(window);
    QImage frame(width, height, QImage::Format_RGB32);
    QImage screen(width, height, QImage::Format_RGB32);
    const std::string label = Label(width, height, outer);

    const bench::Comparison tick = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] { return bench::MicrosPerCall([&] { Tick(window); }, BatchMicros); });
    bench::Report("tick / clear+copy " + label, tick, "us");

    bench::TickFloor floor(QSize(width, height), bench::TickAreas(window, 400, StartAngle));
    const bench::Comparison toFloor = bench::Interleave(
        Rounds, [&] { return bench::MicrosPerCall([&] { floor.Next(); }, BatchMicros); },
        [&] { return bench::MicrosPerCall([&] { Tick(window); }, BatchMicros); });
    bench::Report("tick / its floor " + label, toFloor, "us");

    bench::SetRollAngle(window, 16 * 360);
    const bench::Comparison change = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB3->SetPosition(ui.TB3->Position() == 0 ? 1 : 0); }, BatchMicros);
        });
    bench::Report("offset 0 <-> 1 / clear+copy " + label, change, "us");

    // "Innenkreis" 300 <-> 299: the fixed wheel changes too, and at 299 the
    // curves close only after 50 turns, so all 16 turns are drawn.
    const bench::Comparison inner = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB1->SetPosition(ui.TB1->Position() == 300 ? 299 : 300); }, BatchMicros);
        });
    bench::Report("inner 300 <-> 299 / clear+copy " + label, inner, "us");
}

void Drag(int width, int height, int outer)
{
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, width, height, outer);
    bench::SetRollAngle(window, 16 * 360);
    zyk::test::Form ui(window);
    QImage frame(width, height, QImage::Format_RGB32);
    QImage screen(width, height, QImage::Format_RGB32);
    const std::vector<int> values = bench::DragValues();
    std::size_t next = 0;
    const bench::Comparison drag = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB1->SetPosition(values[next++ % values.size()]); }, BatchMicros);
        });
    bench::Report("drag frame / clear+copy " + Label(width, height, outer), drag, "us");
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
    for (const int outer : {200, 50}) {
        for (const bench::FrameArea size : bench::FrameAreas)
            TickAndChanges(size.width, size.height, outer);
    }
    for (const bench::FrameArea size : {bench::FrameArea{826, 665}, bench::FrameArea{1280, 1024}})
        Drag(size.width, size.height, 200);
    return 0;
}
