// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's rules on a recording front end, without a widget: creation and
// the configuration pass, the sliders and their spin buttons, the check boxes
// and the curve choice, the animation, the handle points and the pointer, the
// reset pass on a resize, the examples, the views, whole pictures applied, and
// errors. Events that a handler raises run nested, and the log shows it.
#include "core/curve_examples.h"
#include "core/curve_facts.h"
#include "draw/recording_canvas.h"
#include "recording_front_end.h"
#include "script/embedded_script.h"

#include <QtTest>

#include <memory>

using namespace zyk;
using namespace zyk::test;

// Calls a lesson's event handlers directly, as a window would, and compares three things with
// literal values: the lesson's own state, what it handed to the recording front end, and how many
// frames it drew. Each test, and each row of a data table, works on a freshly created and shown
// lesson, so nothing carries over between rows. Frame counts are mostly taken as a difference
// around the step under test, because creating and showing already draw. Time passes only through
// direct calls of the timer handler, so no test waits for a clock. The declarations here let the
// enums travel as columns of the data tables.
Q_DECLARE_METATYPE(zyk::SpinPart)
Q_DECLARE_METATYPE(zyk::MouseButton)
Q_DECLARE_METATYPE(zyk::Radio)
Q_DECLARE_METATYPE(zyk::CurveMode)
Q_DECLARE_METATYPE(zyk::PointerShape)

namespace {

// A lesson on a recording front end, created and shown with the embedded
// script in a drawing area of the designed size.
struct Started
{
    // Must stay above the lesson: members are built in the order they are declared and destroyed
    // in reverse, so the front end exists before the lesson takes its reference and outlives it.
    RecordingFrontEnd front;
    Lesson lesson{front};

    // Creation comes before showing, as in the program's window. The script is taken by value so
    // that a test can pass an altered or broken one; without an argument the embedded script is
    // used.
    explicit Started(std::vector<std::string> script = EmbeddedScript())
    {
        lesson.FormCreate(std::move(script));
        lesson.FormShow();
    }
    int Frames() const { return int(front.frames.size()); }
    // Puts the picture into a known state through the handlers.
    void Set(double angle, int turns = 4)
    {
        // Starting from the present settings changes the angle and the turns alone, so sliders and
        // check marks set earlier in a test survive. An empty string from Apply means accepted. A
        // failed comparison here marks the test as failed but returns only from this helper, so
        // the calling test runs on.
        FrameSettings s = lesson.Settings();
        s.Angle = angle;
        s.Turns = turns;
        QCOMPARE(QString::fromStdString(lesson.Apply(s)), QString());
    }
};

// The spin handlers with the slider each steps and its value label.
struct SpinOf
{
    // Member pointers let one test body serve all four sliders: the spin handler, the slider's
    // change handler and the state field are called or read through whichever row was chosen.
    void (Lesson::*handler)(SpinPart);
    void (Lesson::*change)(int);
    Slider slider;
    std::int32_t LessonState::*pos;
    Caption label;
};

// Maps a handler name from a data row to its set of members, for example "S15C" to TB2, Pos2 and
// label L8. A name that matches none of the three comparisons gets the TB1 set, so a new spin
// handler needs its own branch here or its rows would exercise TB1.
SpinOf Spin(const QString &name)
{
    if (name == QLatin1String("S15C"))
        return {&Lesson::S15C, &Lesson::TB2C, Slider::TB2, &LessonState::Pos2, Caption::L8};
    if (name == QLatin1String("S17C"))
        return {&Lesson::S17C, &Lesson::TB3C, Slider::TB3, &LessonState::Pos3, Caption::L10};
    if (name == QLatin1String("S22C"))
        return {&Lesson::S22C, &Lesson::TB4C, Slider::TB4, &LessonState::Pos4, Caption::L12};
    return {&Lesson::S13C, &Lesson::TB1C, Slider::TB1, &LessonState::Pos1, Caption::L7};
}

// The scene's drawing operations for the lesson's state now.
std::vector<DrawOp> Composed(const Lesson &lesson, const FrameSize &size)
{
    // A copy, so whatever the drawing does to the state it is given cannot reach the lesson under
    // test. The returned operations can be compared as a whole to tell whether two states give the
    // same picture.
    LessonState state = lesson.State();
    RecordingCanvas canvas;
    Darstellungx(canvas, state, size, lesson.Switches());
    return canvas.ops;
}

} // namespace

// QtTest finds the tests through the private slots: a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. A new test must therefore be declared in
// that section, and its table must carry the matching name.
class TestLesson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, not just once per test function, so each row begins at angle
    // 0 with the handle points in their starting places.
    void init() { s = std::make_unique<Started>(); }
    void cleanup() { s.reset(); }

    void stateAfterCreation();
    void controlsAfterCreation();
    void checkSetByThePassDrawsInIt();
    void sliderChanges_data();
    void sliderChanges();
    void spinSteps_data();
    void spinSteps();
    void spinStepRunsTheChangeNested();
    void checksAndCurveChoice_data();
    void checksAndCurveChoice();
    void axesButton();
    void ticks_data();
    void ticks();
    void startStopAndDelay();
    void keysStartAndStop();
    void resetPassKeepsTheLearnersSettings();
    void hitTest_data();
    void hitTest();
    void touchReach_data();
    void touchReach();
    void pickOrderAndDragging();
    void handPointer_data();
    void handPointer();
    void dragOutsideAndRightRelease();
    void examples_data();
    void examples();
    void views();
    void applyAndSettings();
    void applyRefusesAndChangesNothing();
    void scriptErrorsAreReported();
    void missingSectionReadsTheFirst();
    void emptyDrawingAreaDrawsNothing();

