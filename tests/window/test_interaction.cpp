// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's controls on real widgets with real input events reach the
// lesson, and what the lesson says reaches the widgets and the screen: sliders
// and spin buttons, check and radio boxes, the animation's controls and timer,
// the drawing area's mouse and pointer. The rules themselves are tested on the
// lesson (tests/lesson/test_lesson.cpp).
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

    void spinButtonsStepTheirSliders();
    void arrowKeyDrawsOneFrame();
    void curveChoiceShowsAtOnce();
    void checkBoxesRedrawAtOnce();
    void animationControls();
    void timerRunsTheAnimation();
    void resizeRunsTheResetPass();
    void mouseReachesTheHandlePoints();
    void drawingAreaRollsByHand();

private:
    Form ui() { return Form(*window); }
    std::unique_ptr<TFInter> window;
};

void TestInteraction::spinButtonsStepTheirSliders()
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

    // At the end of the range the slider and its label stay.
    ui().TB3->SetPosition(-100);
    frames = window->FrameCount();
    QTest::mouseClick(ui().Rx3, Qt::LeftButton, {}, LowerPart);
    QCOMPARE(ui().TB3->Position(), -100);
    QCOMPARE(ui().L10->text(), QStringLiteral("-100"));
    QCOMPARE(window->FrameCount(), frames);

    // Held down, the spin button repeats its step.
    QTest::mousePress(ui().s13, Qt::LeftButton, {}, UpperPart);
    QTRY_VERIFY_WITH_TIMEOUT(window->State().Pos1 >= 153, 10000);
    QTest::mouseRelease(ui().s13, Qt::LeftButton, {}, UpperPart);
    const int reached = window->State().Pos1;
    QTest::qWait(300);
    QCOMPARE(window->State().Pos1, reached);
    QCOMPARE(ui().TB1->Position(), reached);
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

void TestInteraction::curveChoiceShowsAtOnce()
{
    // Choosing a curve draws it at once. The hypocycloid's rolling centre
    // starts at Base + D + ShiftX = 483, the epicycloid's at 583.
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
    QVERIFY(window->TheLesson().Switches().PureCurve);
    QCOMPARE(PixelAt(*window, 383, 316), qRgb(255, 255, 255)); // no markers, no circles
    QCOMPARE(PixelAt(*window, 300, 250), qRgb(255, 255, 255));

    ui().CB1->click();
    frames = window->FrameCount();
    ui().CB2->click(); // "Zahnrad"
    QCOMPARE(window->FrameCount(), frames + 1);
    QVERIFY(window->TheLesson().Switches().GearForm);
    QCOMPARE(PixelAt(*window, 383, 316), qRgb(255, 0, 0));
    QCOMPARE(PixelAt(*window, 300, 250), qRgb(255, 255, 255)); // the fixed wheel is a ring
}

