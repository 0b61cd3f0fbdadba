/*
 * Turns enumerators into widgets of the form and passes each requested change straight on to them.
 * The lookups go through window_.Controls() at the time of the call, so no widget pointer is kept
 * between calls. The object holds just a reference to the window, which must therefore outlive it.
 * Changes take effect in the order they are requested, which counts where a slider's range limits
 * its position or a change raises a handler.
 */
#include "app/window_script_target.h"

#include "app/tfinter.h"
#include "platform/aligned_panel.h"
#include "platform/track_bar.h"
#include "ui_tfinter.h"

namespace zyk {

void SetLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // A label without this dynamic property yields an invalid variant, which reads as false, so it
    // keeps its geometry. The fit comes after setText because it measures the new text.
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

// The slider setters dereference the result unchecked, so a new Slider enumerator needs its case
// here before a script can use it.
TrackBar *WindowScriptTarget::SliderOf(Slider slider) const
{
    Ui::TFInter &ui = window_.Controls();
    switch (slider) {
    case Slider::TB1:
        return ui.TB1;
    case Slider::TB2:
        return ui.TB2;
    case Slider::TB3:
        return ui.TB3;
    case Slider::TB4:
        return ui.TB4;
    case Slider::TB6:
        return ui.TB6;
    case Slider::TB7:
        return ui.TB7;
    case Slider::TB8:
        return ui.TB8;
    }
    return nullptr;
}

AlignedPanel *WindowScriptTarget::PanelOf(Panel panel) const
{
    Ui::TFInter &ui = window_.Controls();
    switch (panel) {
    case Panel::P23:
        return ui.P23;
    case Panel::P24:
        return ui.P24;
    case Panel::P21:
        return ui.P21;
    case Panel::P20:
        return ui.P20;
    case Panel::P28:
        return ui.P28;
    case Panel::P29:
        return ui.P29;
    case Panel::P27:
        return ui.P27;
    case Panel::P25:
        return ui.P25;
    case Panel::P13:
        return ui.P13;
    case Panel::P15:
        return ui.P15;
    case Panel::P19:
        return ui.P19;
    }
    return nullptr;
}

// Returns the common base class because captions sit on labels as well as on check boxes and radio
// buttons; SetCaption finds out which kind it got.
QWidget *WindowScriptTarget::CaptionOf(Caption control) const
{
    Ui::TFInter &ui = window_.Controls();
    switch (control) {
    case Caption::L2:
        return ui.L2;
    case Caption::L7:
        return ui.L7;
    case Caption::L3:
        return ui.L3;
    case Caption::L8:
        return ui.L8;
    case Caption::L9:
        return ui.L9;
    case Caption::L10:
        return ui.L10;
    case Caption::L11:
        return ui.L11;
    case Caption::L12:
        return ui.L12;
    case Caption::L14:
        return ui.L14;
    case Caption::L15:
        return ui.L15;
    case Caption::L17:
        return ui.L17;
    case Caption::L18:
        return ui.L18;
    case Caption::tb8x:
        return ui.tb8x;
    case Caption::tb8y:
        return ui.tb8y;
    case Caption::L4:
        return ui.L4;
    case Caption::L5:
        return ui.L5;
    case Caption::L19:
        return ui.L19;
    case Caption::L13:
        return ui.L13;
    case Caption::CB1:
        return ui.CB1;
    case Caption::CB2:
        return ui.CB2;
    case Caption::CB3:
        return ui.CB3;
    case Caption::CB4:
        return ui.CB4;
    case Caption::CB5:
        return ui.CB5;
    case Caption::CB6:
        return ui.CB6;
    case Caption::r1:
        return ui.r1;
    case Caption::R2:
        return ui.R2;
    case Caption::R3:
        return ui.R3;
    case Caption::R4:
        return ui.R4;
    case Caption::R5:
        return ui.R5;
    case Caption::R6:
        return ui.R6;
    }
    return nullptr;
}

void WindowScriptTarget::SliderSetMin(Slider slider, int value)
{
    // TrackBarRange refuses a minimum above the maximum: to move a fresh 0 ... 10 bar to 20 ...
    // 50, the maximum has to be set first.
    SliderOf(slider)->SetMin(value);
}
void WindowScriptTarget::SliderSetMax(Slider slider, int value)
{
    // The mirror case: a maximum below the minimum is refused, so a move from 0 ... 10 down to -20
    // ... -10 starts with the minimum.
    SliderOf(slider)->SetMax(value);
}
void WindowScriptTarget::SliderSetFrequency(Slider slider, int value)
{
    SliderOf(slider)->SetFrequency(value);
}
void WindowScriptTarget::SliderSetPosition(Slider slider, int value)
{
    // The position is clamped to the range in force, so the range comes first: 30 on a 0 ... 10
    // bar ends at 10.
    SliderOf(slider)->SetPosition(value);
}
void WindowScriptTarget::SetSliderVisible(Slider slider, bool visible)
{
    SliderOf(slider)->setVisible(visible);
}

void WindowScriptTarget::SetCaption(Caption control, const std::string &text)
{
    // fromStdString decodes UTF-8, the encoding of the script lines.
    const QString caption = QString::fromStdString(text);
    QWidget *widget = CaptionOf(control);
    // QLabel and QAbstractButton share no setText in QWidget, hence the two casts. A null pointer
    // or another kind of widget fails both and nothing changes.
    if (auto *label = qobject_cast<QLabel *>(widget))
        SetLabelText(label, caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
}

static QLineEdit *EditOf(Ui::TFInter &ui, Edit edit)
{
    switch (edit) {
    case Edit::E1:
        return ui.E1;
    case Edit::E2:
        return ui.E2;
    case Edit::E3:
        return ui.E3;
    case Edit::E4:
        return ui.E4;
    }
    return nullptr;
}

void WindowScriptTarget::SetEditText(Edit edit, const std::string &text)
{
    EditOf(window_.Controls(), edit)->setText(QString::fromStdString(text));
}

void WindowScriptTarget::SetEditGeometry(Edit edit, int left, int width)
{
    QLineEdit *e = EditOf(window_.Controls(), edit);
    // Only the horizontal placement is replaced; the top and height are read back from the
    // control.
    e->setGeometry(left, e->y(), width, e->height());
}

void WindowScriptTarget::SetPanelVisible(Panel panel, bool visible)
{
    PanelOf(panel)->setVisible(visible);
}

void WindowScriptTarget::SetPanelHeight(Panel panel, int height)
{
    PanelOf(panel)->SetHeight(height);
}

void WindowScriptTarget::SetChecked(Check box, bool checked)
{
    Ui::TFInter &ui = window_.Controls();
    // The enumerator's value is the index, so this order must match the declaration of Check,
    // counting from 0: value 2 reaches CB3. There is no bounds check.
    QCheckBox *boxes[] = {ui.CB1, ui.CB2, ui.CB3, ui.CB4, ui.CB5, ui.CB6};
    boxes[static_cast<int>(box)]->setChecked(checked); // raises its click handler on a change
}

void WindowScriptTarget::SelectRadio(Radio button)
{
    Ui::TFInter &ui = window_.Controls();
    // Indexed by value like the check boxes, so the order must follow Radio. r7 can be selected
    // here although CaptionOf has no entry for it.
    QRadioButton *buttons[] = {ui.r1, ui.R2, ui.R3, ui.R4, ui.R5, ui.R6, ui.r7};
    buttons[static_cast<int>(button)]->setChecked(true);
}

void WindowScriptTarget::SetHelpContext(int context)
{
    window_.SetHelpContext(context);
}

void WindowScriptTarget::ShowAxesButton()
{
    window_.Controls().S14->show();
}

void WindowScriptTarget::ClearMemo()
{
    window_.Controls().M2->clear();
}

void WindowScriptTarget::AppendMemoLine(const std::string &line)
{
    // Adds a new paragraph at the end, so lines show in the order of the calls and earlier text
    // stays until ClearMemo.
    window_.Controls().M2->appendPlainText(QString::fromStdString(line));
}

} // namespace zyk