private:
    Lesson &lesson() { return s->lesson; }
    RecordingFrontEnd &front() { return s->front; }
    // Refers to the live state, not to a snapshot: a test that binds the result to a reference
    // sees later handler calls through it. A test that needs the earlier values has to copy them,
    // as applyRefusesAndChangesNothing does.
    const LessonState &state() { return s->lesson.State(); }
    std::unique_ptr<Started> s;
};

void TestLesson::stateAfterCreation()
{
    const LessonState &st = state();
    QCOMPARE(st.KindNumber, 37);
    QCOMPARE(st.StepSize, 1);
    QVERIFY(!st.Configuring);
    QCOMPARE(st.ConfiguredKind, std::string("37"));
    // The scale is the height of the drawing area over 400, here 665 / 400 = 1.6625. The reset
    // test expects 765 / 400 after a resize, so it is the height and not the width of 1026 that
    // counts.
    QCOMPARE(st.Scale, 665.0 / 400.0);
    QCOMPARE(st.ShiftX, 50);
    QCOMPARE(st.Handles[0], (HandlePoint{333, 333}));
    QCOMPARE(st.Handles[1], (HandlePoint{0, 0}));
    QCOMPARE(st.LastHandle, 0);
    // The cursor equals the number of lines, so the pass has read the script through to its end.
    QCOMPARE(st.ScriptCursor, 51);
    QCOMPARE(st.ScriptLines.size(), std::size_t(51));
    QCOMPARE((std::array{st.Pos1, st.Pos2, st.Pos3, st.Pos4}), (std::array{150, 50, 0, 4}));
    QVERIFY(!st.Running);
    QCOMPARE(st.RollAngle, 0.0);
    QVERIFY(!st.DotGrid && !st.PaperGrid && !st.AxesFlag);
    QCOMPARE(lesson().Titles().size(), 1);
    QVERIFY(front().errors.empty());
    // Creation draws twice, the pass (which clears Configuring at its end)
    // and creation itself; the sliders set by the pass drew nothing. Showing
    // draws once more.
    QCOMPARE(s->Frames(), 3);
    // Recorded frames keep the state as it was when drawn. That is why the first one still shows
    // Configuring set although the flag has been cleared by now.
    QVERIFY(front().frames[0].Configuring);
    QVERIFY(!front().frames[1].Configuring && !front().frames[2].Configuring);
    QCOMPARE(front().frames[2].ShiftX, 50);
}

void TestLesson::controlsAfterCreation()
{
    RecordingFrontEnd &f = front();
    QCOMPARE(f.title, std::string("Epizykloide und Hypozykloide"));
    QCOMPARE(f.buttonCaption, std::string("Simulation"));
    QCOMPARE(f.timerInterval, 0);
    QCOMPARE(f.helpContext, std::optional<int>(652));
    struct Row
    {
        Slider slider;
        int min, max, frequency, position;
        Caption caption, value;
        const char *text, *number;
    };
    // One row per slider: its range, tick frequency and starting position, then the captions for
    // its name and its value. The last column is the position written as text, so it has to change
    // together with the position column.
    const Row rows[] = {
        {Slider::TB1, 20, 300, 10, 150, Caption::L2, Caption::L7, "Innenkreis", "150"},
        {Slider::TB2, 2, 200, 10, 50, Caption::L3, Caption::L8, "Außenkreis", "50"},
        {Slider::TB3, -100, 100, 10, 0, Caption::L9, Caption::L10, "Verschiebung", "0"},
        {Slider::TB4, 1, 16, 1, 4, Caption::L11, Caption::L12, "Kurvenlänge", "4"},
    };
    for (const Row &r : rows) {
        // The position is checked on both sides, in what the front end was told and in the range
        // the lesson keeps itself, because the spin buttons step from a position that both must
        // agree on.
        const TrackBarRange &shown = f.sliders.at(r.slider);
        QCOMPARE((std::array{shown.Min, shown.Max, shown.Position}),
                 (std::array{r.min, r.max, r.position}));
        QCOMPARE(f.frequency.at(r.slider), r.frequency);
        QCOMPARE(lesson().SliderRange(r.slider).Position, r.position);
        QCOMPARE(f.captions.at(r.caption), std::string(r.text));
        QCOMPARE(f.captions.at(r.value), std::string(r.number));
    }
    QCOMPARE(f.sliderVisible.at(Slider::TB6), false);
    QCOMPARE(f.captions.at(Caption::CB1), std::string("reine Kurve"));
    QCOMPARE(f.captions.at(Caption::CB2), std::string("Zahnrad"));
    QCOMPARE(f.captions.at(Caption::r1), std::string("Epizykloide"));
    QCOMPARE(f.selected, std::optional(Radio::r1));
    QVERIFY(!lesson().Checked(Check::CB1));
    QCOMPARE(f.memo.size(), std::size_t(4));
    QCOMPARE(f.panelVisible.at(Panel::P25), false);
    QCOMPARE(f.panelVisible.at(Panel::P13), true);
}