void TestInteraction::animationControls()
{
    // "Verzögerung" and "Schrittweite" by their keys, "Simulation" by a click,
    // the timer's tick by the window's handler.
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QCOMPARE(window->Timer1().Interval(), 0);
    QTest::keyClick(ui().rx2, Qt::Key_Up);
    QCOMPARE(window->State().StepSize, 2);
    QTest::keyClick(ui().rx2, Qt::Key_Down);
    QTest::keyClick(ui().rx2, Qt::Key_Down);
    QTest::keyClick(ui().rx2, Qt::Key_Down); // already at its minimum
    QCOMPARE(ui().rx2->Value(), 0);
    QCOMPARE(window->State().StepSize, 0);
    QTest::keyClick(ui().rx2, Qt::Key_Up);

    const int frames = window->FrameCount();
    QTest::mouseClick(ui().D2, Qt::LeftButton);
    QVERIFY(window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Stopp"));
    QCOMPARE(window->Timer1().Interval(), 3);
    QCOMPARE(window->FrameCount(), frames); // the first tick draws, not the click
    QTest::keyClick(ui().Rx1, Qt::Key_Up);
    QCOMPARE(window->Timer1().Interval(), 4); // at once while running
    window->Timer1Timer(&window->Timer1());
    QCOMPARE(window->State().RollAngle, 0.5);
    QCOMPARE(window->FrameCount(), frames + 1);

    QTest::mouseClick(ui().D2, Qt::LeftButton);
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(window->Timer1().Interval(), 0);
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

void TestInteraction::resizeRunsTheResetPass()
{
    ui().D2->click();
    window->Timer1Timer(nullptr);
    window->Timer1Timer(nullptr);
    window->resize(1101, 744);
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(window->Timer1().Interval(), 0);
    QCOMPARE(window->State().RollAngle, 1.0);
    QCOMPARE(window->State().Scale, 715.0 / 400.0);
    QCOMPARE(window->Frame().size(), QSize(926, 715));
}

void TestInteraction::mouseReachesTheHandlePoints()
{
    // Handle point 0 lies at (333 + ShiftX, 333) = (383, 333): the hand
    // pointer over it, the default one beside it.
    PaintBox *box = ui().PaintBox1;
    QTest::mouseMove(box, QPoint(387, 337));
    QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(box, QPoint(388, 333));
    QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);

    // A left press picks and drags it, also beyond the drawing area, and the
    // frames drawn meanwhile are the same picture.
    const QImage before = window->Frame().copy();
    const int frames = window->FrameCount();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(383, 333));
    QVERIFY(window->State().Dragging);
    QTest::mouseMove(box, QPoint(-20, 900));
    QCOMPARE(window->State().Handles[0], (HandlePoint{-70, 900}));
    QCOMPARE(window->FrameCount(), frames + 1);
    QCOMPARE(window->Frame(), before);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(-20, 900));
    QVERIFY(!window->State().Dragging);

    // A left press beside every point draws; a right one does nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window->FrameCount(), frames + 2);
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(window->FrameCount(), frames + 2);
}

void TestInteraction::drawingAreaRollsByHand()
{
    // The rules are the lesson's (tests/lesson/test_hand_rolling.cpp); here
    // the keys, the wheel and a drag reach it from the real widgets.
    PaintBox *box = ui().PaintBox1;
    ui().TB1->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10)); // a click focuses the area
    QCOMPARE(QApplication::focusWidget(), box);
    const QList<std::pair<Qt::Key, double>> keys{{Qt::Key_Right, 0.5},  {Qt::Key_PageUp, 360.5},
                                                 {Qt::Key_Left, 360.0}, {Qt::Key_Home, 0.0},
                                                 {Qt::Key_End, 1440.0}, {Qt::Key_Down, 1439.5}};
    for (const auto &[key, angle] : keys) {
        const int frames = window->FrameCount();
        QTest::keyClick(box, key);
        QCOMPARE(window->State().RollAngle, angle);
        QCOMPARE(window->FrameCount(), frames + 1);
    }
    // With Ctrl the arrows are not the drawing area's.
    QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(window->State().RollAngle, 1439.5);

    // The wheel: a notch a step, a touchpad's small pieces added up.
    QTest::keyClick(box, Qt::Key_Home);
    auto wheel = [box](int delta) {
        QWheelEvent event(QPointF(100, 100), box->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };
    wheel(240);
    QCOMPARE(window->State().RollAngle, 1.0);
    wheel(60);
    QCOMPARE(window->State().RollAngle, 1.0);
    wheel(60);
    QCOMPARE(window->State().RollAngle, 1.5);
    wheel(-120);
    QCOMPARE(window->State().RollAngle, 1.0);

    // A drag of the rolling circle: its centre at (583, 316) at angle 0
    // and the pointer taken a quarter turn round the fixed centre (383, 316).
    QTest::keyClick(box, Qt::Key_Home);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(583, 316));
    QTest::mouseMove(box, QPoint(383, 516));
    QCOMPARE(window->State().RollAngle, 90.0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(383, 516));

    // The keyboard's round through the controls passes the drawing area by.
    ui().CB2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui().CB2, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != box);
}

ZYK_WIDGET_TEST_MAIN(TestInteraction)
#include "test_interaction.moc"
