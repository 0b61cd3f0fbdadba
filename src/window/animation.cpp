// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling animation: start and stop, the tick, delay and step width.
#include "window/tfinter.h"

#include "core/animation_tick.h"
#include "ui_tfinter.h"
#include "widgets/spin_edit.h"
#include "widgets/window_timer.h"

namespace zyk {

void TFInter::S2C(QObject *)
{
    state_.Running = !state_.Running;
    if (state_.Running) {
        timer1_->SetInterval(ui->Rx1->Value());
        ui->D2->setText(QStringLiteral("Stopp"));
    } else {
        timer1_->SetInterval(0);
        ui->D2->setText(QStringLiteral("Simulation"));
    }
}

void TFInter::Timer1Timer(QObject *sender)
{
    AdvanceRollAngle(state_);
    Darstellung(sender);
}

void TFInter::Rx1C(QObject *)
{
    // Interval 0 means stopped; a running animation takes the new delay at once.
    if (timer1_->Interval() != 0)
        timer1_->SetInterval(ui->Rx1->Value());
}

void TFInter::Rx2C(QObject *)
{
    state_.StepSize = ui->rx2->Value();
}

} // namespace zyk
