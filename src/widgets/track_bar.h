// SPDX-License-Identifier: GPL-3.0-or-later
// TrackBar: a horizontal slider with the behaviour of a classic Windows track
// bar. Setting Min, Max or Position from code raises Changed only when the
// position really changes; every scroll notification of the user (each key
// press, the key release that ends a scroll, each thumb move and the release
// of the mouse) raises it, also when the position stays where it was.
#pragma once

#include "core/track_bar_range.h"

#include <QSlider>

namespace zyk {

class TrackBar : public QSlider
{
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

    int Min() const { return range_.Min; }
    int Max() const { return range_.Max; }
    int Position() const { return range_.Position; }
    int Frequency() const { return tickInterval(); }
    int PageSize() const { return pageStep(); }

    // A minimum above the maximum (or a maximum below the minimum) is refused;
    // the position is kept in range.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    // Takes range, bounds and position as they are, and raises no Changed: for
    // an owner that keeps the range rules itself and shows the result here.
    void Show(const TrackBarRange &range);
    // Distance between tick marks, in positions.
    void SetFrequency(int value);
    // Positions moved by Page Up / Page Down and by a click beside the thumb.
    void SetPageSize(int value);

Q_SIGNALS:
    void Changed();

protected:
    // Tick marks no denser than one per pixel of the bar's length: a range of
    // millions at frequency 1 would otherwise have the style draw every one.
    void initStyleOption(QStyleOptionSlider *option) const override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OnAction(int action);
    void AdoptSliderState();
    void SyncSlider();
    void ApplyFromCode(bool positionChanged);

    TrackBarRange range_;
    // True while this class writes QSlider's range or value itself, so that the
    // resulting valueChanged/rangeChanged are not taken for foreign changes.
    bool syncing_ = false;
    // True from a mouse press that started a scroll until its release.
    bool mouseScrolling_ = false;
};

} // namespace zyk
