// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and memory of the lesson window against a bare Qt window of the same
// size: the time from starting the process to its first frame on the screen and
// the peak memory (maximum resident set) at that moment, each in a process of
// its own, alternating for several rounds. Then the memory of one lesson window
// after 1,000 and after 100,000 animation ticks at the heaviest setting.
//   bench_start              the comparison (starts itself as the child)
//   bench_start --child bare|lesson
#include "interleaved.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int Rounds = 7;

long PeakKiB()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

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

// Reports the peak memory and ends the program once the watched widget has
// painted for the first time.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("first-frame %ld\n", PeakKiB());
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

int Child(const QString &kind)
{
    FirstPaint watch;
    if (kind == QLatin1String("bare")) {
        BareWindow window;
        window.resize(1001, 694);
        window.installEventFilter(&watch);
        window.show();
        return QApplication::exec();
    }
    zyk::TFInter window;
    zyk::test::Form(window).PaintBox1->installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

struct Start
{
    double ms = 0.0;
    double peakKiB = 0.0;
};

Start RunChild(const QString &kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    Start result;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable()) {
        if (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("first-frame ")) {
                result.ms = double(clock.nsecsElapsed()) / 1e6;
                result.peakKiB = line.mid(12).toDouble();
            }
            continue;
        }
        if (!child.waitForReadyRead(10000))
            break;
    }
    child.waitForFinished();
    return result;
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
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--child"))
        return Child(args[2]);

    std::printf("Start-up and memory against a bare Qt window of the same size "
                "(platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    std::vector<Start> bare, lesson;
    const bench::Comparison start = bench::Interleave(
        Rounds,
        [&] {
            bare.push_back(RunChild(QStringLiteral("bare")));
            return bare.back().ms;
        },
        [&] {
            lesson.push_back(RunChild(QStringLiteral("lesson")));
            return lesson.back().ms;
        });
    bench::Report("start to the first frame", start, "ms");
    bench::Comparison peak;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        peak.baseline.push_back(bare[i].peakKiB / 1024.0);
        peak.subject.push_back(lesson[i].peakKiB / 1024.0);
        peak.ratios.push_back(peak.baseline.back() > 0 ? peak.subject.back() / peak.baseline.back()
                                                       : 0.0);
    }
    bench::Report("peak memory at the first frame", peak, "MiB");
    if (!args.contains(QLatin1String("--no-ticks")))
        MemoryAfterTicks();
    return 0;
}
