// SPDX-License-Identifier: GPL-3.0-or-later
// Frame copying and mouse forwarding of the paint box.
#include "widgets/paint_box.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace zyk {

namespace {

QPoint PixelOf(const QMouseEvent *event)
{
    // Floor, not round: a position of -0.5 lies in the pixel column -1.
    const QPointF pos = event->position();
    return {qFloor(pos.x()), qFloor(pos.y())};
}

} // namespace

PaintBox::PaintBox(QWidget *parent) : QWidget(parent)
{
    // paintEvent covers every pixel itself, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PaintBox::SetFrame(const QImage *frame)
{
    frame_ = frame;
}

void PaintBox::ShowFrame()
{
    repaint();
}

void PaintBox::ShowFrame(const QRegion &changed)
{
    if (!changed.isEmpty())
        repaint(changed);
}

void PaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QRegion blank = event->region();
    if (frame_ && !frame_->isNull()) {
        // The paint event speaks in the widget's logical pixels, the frame may
        // have more of its own (a device pixel ratio of 2 or 1.5 on a high-DPI
        // screen): each asked-for rectangle is copied from the frame's device
        // pixels onto the same device pixels of the screen, one to one.
        //
        // Only the asked-for area: after an animation tick that is a few small
        // rectangles of the frame. In bands of at most 64 device rows: when
        // the painter's clip is several rectangles, as here after a tick, Qt's
        // raster engine hands a copy of 96 rows and more to its thread pool,
        // and waking the pool costs more CPU than the copy itself (probed in
        // test_paint_box). The pixels are the same.
        constexpr int Band = 64;
        const qreal ratio = frame_->devicePixelRatio();
        const QRect device(QPoint(0, 0), frame_->size());
        const QRectF logical(QPointF(0, 0), frame_->deviceIndependentSize());
        for (const QRect &rect : event->region()) {
            const QRect part = QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio)
                                   .toAlignedRect() &
                               device;
            for (int top = part.top(); top <= part.bottom(); top += Band) {
                const QRect band(part.left(), top, part.width(),
                                 std::min(Band, part.bottom() + 1 - top));
                const QRectF target(QPointF(band.topLeft()) / ratio, QSizeF(band.size()) / ratio);
                painter.drawImage(target, *frame_, band);
            }
        }
        blank -= logical.toAlignedRect();
    }
    for (const QRect &rect : blank)
        painter.fillRect(rect, Qt::white);
}

void PaintBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    Q_EMIT MouseDown(event->button(), p.x(), p.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    Q_EMIT MouseMove(p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = PixelOf(event);
    Q_EMIT MouseUp(event->button(), p.x(), p.y());
}

} // namespace zyk
