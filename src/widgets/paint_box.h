// SPDX-License-Identifier: GPL-3.0-or-later
// PaintBox: the surface a finished frame is shown on. The owner draws into its
// own off-screen image; the paint box only copies that image to the screen and
// reports mouse events in its own pixel coordinates.
#pragma once

#include <QWidget>

class QImage;

namespace zyk {

class PaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit PaintBox(QWidget *parent = nullptr);

    // The image stays owned by the caller and must outlive its use here (or be
    // replaced by nullptr first).
    void SetFrame(const QImage *frame);
    const QImage *Frame() const { return frame_; }
    // Puts the current frame on the screen before returning.
    void ShowFrame();
    // The same for the area that changed only.
    void ShowFrame(const QRegion &changed);

Q_SIGNALS:
    // Positions are whole pixels of the paint box; while a button is held they
    // keep coming, also from outside the box.
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QImage *frame_ = nullptr;
};

} // namespace zyk