void TestLesson::checkSetByThePassDrawsInIt()
{
    // "#C1" ticks "reine Kurve" in the middle of the pass: its click draws at
    // once, before the description is written; the sliders set before it drew
    // nothing.
    std::vector<std::string> script = EmbeddedScript();
    // Replaces whole lines equal to "#C1a", leaving longer lines alone. Were there no such line,
    // nothing would be ticked and the search for the "Checked" entry below would fail.
    std::replace(script.begin(), script.end(), std::string("#C1a"), std::string("#C1"));
    Started started(script);
    const std::vector<std::string> &log = started.front.log;
    const auto checked = std::find(log.begin(), log.end(), "Checked CB1 1");
    QVERIFY(checked != log.end());
    QCOMPARE(*(checked + 1), std::string("Frame configuring"));
    // The search stops at the check mark's entry and returns that end when nothing is found, so
    // equality means that no frame was drawn earlier in the pass.
    QVERIFY(std::find(log.begin(), checked, "Frame configuring") == checked);
    QVERIFY(std::find(checked, log.end(), "ClearMemo") != log.end());
    QVERIFY(started.lesson.Switches().PureCurve);
    // The usual three frames of creating and showing, plus the one from the click inside the pass.
    QCOMPARE(started.Frames(), 4);
}

void TestLesson::sliderChanges_data()
{
    QTest::addColumn<QString>("spin"); // names the slider by its spin handler
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("label");
    QTest::newRow("Innenkreis to 170") << "S13C" << 170 << 1 << "170";
    // 150 is where the embedded script puts this slider, so the report brings no change and must
    // draw nothing.
    QTest::newRow("Innenkreis reports 150 again") << "S13C" << 150 << 0 << "150";
    QTest::newRow("Außenkreis to 51") << "S15C" << 51 << 1 << "51";
    QTest::newRow("Verschiebung to -1") << "S17C" << -1 << 1 << "-1";
    QTest::newRow("Kurvenlänge to 5") << "S22C" << 5 << 1 << "5";
}

void TestLesson::sliderChanges()
{
    QFETCH(QString, spin);
    QFETCH(int, position);
    QFETCH(int, frames);
    QFETCH(QString, label);
    const SpinOf of = Spin(spin);
    const int before = s->Frames();
    (lesson().*of.change)(position);
    // Three effects of one change are checked together: the state field, the label text and the
    // number of frames. The label must read as the plain number, with a minus sign for negative
    // positions.
    QCOMPARE(state().*of.pos, position);
    QCOMPARE(QString::fromStdString(front().captions.at(of.label)), label);
    QCOMPARE(s->Frames(), before + frames);
    // The end-of-scroll notification reports the same position: nothing more.
    (lesson().*of.change)(position);
    QCOMPARE(s->Frames(), before + frames);
}

void TestLesson::spinSteps_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("start");
    QTest::addColumn<SpinPart>("part");
    QTest::addColumn<int>("after");
    // At either end of the range a step must leave the position where it is. Without a change
    // there is no frame either, which the last check of the test derives from start and after
    // being equal.
    QTest::newRow("Innenkreis at 300, up") << "S13C" << 300 << SpinPart::Top << 300;
    QTest::newRow("Innenkreis at 20, down") << "S13C" << 20 << SpinPart::Bottom << 20;
    QTest::newRow("Verschiebung at -100, down") << "S17C" << -100 << SpinPart::Bottom << -100;
    QTest::newRow("Kurvenlänge at 16, up") << "S22C" << 16 << SpinPart::Top << 16;
    QTest::newRow("Kurvenlänge 4, up") << "S22C" << 4 << SpinPart::Top << 5;
    QTest::newRow("Außenkreis 50, down") << "S15C" << 50 << SpinPart::Bottom << 49;
    QTest::newRow("no half held") << "S13C" << 150 << SpinPart::None << 150;
}

void TestLesson::spinSteps()
{
    QFETCH(QString, spin);
    QFETCH(int, start);
    QFETCH(SpinPart, part);
    QFETCH(int, after);
    const SpinOf of = Spin(spin);
    (lesson().*of.change)(start);
    // Counted after the slider has been brought to its start, since that move may draw a frame of
    // its own. What remains is the step's share: 4 to 5 gives one frame, 300 to 300 gives none.
    const int before = s->Frames();
    (lesson().*of.handler)(part);
    QCOMPARE(lesson().SliderRange(of.slider).Position, after);
    QCOMPARE(front().sliders.at(of.slider).Position, after);
    QCOMPARE(state().*of.pos, after);
    QCOMPARE(front().captions.at(of.label), std::to_string(after));
    QCOMPARE(s->Frames(), before + (after != start ? 1 : 0));
}

