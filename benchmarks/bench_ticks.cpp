// SPDX-License-Identifier: GPL-3.0-or-later
// How many animation ticks per second the lesson window keeps with the heaviest
// picture (16 turns near their end, both curves, gear form, inner radius 300,
// outer radius 200 and 50) at the shortest delay ("Verzögerung" 1), against the
// same timer with an empty handler; and the share of a CPU core the process
// takes meanwhile, at delay 1 and at delay 50, against the empty timer at the
// same delay; and both against the ticks' floor (their changed areas cleared
// and put on the screen through a paint box, nothing composed: what any way of
// drawing these frames pays at least). Under Xvfb (an X display of a local
// Xvfb) also the X server's share during each. Subject and baseline alternate for several rounds.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under Xvfb).
#include "interleaved.h"
#include "tick_floor.h"
#include "widgets/spin_edit.h"
#include "widgets/window_timer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Run
{
    double ticksPerSecond = 0.0;
    double cpuShare = 0.0;    // of one core, user and system time of the process
    double serverShare = 0.0; // the same of the X server, when it is a local Xvfb
};

// The local Xvfb that serves DISPLAY, found by its command line; 0 if none.
int XvfbProcess()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return 0;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() <= 0 || !file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = file.readAll().split('\0');
        if (!words.isEmpty() && words[0].endsWith("Xvfb") && words.contains(display))
            return pid.toInt();
    }
    return 0;
}

// User and system time of another process, in seconds.
double OtherCpuSeconds(int pid)
{
    if (pid <= 0)
        return 0.0;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray stat = file.readAll();
    // The fields after the command's closing parenthesis; utime and stime are
    // the 14th and 15th of the whole line.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0.0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

const int server = XvfbProcess();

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
    const double serverStart = OtherCpuSeconds(server);
    QElapsedTimer clock;
    clock.start();
    // A real event loop, which sleeps between events as the program's does.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return Run{(count() - start) / seconds, (ProcessCpuSeconds() - cpuStart) / seconds,
               (OtherCpuSeconds(server) - serverStart) / seconds};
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

// The floor of the lesson's ticks at the same timer: their changed areas
// cleared and put on the screen, nothing composed.
Run FloorTimer(bench::TickFloor &floor, int delay, int ms)
{
    zyk::WindowTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &zyk::WindowTimer::Timer, [&] {
        floor.Next();
        ++ticks;
    });
    floor.Show();
    timer.SetInterval(delay);
    const Run run = Measure(ms, [&] { return ticks; });
    timer.SetInterval(0);
    floor.Hide();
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

// Ticks per second and CPU shares at one delay, the lesson window against the
// empty timer, and against its floor.
void Compare(zyk::TFInter &window, bench::TickFloor &floor, int outer, int delay)
{
    const int ms = delay == 1 ? 1500 : 2000;
    const int rounds = delay == 1 ? 5 : 3;
    std::vector<Run> empty, floors, lesson;
    for (int r = 0; r < rounds; ++r) {
        empty.push_back(EmptyTimer(delay, ms));
        floors.push_back(FloorTimer(floor, delay, ms));
        lesson.push_back(LessonTimer(window, delay, ms));
    }
    auto compare = [](const std::vector<Run> &baseline, const std::vector<Run> &subject,
                      double Run::*value, double unit) {
        bench::Comparison c;
        for (std::size_t i = 0; i < baseline.size(); ++i) {
            c.baseline.push_back(unit * (baseline[i].*value));
            c.subject.push_back(unit * (subject[i].*value));
            c.ratios.push_back(c.baseline.back() > 0 ? c.subject.back() / c.baseline.back() : 0.0);
        }
        return c;
    };
    const std::string at = " outer " + std::to_string(outer) + ", delay " + std::to_string(delay);
    bench::Report("ticks per second" + at, compare(empty, lesson, &Run::ticksPerSecond, 1.0),
                  "ticks/s");
    bench::Report("CPU share of the process" + at, compare(empty, lesson, &Run::cpuShare, 100.0),
                  "% core");
    if (server > 0)
        bench::Report("CPU share of the X server" + at,
                      compare(empty, lesson, &Run::serverShare, 100.0), "% core");
    bench::Report("CPU share, lesson / its floor" + at,
                  compare(floors, lesson, &Run::cpuShare, 100.0), "% core");
    if (server > 0)
        bench::Report("X server's share, lesson / its floor" + at,
                      compare(floors, lesson, &Run::serverShare, 100.0), "% core");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Animation at the heaviest setting against an empty timer (platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    for (const int outer : {200, 50}) {
        zyk::TFInter window;
        window.show();
        bench::MakeHeaviest(window, 826, 665, outer);
        bench::TickFloor floor(QSize(826, 665), bench::TickAreas(window, 2000, 14 * 360));
        floor.Hide();
        for (const int delay : {1, 50})
            Compare(window, floor, outer, delay);
    }
    return 0;
}
