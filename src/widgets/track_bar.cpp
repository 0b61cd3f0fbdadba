// SPDX-License-Identifier: GPL-3.0-or-later
// The track bar keeps its range in TrackBarRange and mirrors it into QSlider.
// QSlider reports user scrolls through actionTriggered before it applies the new
// value; the bar takes the new position at that point and raises Changed, so
// the later valueChanged finds nothing new and never raises it a second time.
#include "widgets/track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zyk {

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    SyncSlider();
    setSingleStep(1);
    setPageStep(5);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::OnAction);
    // Range or value written through QSlider's own API (for instance by a
    // Designer form) is taken over as it stands.
    connect(this, &QAbstractSlider::rangeChanged, this, &TrackBar::AdoptSliderState);
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::AdoptSliderState);
}

void TrackBar::SetMin(int value)
{
    ApplyFromCode(range_.SetMin(value));
}

void TrackBar::SetMax(int value)
{
    ApplyFromCode(range_.SetMax(value));
}

void TrackBar::SetPosition(int value)
{
    ApplyFromCode(range_.SetPosition(value));
}

void TrackBar::Show(const TrackBarRange &range)
{
    range_ = range;
    SyncSlider();
}

void TrackBar::SetFrequency(int value)
{
    // The tick interval is the one place the frequency is kept, so a form that
    // sets tickInterval directly is read back the same way.
    setTickInterval(qMax(0, value));
}

void TrackBar::SetPageSize(int value)
{
    setPageStep(value);
}

void TrackBar::ApplyFromCode(bool positionChanged)
{
    SyncSlider();
    if (positionChanged)
        Q_EMIT Changed();
}

void TrackBar::SyncSlider()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    setRange(range_.Min, range_.Max);
    setValue(range_.Position);
    syncing_ = wasSyncing;
}

void TrackBar::AdoptSliderState()
{
    if (syncing_)
        return;
    range_.Min = minimum();
    range_.Max = maximum();
    // During setRange the value is not yet bound to the new range; bind it here
    // the way QSlider is about to, so the change is reported once.
    const int position = std::clamp(value(), range_.Min, range_.Max);
    const bool changed = position != range_.Position;
    range_.Position = position;
    if (changed)
        Q_EMIT Changed();
}

void TrackBar::OnAction(int action)
{
    if (action == QAbstractSlider::SliderNoAction)
        return;
    // sliderPosition() already holds the scrolled-to place; apply it now so
    // that Value, Position and a handler of Changed all see the same state.
    range_.SetPosition(sliderPosition());
    SyncSlider();
    Q_EMIT Changed();
}

void TrackBar::initStyleOption(QStyleOptionSlider *option) const
{
    QSlider::initStyleOption(option);
    // A style draws a tick every tickInterval positions (every single step when
    // the interval is 0); widen the interval just enough that the ticks fit.
    const std::int64_t span = std::int64_t(option->maximum) - option->minimum;
    const std::int64_t room = std::max(1, width());
    const std::int64_t interval =
        option->tickInterval > 0 ? option->tickInterval : std::max(1, option->singleStep);
    if (span / interval > room)
        option->tickInterval = int(std::min<std::int64_t>((span + room - 1) / room, INT_MAX));
}

void TrackBar::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Releasing a scroll key ends the scroll; a held key's auto-repeat
        // releases do not.
        event->accept();
        if (!event->isAutoRepeat())
            Q_EMIT Changed();
        return;
    default:
        QSlider::keyReleaseEvent(event);
    }
}

void TrackBar::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    if (event->isAccepted() && event->button() == Qt::LeftButton)
        mouseScrolling_ = true;
}

void TrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    const bool endsScroll = mouseScrolling_ && event->button() == Qt::LeftButton;
    if (endsScroll)
        mouseScrolling_ = false;
    QSlider::mouseReleaseEvent(event);
    if (endsScroll)
        Q_EMIT Changed();
}

} // namespace zyk
