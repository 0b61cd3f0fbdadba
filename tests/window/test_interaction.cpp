// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's controls on real widgets with real input events: sliders and
// spin buttons, check and radio boxes, the animation and the handle points.
#include "test_main.h"
#include "window_fixture.h"

using namespace zyk;
using namespace zyk::test;

namespace {

// Points inside the two halves of a 20 x 20 spin button, well away from the
// diagonal from the lower-left to the upper-right corner.
const QPoint UpperPart(4, 4);
const QPoint LowerPart(16, 16);

} // namespace

class TestInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { window = OpenWindow(); }
    void cleanup() { window.reset(); }

    void spinAtRangeEndDoesNothing_data();
    void spinAtRangeEndDoesNothing();
    void spinStepsItsSlider();
    void arrowKeyDrawsOneFrame();
    void configuringIgnoresSliders();
    void curveChoiceShowsAtOnce();
    void checkBoxesRedrawAtOnce();
    void tickArithmetic_data();
    void tickArithmetic();
    void stepWidthZero();
    void lowerTurnsBelowAngle();
    void startStopAndDelay();
    void timerRunsTheAnimation();
    void resizeWhileRunningStops();
    void hitTest_data();
    void hitTest();
    void rightPressOnlyPicks();
    void pickOrderAndDragging();
    void handPointer();
    void dragOutsideAndRightRelease();

private:
    Ui::TFInter &ui() { return window->Controls(); }
    std::unique_ptr<TFInter> window;
};

void TestInteraction::spinAtRangeEndDoesNothing_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("upper");
    QTest::newRow("Innenkreis at 300, up") << "TB1"
                                           << "s13"
                                           << "L7" << 300 << true;
    QTest::newRow("Innenkreis at 20, down") << "TB1"
                                            << "s13"
                                            << "L7" << 20 << false;
    QTest::newRow("Verschiebung at -100, down") << "TB3"
                                                << "Rx3"
                                                << "L10" << -100 << false;
    QTest::newRow("Kurvenlänge at 16, up") << "TB4"
                                           << "Rx4"
                                           << "L12" << 16 << true;
}

void TestInteraction::spinAtRangeEndDoesNothing()
{
    QFETCH(QString, slider);
    QFETCH(QString, spin);
    QFETCH(QString, label);
    QFETCH(int, end);
    QFETCH(bool, upper);
    auto *bar = window->findChild<TrackBar *>(slider);
    auto *button = window->findChild<SpinButton *>(spin);
    auto *value = window->findChild<QLabel *>(label);
    bar->SetPosition(end);
    QCOMPARE(value->text(), QString::number(end));
    const int frames = window->FrameCount();
    QTest::mouseClick(button, Qt::LeftButton, {}, upper ? UpperPart : LowerPart);
    QCOMPARE(bar->Position(), end);
    QCOMPARE(value->text(), QString::number(end));
    QCOMPARE(window->FrameCount(), frames);
}

void TestInteraction::spinStepsItsSlider()
{
    int frames = window->FrameCount();
    QTest::mouseClick(ui().Rx4, Qt::LeftButton, {}, UpperPart);
    QCOMPARE(ui().TB4->Position(), 5);
    QCOMPARE(window->State().Pos4, 5);
    QCOMPARE(ui().L12->text(), QStringLiteral("5"));
    QCOMPARE(window->FrameCount(), frames + 1);

    frames = window->FrameCount();
    QTest::mouseClick(ui().s15, Qt::LeftButton, {}, LowerPart);
    QCOMPARE(window->State().Pos2, 49);
    QCOMPARE(ui().L8->text(), QStringLiteral("49"));
    QCOMPARE(window->FrameCount(), frames + 1);

    // Held down, the spin button repeats its step.
    QTest::mousePress(ui().s13, Qt::LeftButton, {}, UpperPart);
    QTRY_VERIFY_WITH_TIMEOUT(window->State().Pos1 >= 153, 10000);
    QTest::mouseRelease(ui().s13, Qt::LeftButton, {}, UpperPart);
    const int reached = window->State().Pos1;
    QTest::qWait(300);
    QCOMPARE(window->State().Pos1, reached);
    QCOMPARE(ui().L7->text(), QString::number(reached));
}

