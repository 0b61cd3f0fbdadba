// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and memory of the lesson program against a bare Qt Widgets program
// (bare_window.cpp: one window of the same size with one label in the same
// font). Both are started as they are, each in a process of its own through
// its own main(), alternating for several rounds; a probe loaded into each
// (start_probe.cpp) reports the process's CPU time when its drawing area has
// painted its first frame and when the whole window has been painted and
// handed to the screen, and the peak memory (maximum resident set) at those
// moments. Run it offscreen and under a virtual X server; the platform comes
// from QT_QPA_PLATFORM. Then the memory of one lesson window after 1,000 and
// after 100,000 animation ticks at the heaviest setting.
//   bench_start              both parts
//   bench_start --no-ticks   the start only
// ZYK_START_ROUNDS sets the number of rounds (21).
#include "interleaved.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <malloc.h>

namespace {

// Resident memory now, from the kernel's status file.
long ResidentKiB()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}

// What the probe reports of one start.
struct Start
{
    double frameCpuMs = 0.0;
    double paintedCpuMs = 0.0;
    double paintedWallMs = 0.0;
    double framePeakMiB = 0.0;
    double paintedPeakMiB = 0.0;
};

// Starts program with the probe watching the widget of that name; a start
// that reports nothing ends the benchmark, since its figures would be made up.
Start RunWithProbe(const QString &program, const QString &widget)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZYK_START_PROBE));
    environment.insert(QStringLiteral("ZYK_PROBE_WIDGET"), widget);
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    Start result;
    bool reported = false;
    while (child.waitForReadyRead(20000) || child.bytesAvailable()) {
        if (!child.canReadLine())
            continue;
        const QByteArray line = child.readLine();
        long framePeak = 0, paintedPeak = 0;
        if (std::sscanf(line.constData(),
                        "probe first-frame-cpu %lf painted-cpu %lf first-frame-peak %ld "
                        "painted-peak %ld",
                        &result.frameCpuMs, &result.paintedCpuMs, &framePeak, &paintedPeak) == 4) {
            result.paintedWallMs = double(clock.nsecsElapsed()) / 1e6;
            result.framePeakMiB = double(framePeak) / 1024.0;
            result.paintedPeakMiB = double(paintedPeak) / 1024.0;
            reported = true;
            break;
        }
    }
    if (!child.waitForFinished(5000))
        child.kill();
    if (!reported) {
        // Only then do the program's own messages matter.
        std::fprintf(stderr, "bench_start: %s reported no first frame\n%s", qPrintable(program),
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return result;
}

bench::Comparison Compare(const std::vector<Start> &bare, const std::vector<Start> &lesson,
                          double Start::*field)
{
    bench::Comparison c;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        c.baseline.push_back(bare[i].*field);
        c.subject.push_back(lesson[i].*field);
        c.ratios.push_back(c.baseline.back() > 0 ? c.subject.back() / c.baseline.back() : 0.0);
    }
    return c;
}

void StartAgainstBare(int rounds)
{
    const QString program = QStringLiteral(ZYK_PROGRAM);
    const QString bareProgram = QStringLiteral(ZYK_BARE_PROGRAM);
    const QString drawingArea = QStringLiteral("PaintBox1");
    const QString bareArea = QStringLiteral("drawingArea");
    // One start of each first, so that both find their files in the cache.
    RunWithProbe(bareProgram, bareArea);
    RunWithProbe(program, drawingArea);
    std::vector<Start> bare, lesson;
    for (int r = 0; r < rounds; ++r) {
        bare.push_back(RunWithProbe(bareProgram, bareArea));
        lesson.push_back(RunWithProbe(program, drawingArea));
    }
    bench::Report("CPU to the first frame", Compare(bare, lesson, &Start::frameCpuMs), "ms");
    bench::Report("CPU to the window fully painted", Compare(bare, lesson, &Start::paintedCpuMs),
                  "ms");
    bench::Report("wall time to the window fully painted",
                  Compare(bare, lesson, &Start::paintedWallMs), "ms");
    bench::Report("peak memory at the first frame", Compare(bare, lesson, &Start::framePeakMiB),
                  "MiB");
    bench::Report("peak memory, window fully painted",
                  Compare(bare, lesson, &Start::paintedPeakMiB), "MiB");
}

void MemoryAfterTicks()
{
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, 826, 665);
    auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            window.Timer1Timer(nullptr);
            if (i % 64 == 0)
                QApplication::processEvents();
        }
    };
    ticks(1000);
    const long rss1k = ResidentKiB();
    const std::size_t heap1k = mallinfo2().uordblks;
    ticks(99000);
    const long rss100k = ResidentKiB();
    const std::size_t heap100k = mallinfo2().uordblks;
    std::printf("  memory after 100,000 ticks vs after 1,000: resident %ld KiB vs %ld KiB "
                "(ratio %.3f), heap in use %zu KiB vs %zu KiB (ratio %.3f)\n",
                rss100k, rss1k, double(rss100k) / double(rss1k), heap100k / 1024, heap1k / 1024,
                double(heap100k) / double(heap1k));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("ZYK_START_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("ZYK_START_ROUNDS")
                           : 21;
    std::printf("Start of the program through its main() against a bare Qt Widgets window of "
                "the same size (platform %s):\n",
                platform.constData());
    StartAgainstBare(rounds);
    if (!QApplication::arguments().contains(QLatin1String("--no-ticks")))
        MemoryAfterTicks();
    return 0;
}
