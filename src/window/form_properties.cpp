// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_properties.h"

#include <QAbstractSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

namespace zyk {

namespace {

// Typed letters become capitals, the cursor staying where it was.
void KeepUpperCase(QLineEdit *edit)
{
    // textEdited reports only what the user types, not setText, so the setText below does not call
    // this handler again. The field is also the connection's context, which ends it with the
    // field.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        const QString upper = typed.toUpper();
        if (upper != typed) {
            // Read before setText, which moves the cursor to the end of the text.
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

void ApplyFormProperties(QWidget &form)
{
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
    // findChildren returns descendants only. The form goes first so that its font and palette have
    // reached the controls before theirs are copied and changed.
    widgets.prepend(&form);
    for (QWidget *w : widgets) {
        const QVariant pixels = w->property("fontPixelSize");
        if (pixels.isValid()) {
            QFont font = w->font();
            font.setPixelSize(pixels.toInt());
            w->setFont(font);
        }
        QPalette palette = w->palette();
        bool paletteChanged = false;
        const QString background = w->property("colorRgb").toString();
        if (!background.isEmpty()) {
            // Entry fields paint their area with Base, other widgets with Window, which many show
            // only with autoFillBackground on.
            const bool field = qobject_cast<QLineEdit *>(w) ||
                               qobject_cast<QAbstractSpinBox *>(w) ||
                               qobject_cast<QPlainTextEdit *>(w);
            palette.setColor(field ? QPalette::Base : QPalette::Window, QColor(background));
            if (!field)
                w->setAutoFillBackground(true);
            paletteChanged = true;
        }
        const QString text = w->property("textColorRgb").toString();
        if (!text.isEmpty()) {
            // Labels, entry fields and buttons each take their text colour from a different role.
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, QColor(text));
            paletteChanged = true;
        }
        if (paletteChanged)
            w->setPalette(palette);
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && w->property("upperCase").toBool())
            KeepUpperCase(edit);
    }
}

QPixmap FormPixmap(const char *resource)
{
    QImageReader reader(QString::fromUtf8(resource), "png");
    // With detection off, only the "png" given above counts. A failed read yields a null image and
    // so a null pixmap.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void SetLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

} // namespace zyk
