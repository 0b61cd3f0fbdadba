// SPDX-License-Identifier: GPL-3.0-or-later
// SpinEdit: a whole-number spin box whose text cannot be edited. The value
// moves only by its own up and down buttons and the Up and Down arrow keys, one
// step at a time; typed characters are refused with a beep, and paste and cut
// do nothing. Ctrl+C is left to the window: the field selects its number by
// itself on every step, so that selection is not the user's choice of text.
#pragma once

#include <QSpinBox>

namespace zyk {

class SpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int Value() const { return value(); }
    // Sets the value (held within the range) without raising Changed: the
    // signal reports the user's steps only.
    void SetValue(int value) { setValue(value); }

    void stepBy(int steps) override;

Q_SIGNALS:
    // Once for every step of the user that changes the value.
    void Changed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace zyk
