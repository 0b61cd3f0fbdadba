// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/animation_dialog.h"

#include "core/curve_facts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace zyk {

// Builds the form, then fills it with plan, and only then connects the summary. Values set by
// SetPlan at that point therefore raise no refresh, and the closing call to ShowSummary writes the
// first text.
AnimationDialog::AnimationDialog(const FrameSettings &settings, const AnimationPlan &plan,
                                 QWidget *parent)
    : QDialog(parent), settings_(settings)
{
    setWindowTitle(QStringLiteral("Animation speichern"));
    frames_ = new QSpinBox(this);
    frames_->setObjectName(QStringLiteral("frames"));
    frames_->setRange(animation_limits::FramesMin, animation_limits::FramesMax);
    frames_->setAccessibleName(QStringLiteral("Bilder"));
    delay_ = new QSpinBox(this);
    delay_->setObjectName(QStringLiteral("delay"));
    delay_->setRange(animation_limits::DelayMin, animation_limits::DelayMax);
    delay_->setSingleStep(animation_limits::DelayStep);
    delay_->setSuffix(QStringLiteral(" ms"));
    delay_->setAccessibleName(QStringLiteral("Dauer eines Bildes"));
    // A GIF keeps hundredths of a second: a typed 45 becomes 50.
    connect(delay_, &QSpinBox::editingFinished, this, [this] {
        const int step = animation_limits::DelayStep;
        // Dividing as double lets lround see the fraction: with a step of 10, 45 gives 4.5,
        // rounded to 5 and so 50, while 44 gives 40. A changed value raises valueChanged, which
        // refreshes the summary.
        delay_->setValue(int(std::lround(double(delay_->value()) / step)) * step);
    });
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);

    auto *form = new QFormLayout;
    // The ampersand makes the label the spin box's buddy, so Alt+B moves the focus there.
    form->addRow(QStringLiteral("&Bilder:"), frames_);
    form->addRow(QStringLiteral("&Dauer je Bild:"), delay_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("&Speichern …"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    setMinimumWidth(440);
    SetPlan(plan);
    connect(frames_, &QSpinBox::valueChanged, this, &AnimationDialog::ShowSummary);
    connect(delay_, &QSpinBox::valueChanged, this, &AnimationDialog::ShowSummary);
    ShowSummary();
}

// Read straight from the spin boxes, so the result stays within their ranges and there is no
// second copy to keep in step.
AnimationPlan AnimationDialog::Plan() const
{
    return AnimationPlan{frames_->value(), delay_->value()};
}

// setValue holds each number within its box's range, so a plan outside the limits comes back from
// Plan() changed.
void AnimationDialog::SetPlan(const AnimationPlan &plan)
{
    frames_->setValue(plan.Frames);
    delay_->setValue(plan.Delay);
}

QString AnimationDialog::Summary() const
{
    const AnimationPlan plan = Plan();
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator); // 1080°, not 1.080°
    const double end = AnimationEndAngle(settings_);
    // Rounded, not truncated, so that an angle a hair below 1080 still counts as 3 turns.
    const int turns = int(std::lround(end / 360.0));
    const int closing =
        ClosingTurnsOf(settings_.Curve, settings_.Inner, settings_.Outer, settings_.Offset);
    const QString turnsText =
        turns == 1 ? QStringLiteral("1 Umlauf") : QStringLiteral("%1 Umläufen").arg(turns);
    // If the curve closes within the chosen length, the turns come from the end angle. Otherwise
    // both numbers are named: length 3 with closing at 5 reads "Kurvenlänge 3; geschlossen wäre
    // sie nach 5 Umläufen".
    const QString why = closing <= settings_.Turns
                            ? QStringLiteral("die Kurve schließt sich nach %1").arg(turnsText)
                            : QStringLiteral("Kurvenlänge %1; geschlossen wäre sie nach %2")
                                  .arg(settings_.Turns)
                                  .arg(closing == 1 ? QStringLiteral("1 Umlauf")
                                                    : QStringLiteral("%1 Umläufen").arg(closing));
    // Dividing by 1000.0 keeps the tenths: 8400 ms reads "8,4", with the comma from the German
    // locale.
    return QStringLiteral("%1 Bilder zu %2 ms: eine Runde dauert %3 s und zeigt die Kurve von 0° "
                          "bis %4° (%5).")
        .arg(plan.Frames)
        .arg(plan.Delay)
        .arg(german.toString(LoopMilliseconds(plan) / 1000.0, 'f', 1))
        .arg(german.toString(end, 'f', 0))
        .arg(why);
}

// Serves both spin boxes: the int that valueChanged carries is dropped and Summary reads both
// values anew.
void AnimationDialog::ShowSummary()
{
    summary_->setText(Summary());
}

} // namespace zyk
