// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson: its state, the state of the controls it decides on (slider
// ranges and positions, check marks, the chosen curve, the animation's delay
// and timer), the views of the menu, and every handler of the window with the
// rule it follows. A front end (LessonFrontEnd) shows what the lesson tells it
// and calls the handler of each user action; the handlers keep the short names
// of the window definition.
//
// Events that a handler raises itself run nested, as the controls would raise
// them: a spin step sets its slider's position, whose change handler runs
// inside the step; the configuration pass sets positions, check marks and the
// radio button, whose handlers run inside the pass (the slider and radio
// handlers return at once while Configuring is set, the check boxes draw).
//
// No handler throws: an error raised inside one goes to the front end's
// ReportError and the lesson goes on. Free of Qt, no threads.
#pragma once

#include "core/curve_examples.h"
#include "core/lesson_state.h"
#include "core/track_bar_range.h"
#include "lesson/frame_settings.h"
#include "lesson/hand_rolling.h"
#include "lesson/lesson_front_end.h"
#include "script/script_target.h"
#include "script/title_list.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zyk {

// The half of a spin button that is held down.
enum class SpinPart
{
    None,
    Top,
    Bottom,
};

enum class MouseButton
{
    Left,
    Right,
    Middle,
};

// The spin fields of the animation panel hold these ranges, as the window
// definition gives them: "Verzögerung" (Rx1) in milliseconds and
// "Schrittweite" (rx2) in half degrees.
inline constexpr int DelayMin = 1, DelayMax = 50, DelayStart = 1;
inline constexpr int StepMin = 0, StepMax = 20, StepStart = 1;

class Lesson final : private ScriptTarget
{
public:
    explicit Lesson(LessonFrontEnd &frontEnd) : front_(frontEnd) {}
    Lesson(const Lesson &) = delete;
    Lesson &operator=(const Lesson &) = delete;

    // Window creation with the lesson script of the window definition; the
    // front end's drawing area must have its designed size by then.
    void FormCreate(std::vector<std::string> scriptLines);
    void FormShow();
    void FormDestroy();

    // The reset and configuration pass; the resize handler of the drawing area.
    void Neuwert();
    // The one way of drawing: hands a frame of the current state to the front
    // end (nothing when the drawing area is empty).
    void Darstellung();

    // A slider's change event, with the position the slider holds now. The
    // user's scroll raises it for every notification, also without a change.
    void TB1C(int position);
    void TB2C(int position);
    void TB3C(int position);
    void TB4C(int position);
    void TB6C(int position);
    void TB7C(int position);
    void TB8C(int position);
    // A spin button's click, with the half that is held down.
    void S13C(SpinPart pressed);
    void S15C(SpinPart pressed);
    void S17C(SpinPart pressed);
    void S22C(SpinPart pressed);
    void S24C(SpinPart pressed);
    void S26C(SpinPart pressed);
    void Rx8BC(SpinPart pressed);
    // "reine Kurve" clicked; CheckClick for CB2 ... CB6, whose click handler
    // is Darstellung itself. Both carry the new check state.
    void CB1Click(bool checked);
    void CheckClick(Check box, bool checked);
    // A radio button became the chosen one.
    void r1Click(Radio chosen);
    void E1Change();
    void ksclick();

    // "Simulation"/"Stopp", the timer's tick, and the values of the spin
    // fields "Verzögerung" and "Schrittweite" after the user's step.
    void S2C();
    void Timer1Timer();
    void Rx1C(int value);
    void Rx2C(int value);

