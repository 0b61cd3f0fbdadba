// SPDX-License-Identifier: GPL-3.0-or-later
// Window timer: interval 0 is stopped (never a timer that fires on every pass
// of the event loop), any other interval runs it, and 0 stops it again.
#include "widgets/window_timer.h"

#include <QtTest>

using namespace zyk;

class WindowTimerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stoppedAtStart();
    void runsAndStops();
    void newIntervalRestartsCount();
};

void WindowTimerTest::stoppedAtStart()
{
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    QCOMPARE(timer.Interval(), 0);
    timer.SetInterval(0);
    timer.SetInterval(-5);
    QCOMPARE(timer.Interval(), 0);
    for (int i = 0; i < 20; ++i)
        QTest::qWait(10);
    QCOMPARE(ticks.count(), 0);
}

void WindowTimerTest::runsAndStops()
{
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    timer.SetInterval(5);
    QCOMPARE(timer.Interval(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);

    timer.SetInterval(0);
    QCOMPARE(timer.Interval(), 0);
    const qsizetype seen = ticks.count();
    for (int i = 0; i < 20; ++i)
        QTest::qWait(10);
    QCOMPARE(ticks.count(), seen);
}

// Setting an interval while running starts the count afresh: a long interval
// set just before a short one would have fired keeps it from firing.
void WindowTimerTest::newIntervalRestartsCount()
{
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timer);
    timer.SetInterval(5);
    timer.SetInterval(60000);
    QCOMPARE(timer.Interval(), 60000);
    for (int i = 0; i < 20; ++i)
        QTest::qWait(10);
    QCOMPARE(ticks.count(), 0);

    // A handler that stops the timer is obeyed before any further tick.
    connect(&timer, &WindowTimer::Timer, &timer, [&timer] { timer.SetInterval(0); });
    timer.SetInterval(1);
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 10000);
    for (int i = 0; i < 10; ++i)
        QTest::qWait(10);
    QCOMPARE(ticks.count(), 1);
}

QTEST_GUILESS_MAIN(WindowTimerTest)
#include "test_window_timer.moc"