void TestLesson::spinStepRunsTheChangeNested()
{
    // The step moves the slider, and the slider's change handler writes the
    // label and draws before the step returns.
    front().log.clear();
    lesson().S13C(SpinPart::Top);
    // The whole log is compared, so a second frame or a label written after the drawing would fail
    // as well. The label must come before the frame, and the slider's new position before both.
    QCOMPARE(front().log,
             (std::vector<std::string>{"Slider TB1 20..300 at 151", "Caption L7 151", "Frame"}));
}

void TestLesson::checksAndCurveChoice_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("pure");
    QTest::addColumn<bool>("gear");
    QTest::addColumn<CurveMode>("curve");
    QTest::newRow("reine Kurve on") << "CB1" << true << false << CurveMode::Epicycloid;
    QTest::newRow("Zahnrad on") << "CB2" << false << true << CurveMode::Epicycloid;
    QTest::newRow("CB3 draws, meaning nothing") << "CB3" << false << false << CurveMode::Epicycloid;
    QTest::newRow("Hypozykloide") << "R2" << false << false << CurveMode::Hypocycloid;
    QTest::newRow("beide Kurven") << "R3" << false << false << CurveMode::BothCurves;
    QTest::newRow("R4 chooses the epicycloid") << "R4" << false << false << CurveMode::Epicycloid;
}

void TestLesson::checksAndCurveChoice()
{
    QFETCH(QString, event);
    QFETCH(bool, pure);
    QFETCH(bool, gear);
    QFETCH(CurveMode, curve);
    const int before = s->Frames();
    // CB1 has a handler of its own, while the other two boxes share CheckClick; the radio buttons
    // all arrive at r1Click with the chosen button as argument.
    if (event == QLatin1String("CB1"))
        lesson().CB1Click(true);
    else if (event == QLatin1String("CB2"))
        lesson().CheckClick(Check::CB2, true);
    else if (event == QLatin1String("CB3"))
        lesson().CheckClick(Check::CB3, true);
    else
        lesson().r1Click(event == QLatin1String("R2")   ? Radio::R2
                         : event == QLatin1String("R3") ? Radio::R3
                                                        : Radio::R4);
    // Every click draws one frame at once, with the new choice.
    QCOMPARE(s->Frames(), before + 1);
    // Read from the recorded frame and not from the lesson, which shows that the switch was set
    // before the drawing. Drawing first and setting afterwards would leave the same final state
    // but a stale picture.
    const SceneSwitches &drawn = front().frames.back().Switches;
    QCOMPARE(drawn.PureCurve, pure);
    QCOMPARE(drawn.GearForm, gear);
    QCOMPARE(drawn.Curve, curve);
}

void TestLesson::axesButton()
{
    const int before = s->Frames();
    lesson().ksclick();
    QVERIFY(state().AxesFlag);
    lesson().ksclick();
    QVERIFY(!state().AxesFlag);
    // Both clicks draw, the one that turns the axes on and the one that turns them off.
    QCOMPARE(s->Frames(), before + 2);
}

// A tick adds half the step in degrees, and an angle that reaches 360 times the turns becomes 0,
// not the remainder. With step 1 and 4 turns the end is 1440, so tick 2879 gives 1439.5 and tick
// 2880 gives 0. With step 20 a tick adds 10 degrees, and the 36th reaches 360. From 900 with one
// turn the next tick gives 0, not 540.5.
void TestLesson::ticks_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("turns");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("angle");
    QTest::newRow("step 1: first tick") << 1 << 4 << 0.0 << 1 << 0.5;
    QTest::newRow("step 1, 4 turns: half a degree short") << 1 << 4 << 0.0 << 2879 << 1439.5;
    QTest::newRow("step 1, 4 turns: back to exactly 0") << 1 << 4 << 0.0 << 2880 << 0.0;
    QTest::newRow("step 20, 1 turn: 35 ticks") << 20 << 1 << 0.0 << 35 << 350.0;
    QTest::newRow("step 20, 1 turn: the 36th wraps") << 20 << 1 << 0.0 << 36 << 0.0;
    QTest::newRow("step 0 keeps the angle") << 0 << 4 << 100.0 << 5 << 100.0;
    QTest::newRow("step 0 at the end: to 0, and stays") << 0 << 4 << 1440.0 << 3 << 0.0;
    QTest::newRow("turns lowered below the angle") << 1 << 1 << 900.0 << 1 << 0.0;
}

void TestLesson::ticks()
{
    QFETCH(int, step);
    QFETCH(int, turns);
    QFETCH(double, start);
    QFETCH(int, ticks);
    s->Set(start, turns);
    // The step is set apart from the angle and the turns, which go in through Set. Nothing may
    // move until the first tick, whatever the step.
    lesson().Rx2C(step);
    // Lowering "Kurvenlänge" below the angle does not move it while stopped.
    QCOMPARE(state().RollAngle, start);
    lesson().S2C();
    const int before = s->Frames();
    for (int i = 0; i < ticks; ++i)
        lesson().Timer1Timer();
    // Compares with the row's "angle" column. Qt's tolerance for doubles is relative and vanishes
    // at zero, so the rows that expect 0.0 demand exactly 0.
    QTEST(state().RollAngle, "angle");
    QCOMPARE(s->Frames(), before + ticks); // one frame per tick
    // The frame must show the angle after the tick: the lesson advances first and draws second.
    QCOMPARE(front().frames.back().RollAngle, state().RollAngle);
}

