// The rolling animation: start and stop, the tick, delay and step width.
#include "app/lesson_state.h"
#include "app/tfinter.h"
#include "platform/spin_edit.h"
#include "platform/window_timer.h"
#include "ui_tfinter.h"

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
    // Halves of whole numbers are exact, so the angle is always a multiple of
    // 0.5 and reaches the end of the cycle exactly.
    state_.RollAngle = state_.RollAngle + state_.StepSize / 2.0;
    if (std::int64_t(state_.Pos4) * 360 <= state_.RollAngle)
        state_.RollAngle = 0.0;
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
