// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window: built from the Designer form, the front end of the
// lesson. It shows on its widgets what the lesson tells it (LessonFrontEnd)
// and forwards every event of its controls to the lesson's handler of the
// same name; no rule of the lesson is decided here. Frames are composed
// off-screen into FrameBitmap and copied to the paint box.
#pragma once

#include "lesson/lesson.h"
#include "lesson/lesson_front_end.h"
#include "render/frame_layers.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class TFInter;
}

namespace zyk {

class LessonActions;
class WindowTimer;

class TFInter : public QWidget, private LessonFrontEnd
{
    Q_OBJECT

public:
    // A lesson script other than the one of the window definition may be given,
    // one line per entry; it then replaces the items of ListBox1.
    explicit TFInter(QWidget *parent = nullptr, const QStringList &script = {});
    ~TFInter() override;

    // The lesson this window shows; its handlers are the way to act on it.
    Lesson &TheLesson() { return lesson_; }
    const Lesson &TheLesson() const { return lesson_; }
    const LessonState &State() const { return lesson_.State(); }
    const QImage &Frame() const { return FrameBitmap; }
    WindowTimer &Timer1() { return *timer1_; }
    int HelpContext() const { return helpContext_; }
    LessonActions &Actions() { return *actions_; }

    // How many frames have been drawn; tests read it.
    int FrameCount() const { return lesson_.FrameCount(); }
    // The text of the last error report, empty if there was none.
    QString LastError() const { return lastError_; }

    // The handlers of the window definition. Each forwards its event, with
    // what its control holds now, to the lesson.
    void Neuwert(QObject *sender);
    void Darstellung(QObject *sender);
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
    void S2C(QObject *sender);
    void Timer1Timer(QObject *sender);
    void Rx1C(QObject *sender);
    void Rx2C(QObject *sender);
    void PB1MD(QObject *sender, Qt::MouseButton button, int X, int Y);
    void PB1MM(QObject *sender, int X, int Y);
    void PB1MU(QObject *sender, Qt::MouseButton button, int X, int Y);
    // Rolling by hand: a key pressed on the focused drawing area (returns
    // whether the lesson used it) and whole notches of the mouse wheel over it.
    bool PB1KD(QObject *sender, int key);
    void PB1MW(QObject *sender, int notches);

protected:
    // The drawing area's keys and mouse wheel come here.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BindEvents();

    // What the lesson tells the window to show.
    FrameSize DrawingArea() const override;
    void ShowFrame(const FrameOrder &order) override;
    void ShowSlider(Slider slider, const TrackBarRange &range) override;
    void ShowSliderFrequency(Slider slider, int frequency) override;
    void ShowSliderVisible(Slider slider, bool visible) override;
    void ShowCaption(Caption control, const std::string &text) override;
    void ShowEditText(Edit edit, const std::string &text) override;
    void ShowEditGeometry(Edit edit, int left, int width) override;
    void ShowPanel(Panel panel, bool visible) override;
    void ShowPanelHeight(Panel panel, int height) override;
    void ShowChecked(Check box, bool checked) override;
    void ShowSelected(Radio button) override;
    void ShowAxesButton() override;
    void ShowHelpContext(int context) override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string &line) override;
    void ShowTitle(const std::string &title) override;
    void ShowButtonCaption(const std::string &caption) override;
    void SetTimerInterval(int milliseconds) override;
    void ShowPointer(PointerShape shape) override;
    void ShowViews(const ViewOptions &views) override;
    void ReportError(const std::string &message) override;

    // Whether a frame ordered now is to be composed: not before the window is
    // first shown (no one sees it; the first show composes the frame it shows),
    // and not when it equals the frame on the screen.
    bool FrameWanted(const FrameOrder &order);

    // The control of that name; a missing one is a fault of the form.
    template <typename Widget> Widget *Control(const char *name) const;

    std::unique_ptr<Ui::TFInter> ui;
    Lesson lesson_{*this};
    WindowTimer *timer1_ = nullptr;
    LessonActions *actions_ = nullptr;

    QImage FrameBitmap;
    // What the frames of the animation keep between ticks.
    LayeredFrame layers_;

    // What the frame on the screen was composed from, at which device pixel
    // ratio; empty until a frame has been composed.
    std::optional<FrameInputs> shownInputs_;
    qreal shownRatio_ = 0.0;

    int wheelRest_ = 0; // a wheel's turn short of a whole notch, in eighths of a degree
    int helpContext_ = 0;
    bool shown_ = false;
    QString lastError_;
};

} // namespace zyk