void TestLesson::startStopAndDelay()
{
    // A delay changed while stopped shows only at the next start.
    lesson().Rx1C(3);
    QCOMPARE(front().timerInterval, 0);
    const int before = s->Frames();
    lesson().S2C();
    QVERIFY(state().Running);
    QCOMPARE(front().buttonCaption, std::string("Stopp"));
    QCOMPARE(front().timerInterval, 3);
    QCOMPARE(s->Frames(), before); // the first tick draws, not the click
    lesson().Rx1C(4);
    QCOMPARE(front().timerInterval, 4); // at once while running

    // Two clicks with no tick between: the angle stays, the button reads
    // "Simulation" again.
    lesson().Timer1Timer();
    const double angle = state().RollAngle;
    // The animation has been running since the first click above, so these three clicks stop,
    // start and stop it. The last start has no tick, and a start by itself must not move the
    // angle.
    lesson().S2C();
    lesson().S2C();
    lesson().S2C();
    QVERIFY(!state().Running);
    QCOMPARE(front().buttonCaption, std::string("Simulation"));
    QCOMPARE(front().timerInterval, 0);
    QCOMPARE(lesson().TimerInterval(), 0);
    QCOMPARE(state().RollAngle, angle);
    lesson().Rx1C(9);
    QCOMPARE(front().timerInterval, 0);

    // A page's field hands over whatever was typed: the delay and the step
    // stay within the spin fields' ranges, so a running animation neither
    // stops (interval 0) nor rolls backwards past 0.
    lesson().S2C();
    // The interval doubles as the on and off switch: 0 stands for a stopped timer. A delay of 0
    // therefore has to be raised to DelayMin while the animation runs.
    lesson().Rx1C(0);
    QCOMPARE(front().timerInterval, DelayMin);
    lesson().Rx1C(1000);
    QCOMPARE(front().timerInterval, DelayMax);
    // A negative step is raised to 0, so the tick leaves the angle as it is. The 99 below is
    // lowered to StepMax, and the next tick adds half of that.
    lesson().Rx2C(-3);
    const double held = state().RollAngle;
    lesson().Timer1Timer();
    QCOMPARE(state().RollAngle, held);
    lesson().Rx2C(99);
    lesson().Timer1Timer();
    QCOMPARE(state().RollAngle, held + StepMax / 2.0);
}

void TestLesson::keysStartAndStop()
{
    // StartStop toggles between the two states, while Stop goes one way only and may be called
    // repeatedly without starting anything.
    lesson().StartStop(); // F5
    QVERIFY(state().Running);
    lesson().StartStop();
    QVERIFY(!state().Running);
    lesson().Stop(); // Esc while stopped: stays stopped
    QVERIFY(!state().Running);
    lesson().StartStop();
    lesson().Stop();
    QVERIFY(!state().Running);
    QCOMPARE(front().buttonCaption, std::string("Simulation"));
}

void TestLesson::resetPassKeepsTheLearnersSettings()
{
    lesson().TB1C(200);
    lesson().CB1Click(true);
    // Comes after the slider and the check box because it reads the present settings and applies
    // them again with the new angle; the inner value of 200 and the check mark pass through
    // unchanged.
    s->Set(123.5);
    lesson().S2C();
    front().log.clear();

    // The lesson asks the front end for the size during the pass, so the new area has to be in
    // place before Neuwert is called.
    front().area = FrameSize::Uniform(1026, 765);
    lesson().Neuwert();
    const LessonState &st = state();
    QVERIFY(!st.Running);
    QCOMPARE(front().timerInterval, 0);
    QCOMPARE(front().buttonCaption, std::string("Simulation"));
    QCOMPARE(st.Scale, 765.0 / 400.0);
    // Handle point 0 goes back to its starting place for the new size: 383 is half the height of
    // 765, rounded up, just as 333 was for 665.
    QCOMPARE(st.Handles[0], (HandlePoint{383, 383}));
    QCOMPARE(st.RollAngle, 123.5);
    QCOMPARE(st.StepSize, 1);
    QCOMPARE(st.Pos1, 200);
    QVERIFY(lesson().Checked(Check::CB1));
    QVERIFY(!st.Configuring);
    // Only a reset: no caption, slider, check mark or description rewritten,
    // one frame at the new size.
    QVERIFY(front().Entries("Caption").empty());
    QVERIFY(front().Entries("Slider").empty());
    QVERIFY(front().Entries("Memo").empty());
    QCOMPARE(front().Entries("Frame").size(), std::size_t(1));
    QCOMPARE(front().frames.back().Size.PanelWidth, 1026);

    // The next start continues from the angle reached.
    lesson().S2C();
    lesson().Timer1Timer();
    // One tick at step 1 adds half a degree to the 123.5 kept through the reset. The reference
    // taken above still shows the current state.
    QCOMPARE(st.RollAngle, 124.0);
}

