// SPDX-License-Identifier: GPL-3.0-or-later
// The form's own properties: what a Designer form cannot say in pixels or in
// colours of its own travels as dynamic properties of the controls, applied
// after the form is set up.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace zyk {

// Applies fontPixelSize, colorRgb, textColorRgb and upperCase to the form and
// every control in it.
void ApplyFormProperties(QWidget &form);

// Sets a label's text and, for labels that size themselves (autoSize), fits it
// to the text.
void SetLabelText(QLabel *label, const QString &text);

} // namespace zyk
