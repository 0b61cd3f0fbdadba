// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window: built from the Designer form, configured by the lesson
// script it carries, drawing every frame off-screen. The handlers keep the short
// names of the window definition; those of the parameter controls, the
// animation and the handle points have a file each beside this one.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"
#include "render/frame_layers.h"
#include "script/title_list.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class TFInter;
}

namespace zyk {

class SpinButton;
class TrackBar;
class WindowTimer;
class WindowScriptTarget;

class TFInter : public QWidget
{
    Q_OBJECT

public:
    // A lesson script other than the one of the window definition may be given,
    // one line per entry; it then replaces the items of ListBox1.
    explicit TFInter(QWidget *parent = nullptr, const QStringList &script = {});
    ~TFInter() override;

    // The controls of the window definition, by their short names.
    Ui::TFInter &Controls() { return *ui; }
    const LessonState &State() const { return state_; }
    LessonState &MutableState() { return state_; }
    const QImage &Frame() const { return FrameBitmap; }
    const TitleList &Titles() const { return titleList_; }
    WindowTimer &Timer1() { return *timer1_; }
    int HelpContext() const { return helpContext_; }

    // How many frames Darstellung has drawn; tests read it.
    int FrameCount() const { return frameCount_; }
    // The text of the last error report, empty if there was none.
    QString LastError() const { return lastError_; }

    // "Einpassen": the scene scaled to fit the drawing area; off by default.
    bool FitView() const { return fitView_; }
    void SetFitView(bool on);

    // Reset and configuration pass; the resize handler of the drawing panel.
    void Neuwert(QObject *sender);
    // The only way of drawing: composes a frame into FrameBitmap at the size of
    // the drawing panel and puts it on the paint box in one operation. Where the
    // layered frame applies, only what changed is recomposed and shown.
    void Darstellung(QObject *sender);

    // Parameter controls
    void TB1C(QObject *sender);
    void TB2C(QObject *sender);
    void TB3C(QObject *sender);
    void TB4C(QObject *sender);
    void TB6C(QObject *sender);
    void TB7C(QObject *sender);
    void TB8C(QObject *sender);
    void S13C(QObject *sender);
    void S15C(QObject *sender);
    void S17C(QObject *sender);
    void S22C(QObject *sender);
    void S24C(QObject *sender);
    void S26C(QObject *sender);
    void Rx8BC(QObject *sender);
    void CB1Click(QObject *sender);
    void r1Click(QObject *sender);
    void E1Change(QObject *sender);
    void ksclick(QObject *sender);

    // Animation
    void S2C(QObject *sender);
    void Timer1Timer(QObject *sender);
    void Rx1C(QObject *sender);
    void Rx2C(QObject *sender);

    // The frame's sizes and switches as the window draws them now.
    SceneSwitches CurrentSwitches() const;
    FrameSize CurrentFrameSize() const;
    // The views of the context menu, off by default; each change redraws.
    void SetCurveFactsShown(bool on);
    void SetProjectorView(bool on);

    // Handle points and pointer
    void PB1MD(QObject *sender, Qt::MouseButton button, int X, int Y);
    void PB1MM(QObject *sender, int X, int Y);
    void PB1MU(QObject *sender, Qt::MouseButton button, int X, int Y);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();

    void BindEvents();
    void StopAnimation();
    void SliderChange(TrackBar *slider, std::int32_t &position, QLabel *valueLabel);
    void SpinStep(SpinButton *button, TrackBar *slider);
    void ReportError(const QString &message);
    // Runs a handler; an error it raises is reported and the program goes on.
    template <typename Handler> void Guarded(Handler &&handler);

    std::unique_ptr<Ui::TFInter> ui;
    std::unique_ptr<WindowScriptTarget> scriptTarget_;
    WindowTimer *timer1_ = nullptr;
    LessonState state_;

    QImage FrameBitmap;
    // What the frames of the animation keep between ticks.
    LayeredFrame layers_;
    TitleList titleList_;
    std::int32_t TitleIndex = 0;

    int helpContext_ = 0;
    int frameCount_ = 0;
    bool shown_ = false;
    bool curveFacts_ = false;
    bool projectorView_ = false;
    bool fitView_ = false;
    QString lastError_;
};

} // namespace zyk
