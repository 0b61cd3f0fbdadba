// SPDX-License-Identifier: GPL-3.0-or-later
// FrameInputs against the composition itself. A front end skips composing a
// frame whose inputs equal those of the frame on screen, so every change that
// alters the drawing must alter the inputs, and a change of anything else in
// the lesson state must leave the drawing as it was.
#include "draw/frame_composition.h"
#include "recording_canvas.h"

#include <QtTest>

#include <functional>

using namespace zyk;
using zyk::test::RecordingCanvas;

namespace {

// The complete argument set of one composed frame. InputsOf and Darstellungx both take these three
// parts, so a row can change one of them and compare both results.
struct Frame
{
    LessonState state;
    FrameSize size = FrameSize::Uniform(400, 400);
    SceneSwitches switches;
};

// Starting point of each row. A row has to set a value that differs from the one here or from a
// default: a drawn row that didn't would fail, but an undrawn one would pass without testing
// anything.
Frame Base()
{
    Frame f;
    f.state.Scale = 1.0;
    f.state.Pos1 = 150;
    f.state.Pos2 = 50;
    // Not zero, so the row that sets -10 really moves the tracing point: its distance from the
    // rolling centre goes from 50 + 10 = 60 to 50 - 10 = 40.
    f.state.Pos3 = 10;
    f.state.Pos4 = 4;
    // The roll angle row uses 90.5, which rounds to the same 90 curve steps. What shows there is
    // the rolling circle, whose centre, 150 + 50 = 200 from the fixed one, moves by about 1.7
    // pixels.
    f.state.RollAngle = 90;
    return f;
}

// Takes the frame by value because Darstellungx writes to the state it is given, ShiftX for one;
// the caller's frame stays as it was.
std::vector<zyk::test::DrawOp> Drawing(Frame f)
{
    RecordingCanvas canvas;
    Darstellungx(canvas, f.state, f.size, f.switches);
    return canvas.ops;
}

struct Change
{
    const char *name;
    // An expectation set by hand, which the test checks against the real drawing before relying on
    // it.
    bool drawn; // whether the change shows in the frame
    std::function<void(Frame &)> apply;
};

// Rows are independent, as each is applied to a fresh copy of Base(). A new state field or switch
// needs a row here to be covered.
const Change Changes[] = {
    {"Innenkreis", true, [](Frame &f) { f.state.Pos1 = 151; }},
    {"Außenkreis", true, [](Frame &f) { f.state.Pos2 = 49; }},
    {"Verschiebung", true, [](Frame &f) { f.state.Pos3 = -10; }},
    {"roll angle", true, [](Frame &f) { f.state.RollAngle = 90.5; }},
    {"scale", true, [](Frame &f) { f.state.Scale = 1.25; }},
    {"dot grid", true, [](Frame &f) { f.state.DotGrid = true; }},
    {"graph paper", true, [](Frame &f) { f.state.PaperGrid = true; }},
    {"panel width", true, [](Frame &f) { f.size.PanelWidth = f.size.PaintWidth = 500; }},
    {"panel height", true, [](Frame &f) { f.size.PanelHeight = f.size.PaintHeight = 300; }},
    {"paint box only", true,
     [](Frame &f) {
         f.state.DotGrid = true; // the grids use the paint box's size
         f.size.PaintWidth = 300;
     }},
    {"reine Kurve", true, [](Frame &f) { f.switches.PureCurve = true; }},
    {"Zahnrad", true, [](Frame &f) { f.switches.GearForm = true; }},
    {"Hypozykloide", true, [](Frame &f) { f.switches.Curve = CurveMode::Hypocycloid; }},
    {"beide Kurven", true, [](Frame &f) { f.switches.Curve = CurveMode::BothCurves; }},
    {"Kurveninfo", true, [](Frame &f) { f.switches.CurveFacts = true; }},
    {"Kurvenlänge in the facts", true,
     [](Frame &f) {
         f.switches.CurveFacts = true;
         f.state.Pos4 = 1;
     }},
    {"Projektoransicht", true, [](Frame &f) { f.switches.Projector = true; }},
    {"Einpassen", true, [](Frame &f) { f.switches.FitView = true; }},
    // The rest of the lesson state: handlers and the animation, not the frame.
    {"Kurvenlänge without facts", false, [](Frame &f) { f.state.Pos4 = 16; }},
    {"Verzögerung", false, [](Frame &f) { f.state.Pos6 = 7; }},
    {"Pos7", false, [](Frame &f) { f.state.Pos7 = 3; }},
    {"Pos8", false, [](Frame &f) { f.state.Pos8 = 3; }},
    {"running", false, [](Frame &f) { f.state.Running = true; }},
    {"Schrittweite", false, [](Frame &f) { f.state.StepSize = 9; }},
    {"handle points", false,
     [](Frame &f) {
         f.state.Handles[1] = HandlePoint{40, 60};
     }},
    {"last handle", false, [](Frame &f) { f.state.LastHandle = 3; }},
    {"picked handle", false, [](Frame &f) { f.state.PickedHandle = 2; }},
    {"dragging", false, [](Frame &f) { f.state.Dragging = true; }},
    {"axes flag", false, [](Frame &f) { f.state.AxesFlag = true; }},
    {"kind number", false, [](Frame &f) { f.state.KindNumber = 12; }},
    {"configured kind", false, [](Frame &f) { f.state.ConfiguredKind = std::string(1, 'Z'); }},
    {"configuring", false, [](Frame &f) { f.state.Configuring = true; }},
    {"script", false,
     [](Frame &f) {
         f.state.ScriptLines = {"[", "Z", "]"};
     }},
    {"script cursor", false, [](Frame &f) { f.state.ScriptCursor = 2; }},
    {"ShiftX from an earlier frame", false, [](Frame &f) { f.state.ShiftX = 350; }},
};

} // namespace

class TestFrameInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this with the slot below by the _data suffix, so rename both together.
    void inputsChangeExactlyWithTheDrawing_data();
    void inputsChangeExactlyWithTheDrawing();
};

void TestFrameInputs::inputsChangeExactlyWithTheDrawing_data()
{
    // Only the index travels through the test table; the slot looks the row up again, so Change
    // needs no meta type.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(Changes)); ++i)
        QTest::newRow(Changes[i].name) << i;
}

void TestFrameInputs::inputsChangeExactlyWithTheDrawing()
{
    QFETCH(int, row);
    const Change &change = Changes[row];
    const Frame before = Base();
    Frame after = before;
    change.apply(after);

    const bool inputsDiffer = !(InputsOf(before.state, before.size, before.switches) ==
                                InputsOf(after.state, after.size, after.switches));
    const bool drawingDiffers = Drawing(before) != Drawing(after);
    // A failure returns from the slot here, so the next comparison runs only for rows whose flag
    // is right.
    QCOMPARE(drawingDiffers, change.drawn); // the row itself is what it claims
    // Checks both directions: equal inputs with a different drawing would leave a stale frame on
    // screen, and different inputs with an equal drawing would compose it for nothing.
    QCOMPARE(inputsDiffer, drawingDiffers);
}

QTEST_GUILESS_MAIN(TestFrameInputs)
#include "test_frame_inputs.moc"
