// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the control column: sliders, their spin buttons, the check boxes,
// the radio buttons, the edit boxes and the axes button.
#include "ui_tfinter.h"
#include "widgets/spin_button.h"
#include "widgets/track_bar.h"
#include "window/form_properties.h"
#include "window/tfinter.h"

namespace zyk {

void TFInter::SliderChange(TrackBar *slider, std::int32_t &position, QLabel *valueLabel)
{
    // The configuration pass sets the position variables itself.
    if (state_.Configuring)
        return;
    const std::int32_t old = position;
    position = slider->Position();
    // A track bar reports every scroll notification, also those that leave the
    // position where it was (the end of a drag or of a key press).
    if (position == old)
        return;
    if (valueLabel)
        SetLabelText(valueLabel, QString::number(position));
    Darstellung(slider);
}

void TFInter::TB1C(QObject *)
{
    SliderChange(ui->TB1, state_.Pos1, ui->L7);
}
void TFInter::TB2C(QObject *)
{
    SliderChange(ui->TB2, state_.Pos2, ui->L8);
}
void TFInter::TB3C(QObject *)
{
    SliderChange(ui->TB3, state_.Pos3, ui->L10);
}
void TFInter::TB4C(QObject *)
{
    SliderChange(ui->TB4, state_.Pos4, ui->L12);
}
void TFInter::TB6C(QObject *)
{
    SliderChange(ui->TB6, state_.Pos6, nullptr);
}
void TFInter::TB7C(QObject *)
{
    SliderChange(ui->TB7, state_.Pos7, nullptr);
}
void TFInter::TB8C(QObject *)
{
    SliderChange(ui->TB8, state_.Pos8, nullptr);
}

void TFInter::SpinStep(SpinButton *button, TrackBar *slider)
{
    // One step; the track bar keeps its range and raises its change event only
    // on a real change, so at either end nothing happens.
    if (button->Pressed() == SpinButton::Part::Bottom)
        slider->SetPosition(slider->Position() - 1);
    if (button->Pressed() == SpinButton::Part::Top)
        slider->SetPosition(slider->Position() + 1);
}

void TFInter::S13C(QObject *)
{
    SpinStep(ui->s13, ui->TB1);
}
void TFInter::S15C(QObject *)
{
    SpinStep(ui->s15, ui->TB2);
}
void TFInter::S17C(QObject *)
{
    SpinStep(ui->Rx3, ui->TB3);
}
void TFInter::S22C(QObject *)
{
    SpinStep(ui->Rx4, ui->TB4);
}
void TFInter::S24C(QObject *)
{
    SpinStep(ui->Rx5, ui->TB6);
}
void TFInter::S26C(QObject *)
{
    SpinStep(ui->Rx6, ui->TB7);
}
void TFInter::Rx8BC(QObject *)
{
    SpinStep(ui->Rx8, ui->TB8);
}

void TFInter::CB1Click(QObject *sender)
{
    Darstellung(sender);
}

void TFInter::r1Click(QObject *sender)
{
    if (state_.Configuring)
        return;
    // The picture shows the chosen curve at once, as the selected button says.
    Darstellung(sender);
}

void TFInter::E1Change(QObject *)
{
    // The edit boxes have no meaning in this lesson.
}

void TFInter::ksclick(QObject *sender)
{
    state_.AxesFlag = !state_.AxesFlag;
    Darstellung(sender);
}

} // namespace zyk
