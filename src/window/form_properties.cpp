// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form_properties.h"

#include <QAbstractSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include <png.h>

namespace zyk {

namespace {

// Typed letters become capitals, the cursor staying where it was.
void KeepUpperCase(QLineEdit *edit)
{
    // textEdited fires for the user's typing but not for setText, so the replacement below does
    // not call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        const QString upper = typed.toUpper();
        if (upper != typed) {
            // setText moves the cursor to the end. With the position saved, a "b" typed between A
            // and C gives ABC with the cursor still before the C.
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

void ApplyFormProperties(QWidget &form)
{
    // findChildren searches the whole tree below the form but leaves out the form itself, so it is
    // added in front. Its font is then set before the controls read theirs.
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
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
            // Input fields paint their background from Base, other widgets from Window. The others
            // also need autoFillBackground, as a plain child widget does not fill its own
            // background.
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
    QFile file(QString::fromUtf8(resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // libpng's simplified interface needs the structure zeroed and the version set before the
    // first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), std::size_t(bytes.size())))
        return {};
    // QImage's ARGB32 is one 32-bit word per pixel: B, G, R, A in memory on
    // a little-endian machine.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull() ||
        !png_image_finish_read(&png, nullptr, image.bits(), image.bytesPerLine(), nullptr)) {
        // When the QImage could not be allocated, the finishing read never ran and libpng still
        // holds its read state, so it is released here.
        png_image_free(&png);
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

void SetLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // A label without the property yields an invalid QVariant, which counts as false, so it keeps
    // the size the form gave it.
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

} // namespace zyk
