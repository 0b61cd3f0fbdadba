// SPDX-License-Identifier: GPL-3.0-or-later
// The logic below the window that needs no widget: the animation tick with its
// wrap to 0, the handle points' reset, hit test and pick order, and pixel
// rounding of values that are no number or out of range.
#include "core/animation_tick.h"
#include "core/handle_points.h"
#include "core/lesson_state.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace zyk;

// Drives the animation tick, the handle points and the pixel rounding directly on a LessonState,
// with no window. The tick tests count the steps of a whole cycle until RollAngle is 0 again. The
// handle tests place points by hand or through ResetHandles, then ask HitsHandle, NearHandle and
// PickHandle about a pointer position. Those calls depend on ShiftX, LastHandle and the points in
// the state, so each test sets the fields it relies on first.
class TestHandlesAndTick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickCycle_data();
    void tickCycle();
    void tickStepZeroAndAngleBeyondTurns();
    void resetHandles();
    void hitTest_data();
    void hitTest();
    void pickOrder();
    void roundToPixel_data();
    void roundToPixel();
};

void TestHandlesAndTick::tickCycle_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("ticksPerCycle");
    QTest::addColumn<double>("firstAngle");
    // A tick adds half of StepSize in degrees. Step 1 over 4 turns therefore takes 1440 / 0.5 =
    // 2880 ticks, written here as 8 * 360.
    QTest::newRow("step 1, 4 turns") << 1 << 4 << 8 * 360 << 0.5;
    QTest::newRow("step 20, 1 turn") << 20 << 1 << 36 << 10.0;
    QTest::newRow("step 3, 16 turns") << 3 << 16 << 3840 << 1.5;
    // 102 ticks of 3.5 degrees reach 357, and the 103rd would reach 360.5. The wrap must test for
    // reaching or passing the end, since the angle never equals 360.
    QTest::newRow("step 7, 1 turn: passes 360") << 7 << 1 << 103 << 3.5;
}

void TestHandlesAndTick::tickCycle()
{
    QFETCH(int, step);
    QFETCH(int, turns);
    QFETCH(int, ticksPerCycle);
    QFETCH(double, firstAngle);
    LessonState state;
    state.StepSize = step;
    state.Pos4 = turns;
    AdvanceRollAngle(state);
    QCOMPARE(state.RollAngle, firstAngle);
    // The first tick is already done and the last one follows the loop, so the angle must stay
    // strictly between 0 and the end throughout: an early wrap fails here, a late one below.
    for (int tick = 2; tick < ticksPerCycle; ++tick) {
        AdvanceRollAngle(state);
        QVERIFY(state.RollAngle > 0.0);
        QVERIFY(state.RollAngle < turns * 360.0);
    }
    AdvanceRollAngle(state); // reaches or passes turns x 360: back to exactly 0
    QCOMPARE(state.RollAngle, 0.0);
}

void TestHandlesAndTick::tickStepZeroAndAngleBeyondTurns()
{
    LessonState state;
    state.Pos4 = 4;
    state.RollAngle = 100.0;
    // StepSize is still its initial 0, so the angle stands still, but the wrap at the end of the
    // range is applied all the same.
    AdvanceRollAngle(state);
    QCOMPARE(state.RollAngle, 100.0);
    state.RollAngle = 4 * 360.0; // exactly at the end
    AdvanceRollAngle(state);
    QCOMPARE(state.RollAngle, 0.0);
    AdvanceRollAngle(state);
    QCOMPARE(state.RollAngle, 0.0);
    // Fewer turns than the angle already reached: the next tick starts again.
    state.StepSize = 1;
    // 900 lies far beyond the new end of 360. The angle goes to 0 and is not reduced by whole
    // turns, which would leave about 180.
    state.RollAngle = 900.0;
    state.Pos4 = 1;
    AdvanceRollAngle(state);
    QCOMPARE(state.RollAngle, 0.0);
}

void TestHandlesAndTick::resetHandles()
{
    LessonState state;
    // ResetHandles derives the first point from Scale, so the scale must be set before it. The 333
    // expected below is 200 design units at 665/400, rounded.
    state.Scale = ScaleFor(826, 665);
    state.LastHandle = 7;
    // LastHandle and this point are given leftover values so that the test shows the reset really
    // clears them.
    state.Handles[5] = {12, 34};
    ResetHandles(state);
    QCOMPARE(state.LastHandle, 0);
    QCOMPARE(state.Handles[0], (HandlePoint{333, 333}));
    for (int i = 1; i < HandleCount; ++i)
        QCOMPARE(state.Handles[i], HandlePoint{});
}

