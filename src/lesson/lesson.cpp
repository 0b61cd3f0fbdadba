// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/lesson.h"

#include "core/animation_tick.h"
#include "core/curve_facts.h"
#include "core/handle_points.h"
#include "script/lesson_script.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace zyk {

namespace {

// Each slider's position variable and the value label its handler writes.
struct SliderRow
{
    std::int32_t LessonState::*Pos;
    std::optional<Caption> ValueLabel;
};

constexpr SliderRow SliderRows[] = {
    {&LessonState::Pos1, Caption::L7},  {&LessonState::Pos2, Caption::L8},
    {&LessonState::Pos3, Caption::L10}, {&LessonState::Pos4, Caption::L12},
    {&LessonState::Pos6, std::nullopt}, {&LessonState::Pos7, std::nullopt},
    {&LessonState::Pos8, std::nullopt},
};

std::size_t IndexOf(Slider slider)
{
    return static_cast<std::size_t>(slider);
}

std::size_t IndexOf(Check box)
{
    return static_cast<std::size_t>(box);
}

// The radio button that chooses a curve; the other buttons choose nothing.
Radio RadioOf(CurveMode mode)
{
    switch (mode) {
    case CurveMode::Hypocycloid:
        return Radio::R2;
    case CurveMode::BothCurves:
        return Radio::R3;
    case CurveMode::Epicycloid:
        break;
    }
    return Radio::r1;
}

} // namespace

template <typename Handler> void Lesson::Guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        front_.ReportError(error.what());
    }
}

// --- Creation and the reset pass -------------------------------------------

void Lesson::FormCreate(std::vector<std::string> scriptLines)
{
    // An error ends creation at that step; FormShow still clears Configuring.
    Guarded([&] {
        titles_.Clear();
        state_.Configuring = true;
        state_.ConfiguredKind.clear();
        state_.ScriptLines = std::move(scriptLines);
        listeerstellen(state_, titles_, TitleIndex);
        state_.StepSize = StepStart;
        state_.KindNumber = 37;
        RunNeuwert();
        Darstellung();
        state_.Configuring = false;
    });
}

void Lesson::FormShow()
{
    Guarded([this] {
        Darstellung();
        state_.Configuring = false;
    });
}

void Lesson::FormDestroy()
{
    titles_.Clear();
    state_.ScriptLines.clear();
    state_.ConfiguredKind.clear();
}

void Lesson::Neuwert()
{
    Guarded([this] { RunNeuwert(); });
}