    // The drawing area's mouse, in its pixels. Besides the handle points, a
    // left press on a rolling circle while the animation is stopped takes
    // hold of it: moves then roll it along its path until the release.
    void PB1MD(MouseButton button, int X, int Y);
    void PB1MM(int X, int Y);
    void PB1MU();
    // A finger's press (the web page's touch screens): a handle point within
    // TouchReach pixels each way counts as pressed on the point itself (the
    // nearest, when several are), so the point's target is 41 pixels wide
    // instead of the mouse's 9; elsewhere it is a left press.
    void PB1TD(int X, int Y);
    static constexpr int TouchReach = 20;
    // Rolling by hand (lesson/hand_rolling.h): a key of the focused drawing
    // area, which returns whether the lesson used it, and notches of the mouse
    // wheel over it, positive away from the user (one step each). Each step
    // that moves the angle draws one frame; while the animation runs they do
    // nothing, the timer rolls the circle then.
    bool PB1KD(AreaKey key);
    void PB1MW(int notches);

    // Keys and entries of the menu: F5 starts and stops as the button does,
    // Esc only stops; an example sets the controls as the learner would and
    // shows its whole closed curve; the views; a whole picture description
    // applied to the controls (the drawing area's size stays the front
    // end's). Apply refuses settings out of range with a German message and
    // changes nothing then.
    void StartStop();
    void Stop();
    void ApplyExample(const CurveExample &example);
    void SetViews(const ViewOptions &views);
    std::string Apply(const FrameSettings &settings);

    const LessonState &State() const { return state_; }
    const TitleList &Titles() const { return titles_; }
    const ViewOptions &Views() const { return views_; }
    // The switches the next frame is drawn with.
    SceneSwitches Switches() const;
    // The picture on screen as one description (the drawing area's size
    // included).
    FrameSettings Settings() const;
    const TrackBarRange &SliderRange(Slider slider) const;
    bool Checked(Check box) const;
    std::optional<Radio> Selected() const { return selected_; }
    int TimerInterval() const { return timerInterval_; }
    // The rolling circle held by a drag, if any.
    std::optional<CurveMode> RollingCircleHeld() const { return rolling_; }
    // Frames handed to the front end so far.
    int FrameCount() const { return frameCount_; }

private:
    template <typename Handler> void Guarded(Handler &&handler);
    void RunNeuwert();
    void StopAnimation();
    void SliderChange(Slider slider);
    void UserScroll(Slider slider, int position);
    void SpinStep(Slider slider, SpinPart pressed);
    // As the control's setters from code: the change handler runs when the
    // position, the check mark or the choice really changes. A slider's range
    // or position changes through one of its TrackBarRange setters.
    void ChangeSlider(Slider slider, bool (TrackBarRange::*setter)(int), int value);
    void SetSliderPosition(Slider slider, int position);
    void SetCheck(Check box, bool checked);
    void Choose(Radio button);
    void RunCheckClick(Check box);
    void RunRadioClick();
    // Sets the roll angle and draws, unless it stays where it is.
    bool RollTo(double angle);

    // The configuration pass acts on the controls through these.
    void SliderSetMin(Slider slider, int value) override;
    void SliderSetMax(Slider slider, int value) override;
    void SliderSetFrequency(Slider slider, int value) override;
    void SliderSetPosition(Slider slider, int value) override;
    void SetSliderVisible(Slider slider, bool visible) override;
    void SetCaption(Caption control, const std::string &text) override;
    void SetEditText(Edit edit, const std::string &text) override;
    void SetEditGeometry(Edit edit, int left, int width) override;
    void SetPanelVisible(Panel panel, bool visible) override;
    void SetPanelHeight(Panel panel, int height) override;
    void SetChecked(Check box, bool checked) override;
    void SelectRadio(Radio button) override;
    void SetHelpContext(int context) override;
    void ShowAxesButton() override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string &line) override;

    LessonFrontEnd &front_;
    LessonState state_;
    TitleList titles_;
    std::int32_t TitleIndex = 0;
    ViewOptions views_;

    // The controls' state as their front end shows it.
    std::array<TrackBarRange, 7> sliders_{}; // by Slider
    std::array<bool, 6> checked_{};          // by Check
    std::optional<Radio> selected_;
    int delay_ = DelayStart; // "Verzögerung", Rx1
    int timerInterval_ = 0;
    std::optional<CurveMode> rolling_; // the circle a drag rolls

    int frameCount_ = 0;
};

} // namespace zyk