void TestHandlesAndTick::hitTest_data()
{
    // With ShiftX 50 and handle point 0 at (200, 200): on screen (250, 200).
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("hit");
    // A hit is at most 4 pixels away from the point in x and in y, corners included. The edge rows
    // lie 5 pixels off and miss.
    QTest::newRow("centre") << QPoint(250, 200) << true;
    QTest::newRow("corner (254, 204)") << QPoint(254, 204) << true;
    QTest::newRow("corner (246, 196)") << QPoint(246, 196) << true;
    QTest::newRow("right edge (255, 200)") << QPoint(255, 200) << false;
    QTest::newRow("top edge (250, 195)") << QPoint(250, 195) << false;
    QTest::newRow("left edge (245, 200)") << QPoint(245, 200) << false;
    QTest::newRow("bottom edge (250, 205)") << QPoint(250, 205) << false;
    // Subtracting 250 from the smallest int would overflow in int arithmetic, so this row needs a
    // comparison that avoids it.
    QTest::newRow("far away, no overflow") << QPoint(std::numeric_limits<int>::min(), 200) << false;
}

void TestHandlesAndTick::hitTest()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, hit);
    LessonState state;
    state.ShiftX = 50;
    state.Handles[0] = HandlePoint{200, 200};
    state.Handles[10] = state.Handles[11] = state.Handles[12] = HandlePoint{-1000, -1000};
    // A value other than 0 shows that a miss leaves PickedHandle untouched.
    state.PickedHandle = 7;
    QCOMPARE(HitsHandle(state, 0, pointer.x(), pointer.y()), hit);
    QCOMPARE(NearHandle(state, pointer.x(), pointer.y()), hit);
    QCOMPARE(PickHandle(state, pointer.x(), pointer.y()), hit);
    QCOMPARE(state.PickedHandle, hit ? 0 : 7);
}

void TestHandlesAndTick::pickOrder()
{
    LessonState state;
    state.ShiftX = 50;
    // Points 0 ... LastHandle first, then 10, 11 and 12: the last hit wins.
    state.LastHandle = 3;
    // With the shift, the pointer at 150 lies exactly on point 0 and one pixel from points 2 and
    // 11. Point 11 still wins: order decides, not distance.
    state.Handles[0] = HandlePoint{100, 100};
    state.Handles[2] = HandlePoint{101, 100};
    state.Handles[11] = HandlePoint{99, 100};
    state.Handles[10] = state.Handles[12] = HandlePoint{500, 500};
    QVERIFY(PickHandle(state, 150, 100));
    QCOMPARE(state.PickedHandle, 11);
    state.Handles[11] = HandlePoint{500, 500};
    QVERIFY(PickHandle(state, 150, 100));
    QCOMPARE(state.PickedHandle, 2);
    // Beyond LastHandle, only 10 ... 12 are tested.
    state.Handles[0] = state.Handles[2] = HandlePoint{500, 500};
    state.Handles[5] = HandlePoint{100, 100};
    QVERIFY(!PickHandle(state, 150, 100));
    QVERIFY(!NearHandle(state, 150, 100));
    // 10, 11 and 12 all at the origin after a reset: 12 wins.
    state.Scale = ScaleFor(826, 665);
    ResetHandles(state);
    state.ShiftX = 50;
    // The origin appears at (50, 0), so this pointer is 2 and 3 pixels off, within reach.
    QVERIFY(PickHandle(state, 52, 3));
    QCOMPARE(state.PickedHandle, 12);
    // The hand pointer looks at 0 ... LastHandle only.
    QVERIFY(!NearHandle(state, 52, 3));
}

void TestHandlesAndTick::roundToPixel_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    QTest::newRow("half to even, down") << 2.5 << 2;
    QTest::newRow("half to even, up") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("plain") << 316.4 << 316;
    QTest::newRow("upper clamp") << 100000.5 << 100000;
    // Converting a double outside the range of int is undefined in C++, so the limit must be
    // applied before the conversion.
    QTest::newRow("far above") << 1e300 << 100000;
    QTest::newRow("far below") << -1e300 << -100000;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100000;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << -100000;
    // Comparisons with NaN are false, so a plain clamp would let it through; it needs a result of
    // its own.
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestHandlesAndTick::roundToPixel()
{
    QFETCH(double, value);
    QFETCH(int, pixel);
    QCOMPARE(RoundToPixel(value), pixel);
}

QTEST_APPLESS_MAIN(TestHandlesAndTick)
#include "test_handles_and_tick.moc"
