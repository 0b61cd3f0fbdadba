// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_script_target.h"

#include "widgets/aligned_panel.h"
#include "widgets/track_bar.h"
#include "window/form_properties.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <stdexcept>

namespace zyk {

// Searches all descendants of form_, not just direct children, and matches both object name and
// widget type. A control that has the right name but another class therefore counts as missing
// too.
template <typename Widget> Widget *WindowScriptTarget::Control(const char *name) const
{
    auto *widget = form_.findChild<Widget *>(QString::fromLatin1(name));
    // Throwing here lets every caller use the returned pointer without a null check.
    if (!widget)
        throw std::logic_error(std::string("the window has no control ") + name);
    return widget;
}

void WindowScriptTarget::SliderSetMin(Slider slider, int value)
{
    Control<TrackBar>(ControlName(slider))->SetMin(value);
}
void WindowScriptTarget::SliderSetMax(Slider slider, int value)
{
    Control<TrackBar>(ControlName(slider))->SetMax(value);
}
void WindowScriptTarget::SliderSetFrequency(Slider slider, int value)
{
    Control<TrackBar>(ControlName(slider))->SetFrequency(value);
}
// No signals are blocked here, unlike in TFInter::ShowSlider, so a position that really changes
// also reaches the handlers connected to the slider.
void WindowScriptTarget::SliderSetPosition(Slider slider, int value)
{
    Control<TrackBar>(ControlName(slider))->SetPosition(value);
}
void WindowScriptTarget::SetSliderVisible(Slider slider, bool visible)
{
    Control<TrackBar>(ControlName(slider))->setVisible(visible);
}

void WindowScriptTarget::SetCaption(Caption control, const std::string &text)
{
    const QString caption = QString::fromStdString(text);
    // Looked up as a plain QWidget because a caption may belong to a label or to any kind of
    // button; another widget type is left unchanged without an error.
    QWidget *widget = Control<QWidget>(ControlName(control));
    if (auto *label = qobject_cast<QLabel *>(widget))
        SetLabelText(label, caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
}

void WindowScriptTarget::SetEditText(Edit edit, const std::string &text)
{
    Control<QLineEdit>(ControlName(edit))->setText(QString::fromStdString(text));
}

void WindowScriptTarget::SetEditGeometry(Edit edit, int left, int width)
{
    QLineEdit *e = Control<QLineEdit>(ControlName(edit));
    // setGeometry needs all four values, so y and height are passed back as they are: left 40 and
    // width 60 on a box at y 8, height 21 give (40, 8, 60, 21).
    e->setGeometry(left, e->y(), width, e->height());
}

void WindowScriptTarget::SetPanelVisible(Panel panel, bool visible)
{
    Control<AlignedPanel>(ControlName(panel))->setVisible(visible);
}

void WindowScriptTarget::SetPanelHeight(Panel panel, int height)
{
    Control<AlignedPanel>(ControlName(panel))->SetHeight(height);
}

void WindowScriptTarget::SetChecked(Check box, bool checked)
{
    // raises its click handler on a change
    Control<QCheckBox>(ControlName(box))->setChecked(checked);
}

void WindowScriptTarget::SelectRadio(Radio button)
{
    // Selecting the button that is already chosen emits no toggled signal.
    Control<QRadioButton>(ControlName(button))->setChecked(true);
}

void WindowScriptTarget::SetHelpContext(int context)
{
    setHelpContext_(context);
}

void WindowScriptTarget::ShowAxesButton()
{
    Control<QToolButton>("S14")->show();
}

void WindowScriptTarget::ClearMemo()
{
    Control<QPlainTextEdit>("M2")->clear();
}

void WindowScriptTarget::AppendMemoLine(const std::string &line)
{
    // Each call starts a new paragraph, so the line needs no newline at its end; one would add an
    // empty line.
    Control<QPlainTextEdit>("M2")->appendPlainText(QString::fromStdString(line));
}

} // namespace zyk