void Lesson::RunNeuwert()
{
    state_.Configuring = true;
    // Whatever happens in between, the pass ends with a frame and with
    // Configuring cleared; an error then travels on to the error report.
    std::exception_ptr failure;
    try {
        StopAnimation();
        const FrameSize area = front_.DrawingArea();
        state_.Scale = ScaleFor(area.PaintWidth, area.PaintHeight);
        front_.ShowTitle(titles_.At(TitleIndex));
        ResetHandles(state_);
        ApplyLessonSection(state_, *this);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        Darstellung();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    state_.Configuring = false;
    if (failure)
        std::rethrow_exception(failure);
}

void Lesson::Darstellung()
{
    const FrameSize area = front_.DrawingArea();
    if (area.PanelWidth <= 0 || area.PanelHeight <= 0)
        return; // nothing to draw on
    const SceneSwitches switches = Switches();
    // The frame sets ShiftX as it is composed; it is set here as well, so that
    // the handle points find it whatever the front end does with the frame.
    state_.ShiftX = ShiftXFor(area, state_.Scale);
    front_.ShowFrame(FrameOrder{state_, area, switches});
    ++frameCount_;
}

// --- Parameter controls ------------------------------------------------------

void Lesson::SliderChange(Slider slider)
{
    // The configuration pass sets the position variables itself.
    if (state_.Configuring)
        return;
    const SliderRow &row = SliderRows[IndexOf(slider)];
    std::int32_t &position = state_.*row.Pos;
    const std::int32_t old = position;
    position = sliders_[IndexOf(slider)].Position;
    // A track bar reports every scroll notification, also those that leave the
    // position where it was (the end of a drag or of a key press).
    if (position == old)
        return;
    if (row.ValueLabel)
        front_.ShowCaption(*row.ValueLabel, std::to_string(position));
    Darstellung();
}

void Lesson::UserScroll(Slider slider, int position)
{
    Guarded([&] {
        // The control has moved already and kept its range; the lesson's copy
        // follows it.
        sliders_[IndexOf(slider)].SetPosition(position);
        SliderChange(slider);
    });
}

void Lesson::TB1C(int position)
{
    UserScroll(Slider::TB1, position);
}
void Lesson::TB2C(int position)
{
    UserScroll(Slider::TB2, position);
}
void Lesson::TB3C(int position)
{
    UserScroll(Slider::TB3, position);
}
void Lesson::TB4C(int position)
{
    UserScroll(Slider::TB4, position);
}
void Lesson::TB6C(int position)
{
    UserScroll(Slider::TB6, position);
}
void Lesson::TB7C(int position)
{
    UserScroll(Slider::TB7, position);
}
void Lesson::TB8C(int position)
{
    UserScroll(Slider::TB8, position);
}

void Lesson::ChangeSlider(Slider slider, bool (TrackBarRange::*setter)(int), int value)
{
    TrackBarRange &range = sliders_[IndexOf(slider)];
    const bool moved = (range.*setter)(value);
    front_.ShowSlider(slider, range);
    if (moved)
        SliderChange(slider);
}

void Lesson::SetSliderPosition(Slider slider, int position)
{
    ChangeSlider(slider, &TrackBarRange::SetPosition, position);
}

void Lesson::SpinStep(Slider slider, SpinPart pressed)
{
    // One step; the slider keeps its range and runs its change handler only
    // on a real change, so at either end nothing happens.
    Guarded([&] {
        const int position = sliders_[IndexOf(slider)].Position;
        if (pressed == SpinPart::Bottom)
            SetSliderPosition(slider, position - 1);
        if (pressed == SpinPart::Top)
            SetSliderPosition(slider, position + 1);
    });
}

void Lesson::S13C(SpinPart pressed)
{
    SpinStep(Slider::TB1, pressed);
}
void Lesson::S15C(SpinPart pressed)
{
    SpinStep(Slider::TB2, pressed);
}
void Lesson::S17C(SpinPart pressed)
{
    SpinStep(Slider::TB3, pressed);
}
void Lesson::S22C(SpinPart pressed)
{
    SpinStep(Slider::TB4, pressed);
}
void Lesson::S24C(SpinPart pressed)
{
    SpinStep(Slider::TB6, pressed);
}
void Lesson::S26C(SpinPart pressed)
{
    SpinStep(Slider::TB7, pressed);
}
void Lesson::Rx8BC(SpinPart pressed)
{
    SpinStep(Slider::TB8, pressed);
}

void Lesson::RunCheckClick(Check)
{
    // "reine Kurve" and the other check boxes only redraw; there is no
    // Configuring test, so a check set by the configuration pass draws in the
    // middle of it.
    Darstellung();
}

void Lesson::CB1Click(bool checked)
{
    CheckClick(Check::CB1, checked);
}

void Lesson::CheckClick(Check box, bool checked)
{
    Guarded([&] {
        checked_[IndexOf(box)] = checked;
        RunCheckClick(box);
    });
}

void Lesson::SetCheck(Check box, bool checked)
{
    if (checked_[IndexOf(box)] == checked)
        return;
    checked_[IndexOf(box)] = checked;
    front_.ShowChecked(box, checked);
    RunCheckClick(box);
}

void Lesson::RunRadioClick()
{
    if (state_.Configuring)
        return;
    // The picture shows the chosen curve at once, as the chosen button says.
    Darstellung();
}

void Lesson::r1Click(Radio chosen)
{
    Guarded([&] {
        selected_ = chosen;
        RunRadioClick();
    });
}

void Lesson::Choose(Radio button)
{
    if (selected_ == button)
        return;
    selected_ = button;
    front_.ShowSelected(button);
    RunRadioClick();
}

void Lesson::E1Change()
{
    // The edit boxes have no meaning in this lesson.
}

void Lesson::ksclick()
{
    Guarded([this] {
        state_.AxesFlag = !state_.AxesFlag;
        Darstellung();
    });
}

// --- Animation ---------------------------------------------------------------

void Lesson::StopAnimation()
{
    state_.Running = false;
    timerInterval_ = 0;
    front_.SetTimerInterval(0);
    front_.ShowButtonCaption("Simulation");
}

void Lesson::S2C()
{
    Guarded([this] {
        state_.Running = !state_.Running;
        if (!state_.Running) {
            StopAnimation();
            return;
        }
        // The click draws no frame; the first tick does.
        timerInterval_ = delay_;
        front_.SetTimerInterval(delay_);
        front_.ShowButtonCaption("Stopp");
    });
}

void Lesson::Timer1Timer()
{
    Guarded([this] {
        AdvanceRollAngle(state_);
        Darstellung();
    });
}

void Lesson::Rx1C(int value)
{
    // A front end's field may hand over anything typed into it; a delay of 0
    // would stop the timer of a running animation.
    value = std::clamp(value, DelayMin, DelayMax);
    Guarded([&] {
        delay_ = value;
        // Interval 0 means stopped; a running animation takes the new delay at
        // once, a stopped one at its next start.
        if (timerInterval_ != 0) {
            timerInterval_ = value;
            front_.SetTimerInterval(value);
        }
    });
}

void Lesson::Rx2C(int value)
{
    // A negative step would roll the circle backwards past 0.
    state_.StepSize = std::clamp(value, StepMin, StepMax);
}

void Lesson::StartStop()
{
    S2C();
}

void Lesson::Stop()
{
    if (state_.Running)
        S2C();
}

// --- Handle points -----------------------------------------------------------

void Lesson::PB1MD(MouseButton button, int X, int Y)
{
    Guarded([&] {
        const bool hit = PickHandle(state_, X, Y);
        if (button != MouseButton::Left)
            return;
        if (hit) {
            state_.Dragging = true;
            return;
        }
        Darstellung();
        // A left press beside the handle points may take hold of a rolling
        // circle, which the moves until the release then roll.
        if (!state_.Running)
            rolling_ = GrabbedCircle(state_, front_.DrawingArea(), Switches(), X, Y);
    });
}

void Lesson::PB1TD(int X, int Y)
{
    std::int64_t nearest = std::int64_t(TouchReach) + 1;
    int pressX = X, pressY = Y;
    for (int i = 0; i <= state_.LastHandle && i < HandleCount; ++i) {
        const HandlePoint &h = state_.Handles[std::size_t(i)];
        const std::int64_t hx = std::int64_t(h.x) + state_.ShiftX;
        const std::int64_t distance =
            std::max(std::llabs(X - hx), std::llabs(Y - std::int64_t(h.y)));
        if (distance < nearest) {
            nearest = distance;
            pressX = int(hx);
            pressY = h.y;
        }
    }
    PB1MD(MouseButton::Left, pressX, pressY);
}

void Lesson::PB1MM(int X, int Y)
{
    Guarded([&] {
        if (state_.Dragging) {
            state_.Handles[std::size_t(state_.PickedHandle)] = HandlePoint{X - state_.ShiftX, Y};
            Darstellung();
            return;
        }
        if (rolling_) {
            if (!state_.Running)
                RollTo(DraggedAngle(state_.RollAngle, *rolling_, state_, front_.DrawingArea(),
                                    Switches(), X, Y));
            return;
        }
        front_.ShowPointer(NearHandle(state_, X, Y) ? PointerShape::HandPoint
                                                    : PointerShape::Default);
    });
}

void Lesson::PB1MU()
{
    state_.Dragging = false;
    rolling_.reset();
}

// --- Rolling by hand ---------------------------------------------------------

bool Lesson::RollTo(double angle)
{
    if (angle == state_.RollAngle)
        return false;
    state_.RollAngle = angle;
    Darstellung();
    return true;
}

bool Lesson::PB1KD(AreaKey key)
{
    if (state_.Running)
        return false;
    Guarded([&] { RollTo(AngleAfterKey(state_.RollAngle, key, state_.StepSize, state_.Pos4)); });
    return true;
}

void Lesson::PB1MW(int notches)
{
    if (state_.Running)
        return;
    Guarded([&] {
        const double step = StepDegrees(state_.StepSize) * (notches < 0 ? -1.0 : 1.0);
        const double end = HandRollEnd(state_.Pos4);
        // One frame a step; at an end the remaining notches have nothing to do.
        for (int i = 0; i < std::abs(notches); ++i)
            if (!RollTo(RolledAngle(state_.RollAngle, step, end)))
                break;
    });
}

// --- Examples, views and whole pictures ------------------------------------

void Lesson::ApplyExample(const CurveExample &example)
{
    Guarded([&] {
        if (state_.Running)
            StopAnimation();
        Choose(RadioOf(example.Curve));
        SetSliderPosition(Slider::TB1, example.Inner);
        SetSliderPosition(Slider::TB2, example.Outer);
        SetSliderPosition(Slider::TB3, example.Offset);
        // Enough turns to close the curve, and the whole curve drawn: the
        // rolling circle stands where it started after those turns. Where the
        // slider cannot count that far, as far as it can.
        const TrackBarRange &turnsSlider = sliders_[IndexOf(Slider::TB4)];
        const int turns =
            std::min(ClosingTurnsOf(example.Curve, example.Inner, example.Outer, example.Offset),
                     std::max(turnsSlider.Max, 1));
        if (turnsSlider.Position < turns)
            SetSliderPosition(Slider::TB4, turns);
        state_.RollAngle = 360.0 * turns;
        Darstellung();
    });
}

void Lesson::SetViews(const ViewOptions &views)
{
    Guarded([&] {
        views_ = views;
        front_.ShowViews(views_);
        Darstellung();
    });
}

std::string Lesson::Apply(const FrameSettings &settings)
{
    if (std::string error = CheckSettings(settings); !error.empty())
        return error;
    Guarded([&] {
        if (state_.Running)
            StopAnimation();
        Choose(RadioOf(settings.Curve));
        SetSliderPosition(Slider::TB1, settings.Inner);
        SetSliderPosition(Slider::TB2, settings.Outer);
        SetSliderPosition(Slider::TB3, settings.Offset);
        SetSliderPosition(Slider::TB4, settings.Turns);
        SetCheck(Check::CB1, settings.Pure);
        SetCheck(Check::CB2, settings.Gear);
        state_.DotGrid = settings.Grid == GridChoice::Dots;
        state_.PaperGrid = settings.Grid == GridChoice::Paper;
        views_ = ViewOptions{settings.Facts, settings.Projector, settings.Fit};
        front_.ShowViews(views_);
        state_.RollAngle = settings.Angle;
        Darstellung();
    });
    return {};
}

SceneSwitches Lesson::Switches() const
{
    SceneSwitches switches;
    switches.PureCurve = Checked(Check::CB1);
    switches.GearForm = Checked(Check::CB2);
    switches.Curve = CurveModeOf(selected_ == Radio::R2, selected_ == Radio::R3);
    switches.CurveFacts = views_.CurveFacts;
    switches.Projector = views_.Projector;
    switches.FitView = views_.FitView;
    return switches;
}

FrameSettings Lesson::Settings() const
{
    const FrameSize area = front_.DrawingArea();
    const SceneSwitches switches = Switches();
    FrameSettings s;
    s.Width = area.PanelWidth;
    s.Height = area.PanelHeight;
    s.Inner = state_.Pos1;
    s.Outer = state_.Pos2;
    s.Offset = state_.Pos3;
    s.Angle = state_.RollAngle;
    s.Turns = state_.Pos4;
    s.Curve = switches.Curve;
    s.Pure = switches.PureCurve;
    s.Gear = switches.GearForm;
    // With both flags set the graph paper hides the dots.
    s.Grid = state_.PaperGrid ? GridChoice::Paper
             : state_.DotGrid ? GridChoice::Dots
                              : GridChoice::None;
    s.Projector = views_.Projector;
    s.Facts = views_.CurveFacts;
    s.Fit = views_.FitView;
    return s;
}

const TrackBarRange &Lesson::SliderRange(Slider slider) const
{
    return sliders_[IndexOf(slider)];
}

bool Lesson::Checked(Check box) const
{
    return checked_[IndexOf(box)];
}

// --- The configuration pass on the controls ----------------------------------

void Lesson::SliderSetMin(Slider slider, int value)
{
    ChangeSlider(slider, &TrackBarRange::SetMin, value);
}

void Lesson::SliderSetMax(Slider slider, int value)
{
    ChangeSlider(slider, &TrackBarRange::SetMax, value);
}

void Lesson::SliderSetFrequency(Slider slider, int value)
{
    front_.ShowSliderFrequency(slider, value);
}

void Lesson::SliderSetPosition(Slider slider, int value)
{
    SetSliderPosition(slider, value);
}

void Lesson::SetSliderVisible(Slider slider, bool visible)
{
    front_.ShowSliderVisible(slider, visible);
}

void Lesson::SetCaption(Caption control, const std::string &text)
{
    front_.ShowCaption(control, text);
}

void Lesson::SetEditText(Edit edit, const std::string &text)
{
    front_.ShowEditText(edit, text);
}

void Lesson::SetEditGeometry(Edit edit, int left, int width)
{
    front_.ShowEditGeometry(edit, left, width);
}

void Lesson::SetPanelVisible(Panel panel, bool visible)
{
    front_.ShowPanel(panel, visible);
}

void Lesson::SetPanelHeight(Panel panel, int height)
{
    front_.ShowPanelHeight(panel, height);
}

void Lesson::SetChecked(Check box, bool checked)
{
    SetCheck(box, checked);
}

void Lesson::SelectRadio(Radio button)
{
    Choose(button);
}

void Lesson::SetHelpContext(int context)
{
    front_.ShowHelpContext(context);
}

void Lesson::ShowAxesButton()
{
    front_.ShowAxesButton();
}

void Lesson::ClearMemo()
{
    front_.ClearMemo();
}

void Lesson::AppendMemoLine(const std::string &line)
{
    front_.AppendMemoLine(line);
}

} // namespace zyk
