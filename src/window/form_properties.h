// SPDX-License-Identifier: GPL-3.0-or-later
// The form's own properties: what a Designer form cannot say in pixels or in
// colours of its own travels as dynamic properties of the controls, applied
// after the form is set up.
#pragma once

class QLabel;
class QPixmap;
class QString;
class QWidget;

namespace zyk {

// Applies fontPixelSize, colorRgb, textColorRgb and upperCase to the form and
// every control in it.
void ApplyFormProperties(QWidget &form);

// A PNG image of the program's resources, such as the form's icons (the
// form's pixmap function), with the pixels Qt's own reader gives. It is
// decoded by libpng: any QImageReader, even one told the format, first
// searches the image-format plugins and reads their metadata (about 0.4 ms
// of every start, for two small icons).
QPixmap FormPixmap(const char *resource);

// Sets a label's text and, for labels that size themselves (autoSize), fits it
// to the text.
void SetLabelText(QLabel *label, const QString &text);

} // namespace zyk
