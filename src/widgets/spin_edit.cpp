// SPDX-License-Identifier: GPL-3.0-or-later
// The editor line is read-only, which already keeps paste, cut, undo and drops
// out; key handling adds the beep for typed characters and limits the keys that
// step to Up and Down.
#include "widgets/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zyk {

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setSingleStep(1);
    lineEdit()->setReadOnly(true);
}

void SpinEdit::stepBy(int steps)
{
    // Buttons, their auto-repeat and the arrow keys all arrive here.
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        Q_EMIT Changed();
}

bool SpinEdit::event(QEvent *event)
{
    // QSpinBox hands the shortcut check to its editor line, which claims the
    // copy keys for its selection; left unclaimed, they reach the window's
    // shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QSpinBox::event(event);
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // QSpinBox would jump ten steps; this field moves one at a time.
        event->accept();
        return;
    default:
        break;
    }
    const QString text = event->text();
    const bool printable =
        !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent *event)
{
    // The wheel does not step the field; let the parent scroll instead.
    event->ignore();
}

} // namespace zyk