void TestInteraction::arrowKeyDrawsOneFrame()
{
    const int frames = window->FrameCount();
    QTest::keyPress(ui().TB2, Qt::Key_Right);
    QCOMPARE(ui().TB2->Position(), 51);
    QCOMPARE(window->State().Pos2, 51);
    QCOMPARE(ui().L8->text(), QStringLiteral("51"));
    QCOMPARE(window->FrameCount(), frames + 1);
    // The end-of-scroll notification on release reports 51 again.
    QTest::keyRelease(ui().TB2, Qt::Key_Right);
    QCOMPARE(window->FrameCount(), frames + 1);
}

void TestInteraction::configuringIgnoresSliders()
{
    window->MutableState().Configuring = true;
    const int frames = window->FrameCount();
    ui().TB1->SetPosition(170);
    QCOMPARE(window->State().Pos1, 150);
    QCOMPARE(ui().L7->text(), QStringLiteral("150"));
    QCOMPARE(window->FrameCount(), frames);
    window->MutableState().Configuring = false;
    // The next real change is taken, the held position being the old one.
    ui().TB1->SetPosition(171);
    QCOMPARE(window->State().Pos1, 171);
}

void TestInteraction::curveChoiceShowsAtOnce()
{
    // Choosing a curve draws it at once, as the selected button says. The
    // hypocycloid's rolling centre starts at Base + D + ShiftX = 483, the
    // epicycloid's at 583.
    int frames = window->FrameCount();
    ui().R2->click();
    QVERIFY(ui().R2->isChecked());
    QCOMPARE(window->FrameCount(), frames + 1);
    QCOMPARE(PixelAt(*window, 484, 316), qRgb(255, 0, 0));
    QCOMPARE(PixelAt(*window, 584, 316), qRgb(255, 255, 255)); // no epicycloid centre

    frames = window->FrameCount();
    ui().R3->click(); // "beide Kurven"
    QCOMPARE(window->FrameCount(), frames + 1);
    QCOMPARE(PixelAt(*window, 484, 316), qRgb(255, 0, 0));
    QCOMPARE(PixelAt(*window, 584, 316), qRgb(255, 0, 0));

    frames = window->FrameCount();
    ui().r1->click();
    QCOMPARE(window->FrameCount(), frames + 1);
    QVERIFY(PixelAt(*window, 484, 316) != qRgb(255, 0, 0)); // no hypocycloid centre
    QCOMPARE(PixelAt(*window, 584, 316), qRgb(255, 0, 0));

    frames = window->FrameCount();
    ui().r1->click(); // the chosen button again: no change, no frame
    QCOMPARE(window->FrameCount(), frames);
}

void TestInteraction::checkBoxesRedrawAtOnce()
{
    int frames = window->FrameCount();
    ui().CB1->click(); // "reine Kurve"
    QCOMPARE(window->FrameCount(), frames + 1);
    QCOMPARE(PixelAt(*window, 383, 316), qRgb(255, 255, 255)); // no markers, no circles
    QCOMPARE(PixelAt(*window, 300, 250), qRgb(255, 255, 255));

    ui().CB1->click();
    frames = window->FrameCount();
    ui().CB2->click(); // "Zahnrad"
    QCOMPARE(window->FrameCount(), frames + 1);
    QCOMPARE(PixelAt(*window, 383, 316), qRgb(255, 0, 0));
    QCOMPARE(PixelAt(*window, 300, 250), qRgb(255, 255, 255)); // the fixed wheel is a ring
}

void TestInteraction::tickArithmetic_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("ticksPerCycle");
    QTest::addColumn<double>("firstAngle");
    // The arithmetic itself is tested without a window; here only that the
    // window's tick uses it and draws once per tick.
    QTest::newRow("step 20, 1 turn") << 20 << 1 << 36 << 10.0;
}

void TestInteraction::tickArithmetic()
{
    QFETCH(int, step);
    QFETCH(int, turns);
    QFETCH(int, ticksPerCycle);
    QFETCH(double, firstAngle);
    ui().rx2->SetValue(step);
    window->Rx2C(ui().rx2);
    ui().TB4->SetPosition(turns);
    QCOMPARE(window->State().StepSize, step);
    const int frames = window->FrameCount();
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, firstAngle);
    for (int tick = 2; tick < ticksPerCycle; ++tick) {
        window->Timer1Timer(nullptr);
        QVERIFY(window->State().RollAngle > 0.0);
    }
    QCOMPARE(window->State().RollAngle, turns * 360.0 - step / 2.0);
    window->Timer1Timer(nullptr); // reaches turns x 360 exactly: back to exactly 0
    QCOMPARE(window->State().RollAngle, 0.0);
    QCOMPARE(window->FrameCount(), frames + ticksPerCycle);
}

