// SPDX-License-Identifier: GPL-3.0-or-later
// SpinButton: a small up/down button pair in one square, split by the diagonal
// from the lower-left to the upper-right corner. Pressing a half raises its
// click signal at once and, while the left button stays down, again after a
// short delay and then at a steady rate.
#pragma once

#include <QTimer>
#include <QWidget>

namespace zyk {

class SpinButton : public QWidget
{
    Q_OBJECT

public:
    enum class Part
    {
        None,
        Top,
        Bottom
    };

    explicit SpinButton(QWidget *parent = nullptr);

    // The half that is held down; None when no press is in progress.
    Part Pressed() const { return pressed_; }

    QSize sizeHint() const override { return {20, 20}; }

    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

Q_SIGNALS:
    void TopClick();
    void BottomClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Part PartAt(QPoint pixel) const;
    void Click();
    void Repeat();
    void Release();

    Part pressed_ = Part::None;
    QTimer repeat_;
    bool emitting_ = false;
};

} // namespace zyk
