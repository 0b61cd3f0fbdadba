// SPDX-License-Identifier: GPL-3.0-or-later
// How many animation ticks per second the lesson window keeps with the heaviest
// picture (16 turns near their end, both curves, gear form, inner radius 300)
// at the shortest delay ("Verzögerung" 1), against the same timer with an empty
// handler; and the share of a CPU core the process takes meanwhile, at delay 1
// and at delay 50, against the empty timer at the same delay. Subject and
// baseline alternate for several rounds. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise (e.g. xcb under Xvfb).
#include "interleaved.h"
#include "widgets/spin_edit.h"
#include "widgets/window_timer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

namespace {

struct Run
{
    double ticksPerSecond = 0.0;
    double cpuShare = 0.0; // of one core, user and system time of the process
};

double ProcessCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Runs an event loop for ms while count() counts ticks.
template <typename Count> Run Measure(int ms, Count &&count)
{
    const int start = count();
    const double cpuStart = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    // A real event loop, which sleeps between events as the program's does.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return Run{(count() - start) / seconds, (ProcessCpuSeconds() - cpuStart) / seconds};
}

Run EmptyTimer(int delay, int ms)
{
    zyk::WindowTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &zyk::WindowTimer::Timer, [&ticks] { ++ticks; });
    timer.SetInterval(delay);
    const Run run = Measure(ms, [&] { return ticks; });
    timer.SetInterval(0);
    return run;
}

Run LessonTimer(zyk::TFInter &window, int delay, int ms)
{
    zyk::test::Form ui(window);
    ui.Rx1->SetValue(delay);
    window.Rx1C(ui.Rx1); // as a step of the user would
    // Start far into the 16 turns, so the curves are nearly whole all the time:
    // 1.5 s at the empty timer's pace stays short of the wrap to 0.
    bench::SetRollAngle(window, 14 * 360);
    window.S2C(ui.D2); // "Simulation"
    const Run run = Measure(ms, [&] { return window.FrameCount(); });
    window.S2C(ui.D2); // "Stopp"
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, 826, 665);

    std::printf("Animation at the heaviest setting against an empty timer (platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    for (const int delay : {1, 50}) {
        const int ms = delay == 1 ? 1500 : 2000;
        std::vector<Run> empty, lesson;
        const bench::Comparison rate = bench::Interleave(
            delay == 1 ? 5 : 3,
            [&] {
                empty.push_back(EmptyTimer(delay, ms));
                return empty.back().ticksPerSecond;
            },
            [&] {
                lesson.push_back(LessonTimer(window, delay, ms));
                return lesson.back().ticksPerSecond;
            });
        bench::Comparison cpu;
        for (std::size_t i = 0; i < empty.size(); ++i) {
            cpu.baseline.push_back(100.0 * empty[i].cpuShare);
            cpu.subject.push_back(100.0 * lesson[i].cpuShare);
            cpu.ratios.push_back(cpu.baseline.back() > 0 ? cpu.subject.back() / cpu.baseline.back()
                                                         : 0.0);
        }
        const std::string at = " at delay " + std::to_string(delay);
        bench::Report("ticks per second" + at, rate, "ticks/s");
        bench::Report("CPU share of the process" + at, cpu, "% core");
    }
    return 0;
}