void TestInteraction::stepWidthZero()
{
    QTest::keyClick(ui().rx2, Qt::Key_Down);
    QCOMPARE(ui().rx2->Value(), 0);
    QCOMPARE(window->State().StepSize, 0);
    QTest::keyClick(ui().rx2, Qt::Key_Down); // already at its minimum
    QCOMPARE(ui().rx2->Value(), 0);
    window->MutableState().RollAngle = 100.0;
    const int frames = window->FrameCount();
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 100.0);
    QCOMPARE(window->FrameCount(), frames + 1);
    window->MutableState().RollAngle = 4 * 360.0;
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 0.0);
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 0.0);
}

void TestInteraction::lowerTurnsBelowAngle()
{
    // Stopped: the angle stays until the first tick after the next start.
    window->MutableState().RollAngle = 900.0;
    ui().TB4->SetPosition(1);
    QCOMPARE(window->State().RollAngle, 900.0);
    QTest::mouseClick(ui().D2, Qt::LeftButton);
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 0.0);

    // Running: the next tick resets it.
    ui().TB4->SetPosition(4);
    window->MutableState().RollAngle = 900.0;
    ui().TB4->SetPosition(2);
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 0.0);
}

void TestInteraction::startStopAndDelay()
{
    // Changing the delay while stopped only shows at the next start.
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QCOMPARE(window->Timer1().Interval(), 0);
    const int frames = window->FrameCount();
    QTest::mouseClick(ui().D2, Qt::LeftButton);
    QVERIFY(window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Stopp"));
    QCOMPARE(window->Timer1().Interval(), 3);
    QCOMPARE(window->FrameCount(), frames); // the first tick draws, not the click
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QCOMPARE(window->Timer1().Interval(), 4); // at once while running

    // Two clicks with no tick between: the angle stays, the button reads
    // "Simulation" again.
    window->MutableState().RollAngle = 42.5;
    ui().D2->click();
    ui().D2->click();
    ui().D2->click();
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(window->Timer1().Interval(), 0);
    QCOMPARE(window->State().RollAngle, 42.5);
}

void TestInteraction::timerRunsTheAnimation()
{
    QTest::mouseClick(ui().D2, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->State().RollAngle >= 5.0, 20000);
    QTest::mouseClick(ui().D2, Qt::LeftButton);
    const double stopped = window->State().RollAngle;
    const int frames = window->FrameCount();
    QTest::qWait(100);
    QCOMPARE(window->State().RollAngle, stopped);
    QCOMPARE(window->FrameCount(), frames);
}

void TestInteraction::resizeWhileRunningStops()
{
    ui().D2->click();
    window->Timer1Timer(nullptr);
    window->Timer1Timer(nullptr);
    window->resize(1101, 744);
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(window->State().RollAngle, 1.0);
    QCOMPARE(window->State().StepSize, 1);
    ui().D2->click();
    window->Timer1Timer(nullptr);
    QCOMPARE(window->State().RollAngle, 1.5); // continues from where it stopped
}

void TestInteraction::hitTest_data()
{
    // With ShiftX 50 and handle point 0 at (200, 200): on screen (250, 200).
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("hit");
    QTest::newRow("centre") << QPoint(250, 200) << true;
    QTest::newRow("right edge (255, 200)") << QPoint(255, 200) << false;
}

void TestInteraction::hitTest()
{
    QFETCH(QPoint, press);
    QFETCH(bool, hit);
    QCOMPARE(window->State().ShiftX, 50);
    window->MutableState().Handles[0] = HandlePoint{200, 200};
    window->MutableState().PickedHandle = 7;
    const int frames = window->FrameCount();
    QTest::mousePress(ui().PaintBox1, Qt::LeftButton, {}, press);
    QCOMPARE(window->State().Dragging, hit);
    QCOMPARE(window->State().PickedHandle, hit ? 0 : 7);
    QCOMPARE(window->FrameCount(), hit ? frames : frames + 1);
    QTest::mouseRelease(ui().PaintBox1, Qt::LeftButton, {}, press);
    QVERIFY(!window->State().Dragging);
}

void TestInteraction::rightPressOnlyPicks()
{
    window->MutableState().PickedHandle = 5;
    const int frames = window->FrameCount();
    QTest::mousePress(ui().PaintBox1, Qt::RightButton, {}, QPoint(383, 333));
    QCOMPARE(window->State().PickedHandle, 0);
    QVERIFY(!window->State().Dragging);
    QTest::mouseMove(ui().PaintBox1, QPoint(400, 400));
    QCOMPARE(window->State().Handles[0], (HandlePoint{333, 333}));
    QTest::mouseRelease(ui().PaintBox1, Qt::RightButton, {}, QPoint(400, 400));
    QTest::mouseClick(ui().PaintBox1, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(window->FrameCount(), frames);
}

void TestInteraction::pickOrderAndDragging()
{
    // Points 10, 11 and 12 all lie at (ShiftX, 0): the last one tested wins.
    const QPoint corner(50 + 2, 3);
    QTest::mousePress(ui().PaintBox1, Qt::LeftButton, {}, corner);
    QCOMPARE(window->State().PickedHandle, 12);
    QVERIFY(window->State().Dragging);
    const int frames = window->FrameCount();
    QTest::mouseMove(ui().PaintBox1, QPoint(150, 120));
    QCOMPARE(window->State().Handles[12], (HandlePoint{100, 120}));
    QCOMPARE(window->State().Handles[11], (HandlePoint{0, 0}));
    QCOMPARE(window->FrameCount(), frames + 1);
    QTest::mouseRelease(ui().PaintBox1, Qt::LeftButton, {}, QPoint(150, 120));
    QTest::mousePress(ui().PaintBox1, Qt::LeftButton, {}, corner);
    QCOMPARE(window->State().PickedHandle, 11);
    QTest::mouseRelease(ui().PaintBox1, Qt::LeftButton, {}, corner);

    // A reset pass brings the points back.
    window->resize(1101, 694);
    QCOMPARE(window->State().Handles[12], (HandlePoint{0, 0}));
}

void TestInteraction::handPointer()
{
    // Handle point 0 lies at (333 + ShiftX, 333) = (383, 333).
    PaintBox *box = ui().PaintBox1;
    struct Case
    {
        QPoint at;
        Qt::CursorShape shape;
    };
    for (const Case &c :
         {Case{{383, 333}, Qt::PointingHandCursor}, Case{{387, 337}, Qt::PointingHandCursor},
          Case{{379, 329}, Qt::PointingHandCursor}, Case{{388, 333}, Qt::ArrowCursor},
          Case{{383, 328}, Qt::ArrowCursor}, Case{{50, 0}, Qt::ArrowCursor}}) {
        QTest::mouseMove(box, c.at);
        QCOMPARE(box->cursor().shape(), c.shape);
    }
    // After dragging point 0 elsewhere the hand shows there.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(383, 333));
    QTest::mouseMove(box, QPoint(500, 100));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(500, 100));
    QTest::mouseMove(box, QPoint(502, 102));
    QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(box, QPoint(383, 333));
    QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
}

void TestInteraction::dragOutsideAndRightRelease()
{
    PaintBox *box = ui().PaintBox1;
    const QImage before = window->Frame().copy();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(383, 333));
    QTest::mouseMove(box, QPoint(-20, 900)); // beyond the drawing area
    QCOMPARE(window->State().Handles[0], (HandlePoint{-70, 900}));
    QCOMPARE(window->Frame(), before); // the picture does not use the points

    // Releasing the right button while the left is held ends the drag.
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(-20, 900));
    QTest::mouseRelease(box, Qt::RightButton, {}, QPoint(-20, 900));
    QVERIFY(!window->State().Dragging);
    QTest::mouseMove(box, QPoint(100, 100));
    QCOMPARE(window->State().Handles[0], (HandlePoint{-70, 900}));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(100, 100));
}

ZYK_WIDGET_TEST_MAIN(TestInteraction)
#include "test_interaction.moc"
