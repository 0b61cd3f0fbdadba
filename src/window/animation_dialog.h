// SPDX-License-Identifier: GPL-3.0-or-later
// "Animation speichern …": the frame count and the delay of each frame of the
// GIF, with the loop's length and the angles it covers, before the file is
// chosen. The dialog only asks; the lesson actions write the file.
#pragma once

#include "lesson/frame_settings.h"
#include "movie/animation_plan.h"

#include <QDialog>

class QLabel;
class QSpinBox;

namespace zyk {

class AnimationDialog : public QDialog
{
    Q_OBJECT

public:
    // For the picture of settings, starting from plan.
    AnimationDialog(const FrameSettings &settings, const AnimationPlan &plan,
                    QWidget *parent = nullptr);

    AnimationPlan Plan() const;
    void SetPlan(const AnimationPlan &plan);

    // What the dialog says about the loop, e.g. "200 Bilder zu 40 ms: 8,0 s,
    // von 0° bis 360° (die Kurve schließt sich nach 1 Umlauf)".
    QString Summary() const;

private:
    void ShowSummary();

    FrameSettings settings_;
    QSpinBox *frames_ = nullptr;
    QSpinBox *delay_ = nullptr;
    QLabel *summary_ = nullptr;
};

} // namespace zyk
