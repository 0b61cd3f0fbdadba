// SPDX-License-Identifier: GPL-3.0-or-later
// WindowTimer: a timer switched by its interval alone, like a classic window
// timer: interval 0 means stopped, any other interval runs it with that period.
#pragma once

#include <QObject>
#include <QTimer>

namespace zyk {

class WindowTimer : public QObject
{
    Q_OBJECT

public:
    explicit WindowTimer(QObject *parent = nullptr);

    // 0 (or less) stops the timer; any other value starts the count afresh with
    // the new period, also when the timer was already running.
    void SetInterval(int ms);
    int Interval() const { return interval_; }

Q_SIGNALS:
    void Timer();

private:
    QTimer timer_;
    int interval_ = 0;
};

} // namespace zyk
