// SPDX-License-Identifier: GPL-3.0-or-later
// A long soak of the lesson window's animation: 1,000,000 ticks of the timer's
// handler at the heaviest picture (16 turns, both curves, gear form, inner
// radius 300), back to back as at the shortest delay, with the window's events
// processed in between. Resident memory is sampled every 10,000 ticks; the
// report gives it after warming up, at its highest and at the end, and the
// growth over the run. ZYK_SOAK_TICKS sets another number of ticks.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "form_controls.h"
#include "widgets/track_bar.h"
#include "widgets/window_timer.h"
#include "window/tfinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr long SampleEvery = 10000;
constexpr long WarmUp = 10000;

// Resident memory of this process in KiB, from /proc/self/statm.
long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = false;
    long ticks = qEnvironmentVariableIntValue("ZYK_SOAK_TICKS", &ok);
    if (!ok || ticks < WarmUp + SampleEvery)
        ticks = 1000000;

    zyk::TFInter window;
    window.show();
    zyk::test::Form ui(window);
    ui.TB1->SetPosition(300);
    ui.TB4->SetPosition(16);
    ui.CB2->setChecked(true);
    ui.R3->setChecked(true);
    window.S2C(ui.D2); // running, so that every state of the window is that of a real run
    window.Timer1().SetInterval(0); // the loop below is the timer
    QApplication::processEvents();

    long startKiB = 0, peakKiB = 0, lowKiB = 0;
    const int startFrames = window.FrameCount();
    QElapsedTimer clock;
    clock.start();
    for (long tick = 1; tick <= ticks; ++tick) {
        window.Timer1Timer(&window.Timer1());
        if (tick % 100 == 0)
            QApplication::processEvents();
        if (tick % SampleEvery == 0) {
            const long kib = ResidentKiB();
            if (tick == WarmUp)
                startKiB = peakKiB = lowKiB = kib;
            else if (tick > WarmUp) {
                peakKiB = std::max(peakKiB, kib);
                lowKiB = std::min(lowKiB, kib);
            }
        }
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const long endKiB = ResidentKiB();
    const int frames = window.FrameCount() - startFrames;

    std::printf("Soak of the animation, heaviest picture (platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  ticks                %ld in %.0f s (%.3f ms per tick), %d frames drawn\n", ticks,
                seconds, seconds * 1000.0 / double(ticks), frames);
    std::printf("  resident memory      %ld KiB after %ld ticks, lowest %ld, highest %ld, "
                "at the end %ld KiB\n",
                startKiB, WarmUp, lowKiB, peakKiB, endKiB);
    std::printf("  growth               %+ld KiB over %ld ticks (%+.2f KiB per 100,000 ticks)\n",
                endKiB - startKiB, ticks - WarmUp,
                double(endKiB - startKiB) * 100000.0 / double(ticks - WarmUp));
    return 0;
}