void TestLesson::hitTest_data()
{
    // Handle point 0 dragged to (200, 200), which lies at (250, 200) on the
    // screen with ShiftX 50; PickedHandle starts at 12.
    QTest::addColumn<MouseButton>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<int>("frames");
    const auto L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;
    // With the mouse a point is hit up to 4 pixels away on each axis, the limit included: (254,
    // 204) hits, while 255 across or 195 down is 5 away and misses. A miss leaves the earlier pick
    // of 12 standing.
    QTest::newRow("left on the point") << L << QPoint(250, 200) << 0 << true << 0;
    QTest::newRow("left at (254, 204)") << L << QPoint(254, 204) << 0 << true << 0;
    // A left press beside the points draws one frame, although it picks nothing and starts no
    // drag. The right button in the same case draws none.
    QTest::newRow("left at (255, 200): beside") << L << QPoint(255, 200) << 12 << false << 1;
    QTest::newRow("left at (250, 195): above") << L << QPoint(250, 195) << 12 << false << 1;
    QTest::newRow("right on the point: picks only") << R << QPoint(250, 200) << 0 << false << 0;
    QTest::newRow("right elsewhere: nothing") << R << QPoint(10, 10) << 12 << false << 0;
    QTest::newRow("middle on the point") << M << QPoint(250, 200) << 0 << false << 0;
}

