// SPDX-License-Identifier: GPL-3.0-or-later
// A QTimer with interval 0 would fire on every pass of the event loop, so the
// stopped state is kept by stopping the QTimer, never by giving it 0.
#include "widgets/window_timer.h"

namespace zyk {

WindowTimer::WindowTimer(QObject *parent) : QObject(parent)
{
    // Short delays chosen by the user should keep their length, not be
    // rounded to a coarse timer slot.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::Timer);
}

void WindowTimer::SetInterval(int ms)
{
    if (ms <= 0) {
        interval_ = 0;
        timer_.stop();
        return;
    }
    interval_ = ms;
    timer_.start(ms);
}

} // namespace zyk
