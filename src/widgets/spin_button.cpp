// SPDX-License-Identifier: GPL-3.0-or-later
// Spin button painting, the diagonal hit test and the press-and-hold repeat.
#include "widgets/spin_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace zyk {

SpinButton::SpinButton(QWidget *parent) : QWidget(parent)
{
    resize(sizeHint());
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
}

SpinButton::Part SpinButton::PartAt(QPoint pixel) const
{
    // A pixel belongs to the lower half when its centre lies strictly below the
    // line from (0, h) to (w, 0): (x + ½)·h + (y + ½)·w > w·h, doubled to stay in
    // integers. On a square the pixels of the anti-diagonal itself stay upper.
    const qint64 w = width();
    const qint64 h = height();
    const qint64 lhs = (2 * qint64(pixel.x()) + 1) * h + (2 * qint64(pixel.y()) + 1) * w;
    return lhs > 2 * w * h ? Part::Bottom : Part::Top;
}

void SpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressed_ != Part::None) {
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    pressed_ = PartAt(QPoint(qFloor(pos.x()), qFloor(pos.y())));
    update();
    repeat_.start(kRepeatDelayMs);
    Click();
}

void SpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Release();
}

void SpinButton::hideEvent(QHideEvent *event)
{
    Release();
    QWidget::hideEvent(event);
}

void SpinButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Release();
    QWidget::changeEvent(event);
}

void SpinButton::Repeat()
{
    // A modal window opened by a click handler takes the mouse away, and its
    // release never reaches this button: stop instead of clicking on behind it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window()) {
        Release();
        return;
    }
    // A handler that runs a nested event loop must not be entered again.
    if (emitting_)
        return;
    repeat_.setInterval(kRepeatIntervalMs);
    Click();
}

void SpinButton::Click()
{
    if (pressed_ == Part::None)
        return;
    QPointer<SpinButton> alive(this);
    emitting_ = true;
    if (pressed_ == Part::Top)
        Q_EMIT TopClick();
    else
        Q_EMIT BottomClick();
    if (alive)
        emitting_ = false;
}

void SpinButton::Release()
{
    repeat_.stop();
    if (pressed_ == Part::None)
        return;
    pressed_ = Part::None;
    update();
}

void SpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const qreal w = width();
    const qreal h = height();

    const QPolygonF upper({QPointF(0, 0), QPointF(w, 0), QPointF(0, h)});
    const QPolygonF lower({QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed_ == Part::Top ? pal.color(QPalette::Mid)
                                           : pal.color(QPalette::Button));
    painter.drawPolygon(upper);
    painter.setBrush(pressed_ == Part::Bottom ? pal.color(QPalette::Mid)
                                              : pal.color(QPalette::Button));
    painter.drawPolygon(lower);

    // Raised edges: light at the top and left, dark at the bottom and right; a
    // pressed half swaps them to look sunken.
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const bool topDown = pressed_ == Part::Top;
    const bool bottomDown = pressed_ == Part::Bottom;
    const qreal r = w - 0.5;
    const qreal b = h - 0.5;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(topDown ? dark : light, 1));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(r, 0.5));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, b));
    painter.setPen(QPen(bottomDown ? light : dark, 1));
    painter.drawLine(QPointF(r, 0.5), QPointF(r, b));
    painter.drawLine(QPointF(0.5, b), QPointF(r, b));
    painter.setPen(QPen(pal.color(QPalette::Shadow), 1));
    painter.drawLine(QPointF(0.5, b), QPointF(r, 0.5));

    // Arrow glyphs near the centres of the two triangles, nudged by a pixel
    // while their half is down.
    const QColor glyph =
        pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyph);
    const qreal s = qMax<qreal>(2.0, qMin(w, h) / 6.0);
    const qreal shiftTop = topDown ? 1 : 0;
    const QPointF up(w / 3 + shiftTop, h / 3 + shiftTop);
    painter.drawPolygon(
        QPolygonF({QPointF(up.x() - s, up.y() + s / 2), QPointF(up.x() + s, up.y() + s / 2),
                   QPointF(up.x(), up.y() - s / 2)}));
    const qreal shiftBottom = bottomDown ? 1 : 0;
    const QPointF down(2 * w / 3 + shiftBottom, 2 * h / 3 + shiftBottom);
    painter.drawPolygon(
        QPolygonF({QPointF(down.x() - s, down.y() - s / 2), QPointF(down.x() + s, down.y() - s / 2),
                   QPointF(down.x(), down.y() + s / 2)}));
}

} // namespace zyk