void TestLesson::hitTest()
{
    QFETCH(MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(int, picked);
    QFETCH(bool, dragging);
    QFETCH(int, frames);
    // Point 0 starts at (333, 333) and so appears at (383, 333). Dragging it to (250, 200) on the
    // screen stores (200, 200): ShiftX is taken off the horizontal value, and the vertical one is
    // kept.
    lesson().PB1MD(MouseButton::Left, 383, 333);
    lesson().PB1MM(250, 200);
    lesson().PB1MU();
    lesson().PB1MD(MouseButton::Right, 52, 3); // picks 12, the last of 10 ... 12
    QCOMPARE(state().Handles[0], (HandlePoint{200, 200}));
    QCOMPARE(state().PickedHandle, 12);

    const int before = s->Frames();
    lesson().PB1MD(button, press.x(), press.y());
    QCOMPARE(state().PickedHandle, picked);
    QCOMPARE(state().Dragging, dragging);
    QCOMPARE(s->Frames(), before + frames);
    // Shows whether the press really began a drag: the point follows to (300 - 50, 300) if it did,
    // and stays put otherwise, even when the right or middle button had picked it.
    lesson().PB1MM(300, 300);
    QCOMPARE(state().Handles[0], dragging ? (HandlePoint{250, 300}) : (HandlePoint{200, 200}));
    lesson().PB1MU();
    QVERIFY(!state().Dragging);
}

void TestLesson::touchReach_data()
{
    // Handle point 0 at (250, 200) on the screen, as above.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("dragging");
    QTest::newRow("on the point") << QPoint(250, 200) << true;
    // A touch reaches 20 pixels on each axis, far more than the mouse's 4. This row is 20 away on
    // both axes at once, about 28 in a straight line, and still hits, so the reach is a square and
    // not a circle.
    QTest::newRow("20 px right, 20 px up") << QPoint(270, 180) << true;
    QTest::newRow("21 px left: beside") << QPoint(229, 200) << false;
    QTest::newRow("21 px below: beside") << QPoint(250, 221) << false;
}

void TestLesson::touchReach()
{
    QFETCH(QPoint, press);
    QFETCH(bool, dragging);
    lesson().PB1MD(MouseButton::Left, 383, 333);
    lesson().PB1MM(250, 200);
    lesson().PB1MU();
    QCOMPARE(state().Handles[0], (HandlePoint{200, 200}));

    lesson().PB1TD(press.x(), press.y());
    QCOMPARE(state().Dragging, dragging);
    // The point jumps to the pointer and keeps no distance from the place where it was grabbed.
    // Pressed at (270, 180) and moved to (260, 210) it ends at (210, 210), not at (190, 230).
    lesson().PB1MM(260, 210);
    QCOMPARE(state().Handles[0], dragging ? (HandlePoint{210, 210}) : (HandlePoint{200, 200}));
    lesson().PB1MU();
}

void TestLesson::pickOrderAndDragging()
{
    // Points 10, 11 and 12 all lie at (ShiftX, 0): the last one tested wins.
    lesson().PB1MD(MouseButton::Left, 52, 3);
    QCOMPARE(state().PickedHandle, 12);
    QVERIFY(state().Dragging);
    const int before = s->Frames();
    lesson().PB1MM(150, 120);
    // Only the picked point moves; 11 stays behind at the corner. With 12 gone, the next press at
    // the same place finds 11 as the last match.
    QCOMPARE(state().Handles[12], (HandlePoint{100, 120}));
    QCOMPARE(state().Handles[11], (HandlePoint{0, 0}));
    QCOMPARE(s->Frames(), before + 1);
    lesson().PB1MU();
    lesson().PB1MD(MouseButton::Left, 52, 3);
    QCOMPARE(state().PickedHandle, 11);
    lesson().PB1MU();

    // A reset pass brings the points back and leaves the pick alone.
    lesson().Neuwert();
    QCOMPARE(state().Handles[12], (HandlePoint{0, 0}));
    QCOMPARE(state().PickedHandle, 11);
}

void TestLesson::handPointer_data()
{
    // Handle point 0 lies at (333 + ShiftX, 333) = (383, 333).
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<PointerShape>("shape");
    // The hand uses the mouse's reach of 4 pixels. Only point 0 brings it up: over points 10 to 12
    // the pointer stays at its default, although a press there does pick one of them.
    QTest::newRow("on the point") << QPoint(383, 333) << PointerShape::HandPoint;
    QTest::newRow("4 right, 4 down") << QPoint(387, 337) << PointerShape::HandPoint;
    QTest::newRow("4 left, 4 up") << QPoint(379, 329) << PointerShape::HandPoint;
    QTest::newRow("5 right") << QPoint(388, 333) << PointerShape::Default;
    QTest::newRow("5 up") << QPoint(383, 328) << PointerShape::Default;
    QTest::newRow("over points 10 to 12") << QPoint(50, 0) << PointerShape::Default;
}

void TestLesson::handPointer()
{
    QFETCH(QPoint, at);
    QFETCH(PointerShape, shape);
    lesson().PB1MM(at.x(), at.y());
    QCOMPARE(front().pointer, shape);
    // After point 0 is dragged elsewhere the hand shows there and not here.
    lesson().PB1MD(MouseButton::Left, 383, 333);
    lesson().PB1MM(500, 100);
    lesson().PB1MU();
    // Two pixels from the point's new place on each axis, so within reach. Going back to the row's
    // position must then give the default pointer in all rows, those around the old place
    // included.
    lesson().PB1MM(502, 102);
    QCOMPARE(front().pointer, PointerShape::HandPoint);
    lesson().PB1MM(at.x(), at.y());
    QCOMPARE(front().pointer, PointerShape::Default);
}

void TestLesson::dragOutsideAndRightRelease()
{
    const std::vector<DrawOp> before = Composed(lesson(), front().area);
    lesson().PB1MD(MouseButton::Left, 383, 333);
    lesson().PB1MM(-20, 900); // beyond the drawing area
    // Positions are not held within the drawing area: -20 less the shift of 50 gives -70, and 900
    // is kept although it lies below the panel.
    QCOMPARE(state().Handles[0], (HandlePoint{-70, 900}));
    // The picture does not use the handle points.
    QVERIFY(Composed(lesson(), front().area) == before);
    // Any button's release ends the drag; later moves only set the pointer.
    lesson().PB1MD(MouseButton::Right, -20, 900);
    // The release carries no button, so the lesson cannot tell which one went up.
    lesson().PB1MU();
    QVERIFY(!state().Dragging);
    const int frames = s->Frames();
    lesson().PB1MM(100, 100);
    QCOMPARE(state().Handles[0], (HandlePoint{-70, 900}));
    QCOMPARE(s->Frames(), frames);
}

void TestLesson::examples_data()
{
    QTest::addColumn<int>("index");
    int i = 0;
    // The rows carry the example's index, counted in the order of the list, and the test looks the
    // example up again by that index. The list must therefore give the same order on both calls.
    for (const CurveExample &e : CurveExamples())
        QTest::newRow(e.Name) << i++;
}

void TestLesson::examples()
{
    QFETCH(int, index);
    const CurveExample &e = CurveExamples()[std::size_t(index)];
    lesson().S2C(); // running: an example stops the animation first
    lesson().ApplyExample(e);

    QVERIFY(!state().Running);
    QCOMPARE(front().buttonCaption, std::string("Simulation"));
    QCOMPARE(front().timerInterval, 0);
    QCOMPARE((std::array{state().Pos1, state().Pos2, state().Pos3}),
             (std::array{e.Inner, e.Outer, e.Offset}));
    QCOMPARE(
        (std::array{front().captions.at(Caption::L7), front().captions.at(Caption::L8),
                    front().captions.at(Caption::L10)}),
        (std::array{std::to_string(e.Inner), std::to_string(e.Outer), std::to_string(e.Offset)}));
    QCOMPARE(lesson().Switches().Curve, e.Curve);
    QCOMPARE(front().selected,
             std::optional(e.Curve == CurveMode::Epicycloid ? Radio::r1 : Radio::R2));
    const int turns = ClosingTurnsOf(e.Curve, e.Inner, e.Outer, e.Offset);
    // The curve length has to cover the closing turns, or the angle set below would lie beyond the
    // end and the first tick would throw it back to 0. An example that closes after 3 turns needs
    // at least 4 x 90 x 3 = 1080 degrees.
    QVERIFY(state().Pos4 >= turns);
    QCOMPARE(state().RollAngle, 360.0 * turns); // the whole closed curve
    QCOMPARE(front().frames.back().RollAngle, state().RollAngle);
    // The picture can be written down as a command that the program accepts.
    QCOMPARE(QString::fromStdString(CheckSettings(lesson().Settings())), QString());
}

void TestLesson::views()
{
    QCOMPARE(lesson().Views(), ViewOptions{}); // all off
    const int before = s->Frames();
    lesson().SetViews(ViewOptions{true, false, true});
    QCOMPARE(front().views, (ViewOptions{true, false, true}));
    // Three options arrive in one call and cost one frame, not one for each option that changed.
    QCOMPARE(s->Frames(), before + 1);
    const SceneSwitches &drawn = front().frames.back().Switches;
    QVERIFY(drawn.CurveFacts && !drawn.Projector && drawn.FitView);
    QVERIFY(lesson().Settings().Facts && lesson().Settings().Fit);
}

void TestLesson::applyAndSettings()
{
    // The slider values, the angle and the switches differ from those after creation, so a field
    // that Apply skipped would show up in the comparison. The angle of 1000 lies within the 7
    // turns, which reach 2520.
    FrameSettings wanted{
        826,  665,  120, 40, 15, 1000.0, 7, CurveMode::BothCurves, true, true, GridChoice::None,
        true, true, true};
    QCOMPARE(QString::fromStdString(lesson().Apply(wanted)), QString());
    QVERIFY(lesson().Settings() == wanted);
    QCOMPARE(front().captions.at(Caption::L7), std::string("120"));
    QCOMPARE(front().checked.at(Check::CB2), true);
    QCOMPARE(front().selected, std::optional(Radio::R3));
    QCOMPARE(front().views, (ViewOptions{true, true, true}));
    QCOMPARE(front().frames.back().RollAngle, 1000.0);
    // The grid enters the picture's description and back.
    wanted.Grid = GridChoice::Paper;
    lesson().Apply(wanted);
    // The one grid choice is spread over two flags in the state, of which just the chosen one may
    // be set; Settings has to join them again into the same choice.
    QVERIFY(state().PaperGrid && !state().DotGrid);
    QVERIFY(lesson().Settings() == wanted);
}

void TestLesson::applyRefusesAndChangesNothing()
{
    FrameSettings bad = lesson().Settings();
    // One above the slider's maximum of 300, with the other settings left as the lesson itself
    // reported them, so the refusal can come from this value alone.
    bad.Inner = 301;
    const LessonState before = state();
    const int frames = s->Frames();
    const QString error = QString::fromStdString(lesson().Apply(bad));
    QVERIFY2(error.contains(QStringLiteral("20 bis 300")), qPrintable(error));
    QCOMPARE(state().Pos1, before.Pos1);
    QCOMPARE(s->Frames(), frames);
}

void TestLesson::scriptErrorsAreReported()
{
    // A tag list without its closing "[": reading runs past the last line.
    // The error is reported once the pass has drawn its frame and cleared
    // Configuring; what was applied stays, and a later pass only resets.
    Started broken({"[", "Titel", "[37", "111001011111", "#1", "300", "20", "10", "150",
                    "Innenkreis", "#5", "reine Kurve", "39"});
    QCOMPARE(broken.front.errors,
             (std::vector<std::string>{"Listenindex überschreitet das Maximum (13)"}));
    const auto error = std::find(broken.front.log.begin(), broken.front.log.end(),
                                 "Error Listenindex überschreitet das Maximum (13)");
    QCOMPARE(*(error - 1), std::string("Frame configuring"));
    QCOMPARE(broken.lesson.SliderRange(Slider::TB1).Position, 150);
    QCOMPARE(broken.front.captions.at(Caption::CB1), std::string("reine Kurve"));
    QVERIFY(!broken.lesson.State().Configuring);
    QCOMPARE(broken.lesson.State().ConfiguredKind, std::string("37"));

    broken.front.area = FrameSize::Uniform(926, 665);
    broken.lesson.Neuwert();
    // Still the one error from creation: the second pass did not read the faulty section again.
    // The slider below shows that the lesson goes on working after it.
    QCOMPARE(broken.front.errors.size(), std::size_t(1));
    broken.lesson.TB1C(151);
    QCOMPARE(broken.lesson.State().Pos1, 151);
}

void TestLesson::missingSectionReadsTheFirst()
{
    Started other({"[", "Zweite Lektion", "Erste Lektion", "[12", "111001011111", "#1", "300", "20",
                   "10", "77", "Radius", "[", "Text", "[#]"});
    // The script holds no section for 37, only one for 12, and this must not count as an error.
    QVERIFY(other.front.errors.empty());
    QCOMPARE(other.front.title, std::string("Erste Lektion")); // sorted first
    // The lines after "#1" give maximum, minimum, frequency and position in that order, so 77 is
    // the position.
    QCOMPARE(other.lesson.SliderRange(Slider::TB1).Position, 77);
    QCOMPARE(other.front.memo, (std::vector<std::string>{"Text"}));
}

void TestLesson::emptyDrawingAreaDrawsNothing()
{
    // One side of zero is enough to count as empty. Neither a direct drawing call nor a timer tick
    // may then record a frame or report an error.
    front().area = FrameSize::Uniform(0, 665);
    const int before = s->Frames();
    lesson().Darstellung();
    lesson().Timer1Timer();
    QCOMPARE(s->Frames(), before);
    QVERIFY(front().errors.empty());
}

// Starts the tests without an application object, which suffices because they use neither widgets
// nor an event loop.
QTEST_APPLESS_MAIN(TestLesson)
#include "test_lesson.moc"
