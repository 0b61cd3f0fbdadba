// How many animation ticks per second the lesson window keeps at the shortest
// delay ("Verzögerung" 1) with the heaviest picture (16 turns near their end,
// both curves, gear form, inner radius 300), against the same timer with an
// empty handler, measured one after the other in the same run.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under Xvfb).
#include "ui_tfinter.h"
#include "widgets/spin_edit.h"
#include "widgets/track_bar.h"
#include "widgets/window_timer.h"
#include "window/tfinter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int MeasureMs = 3000;

double EmptyTicksPerSecond()
{
    zyk::WindowTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &zyk::WindowTimer::Timer, [&ticks] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    timer.SetInterval(1);
    while (clock.elapsed() < MeasureMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    timer.SetInterval(0);
    return ticks * 1000.0 / double(clock.elapsed());
}

double LessonTicksPerSecond(double &frameMs)
{
    zyk::TFInter window;
    window.show();
    Ui::TFInter &ui = window.Controls();
    ui.TB1->SetPosition(300);
    ui.TB4->SetPosition(16);
    ui.CB2->setChecked(true);
    ui.R3->setChecked(true);
    // Start far into the 16 turns, so the curves are nearly whole all the time.
    window.MutableState().RollAngle = 15 * 360;
    QApplication::processEvents();

    const int startFrames = window.FrameCount();
    QElapsedTimer clock;
    clock.start();
    window.S2C(ui.D2); // "Simulation" with the delay of Rx1, which is 1
    while (clock.elapsed() < MeasureMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window.S2C(ui.D2);
    const double seconds = double(clock.elapsed()) / 1000.0;
    const int frames = window.FrameCount() - startFrames;
    frameMs = frames > 0 ? seconds * 1000.0 / frames : 0.0;
    return frames / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double empty = EmptyTicksPerSecond();
    double frameMs = 0.0;
    const double lesson = LessonTicksPerSecond(frameMs);
    std::printf("Animation at delay 1 ms (platform %s):\n", qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  empty handler        %7.1f ticks/s\n", empty);
    std::printf("  heaviest lesson tick %7.1f ticks/s  (%.2f ms per tick)\n", lesson, frameMs);
    std::printf("  ratio                %7.2f of the empty timer's rate\n", lesson / empty);
    return 0;
}
