// SPDX-License-Identifier: GPL-3.0-or-later
// A probe that bench_start puts into the programs it starts (LD_PRELOAD), so
// that the lesson program is measured exactly as it is shipped, started
// through its own main(), and the bare program the same way. When the
// application object is made, the probe watches the events of the whole
// program for the first paint of the widget named by ZYK_PROBE_WIDGET (the
// drawing area). It notes the process's CPU time when that paint has run (the
// first frame is in the window's backing store) and again when the event loop
// first runs out of work after it (every widget painted and handed to the
// screen, nothing pending), with the peak resident memory, writes one line to standard output and
// ends the process at once.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace {

// CPU time of the whole process since it was started (before exec), its
// threads included.
double CpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long PeakKiB()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QString widgetName) : widgetName_(std::move(widgetName)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType() ||
            watched->objectName() != widgetName_)
            return false;
        seen_ = true;
        // The widget paints first; the filter then takes the event as handled.
        static_cast<QObject *>(watched)->event(event);
        const double frameCpu = CpuMillis();
        const long frameKiB = PeakKiB();
        auto *dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [frameCpu, frameKiB] {
            std::printf("probe first-frame-cpu %.3f painted-cpu %.3f first-frame-peak %ld "
                        "painted-peak %ld\n",
                        frameCpu, CpuMillis(), frameKiB, PeakKiB());
            std::fflush(stdout);
            std::_Exit(0);
        });
        return true;
    }

private:
    QString widgetName_;
    bool seen_ = false;
};

void InstallProbe()
{
    const QString name = qEnvironmentVariable("ZYK_PROBE_WIDGET");
    if (name.isEmpty())
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaint(name));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
