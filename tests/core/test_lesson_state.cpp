// SPDX-License-Identifier: GPL-3.0-or-later
// Scale and ScaledUnits: the 400 x 400 design square mapped onto pixels, with
// the rounding of a 64-bit-significand product.
#include "core/lesson_state.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <random>

using namespace zyk;

// Checks how lengths in the 400 x 400 design square become whole pixels. ScaleFor turns an area's
// size into a factor, ScaledUnits multiplies a length by it, rounds and limits the result, and
// RoundHalfEven covers the rounding rule alone. Fixed rows pin down ties and limits, while a
// seeded random comparison sets ScaledUnits against the 80-bit long double product on platforms
// that have one.
class TestLessonState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues();
    void scaleFor_data();
    void scaleFor();
    void scaledUnits_data();
    void scaledUnits();
    void scaledUnitsMatchesExtendedPrecision();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TestLessonState::startValues()
{
    const LessonState s;
    QCOMPARE(s.KindNumber, 0);
    QCOMPARE(s.StepSize, 0);
    QCOMPARE(s.Scale, 0.0);
    QVERIFY(s.ConfiguredKind.empty());
    QVERIFY(!s.Configuring && !s.Running && !s.Dragging);
    QCOMPARE(s.Handles.size(), std::size_t(61));
    // The 61 points have indices 0 to 60, so this is the last one.
    QCOMPARE(s.Handles[60], (HandlePoint{0, 0}));
}

void TestLessonState::scaleFor_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    // 826 / 400 is 2.065 and 665 / 400 is 1.6625. The smaller quotient counts, so the square fits
    // in both directions.
    QTest::newRow("designed drawing area") << 826 << 665 << 665.0 / 400.0;
    QTest::newRow("exactly 1.5") << 600 << 800 << 1.5;
    QTest::newRow("smaller quotient wins") << 400 << 500 << 1.0;
    QTest::newRow("wide panel") << 1826 << 1053 << 1053.0 / 400.0;
}

void TestLessonState::scaleFor()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    QCOMPARE(ScaleFor(width, height), scale); // bit for bit
}

void TestLessonState::scaledUnits_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    const double designed = ScaleFor(826, 665);
    // The product lies just above 332.5; rounded to a double first it would be
    // exactly 332.5 and go to 332.
    QTest::newRow("665/400 x 200") << designed << 200 << 333;
    QTest::newRow("665/400 x 190") << designed << 190 << 316;
    QTest::newRow("665/400 x -200") << designed << -200 << -333;
    // 1.5 goes to 2, while 4.5 and 7.5 in the next rows go to 4 and 8. Rounding halves upwards
    // would turn 4.5 into 5.
    QTest::newRow("1.5 x 1: half to even") << 1.5 << 1 << 2;
    QTest::newRow("1.5 x 3: half to even") << 1.5 << 3 << 4;
    QTest::newRow("1.5 x 5: half to even") << 1.5 << 5 << 8;
    QTest::newRow("1.5 x -1") << 1.5 << -1 << -2;
    QTest::newRow("zero") << designed << 0 << 0;
    QTest::newRow("limit") << 1.0 << 100000 << 100000;
    QTest::newRow("above limit") << 1.0 << 100001 << 100000;
    QTest::newRow("int max") << 1.0 << INT_MAX << 100000;
    QTest::newRow("negative limit") << 1.0 << -100000 << -100000;
    QTest::newRow("int min") << 1.0 << INT_MIN << -100000;
    // The input is well inside the limit but the product is 100000.5, so the limit applies to the
    // scaled value, not to n.
    QTest::newRow("just above limit after scaling") << 1.5 << 66667 << 100000;
    QTest::newRow("tiny scale") << 1e-300 << INT_MAX << 0;
    QTest::newRow("zero scale") << 0.0 << 200 << 0;
}

void TestLessonState::scaledUnits()
{
    QFETCH(double, scale);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(ScaledUnits(n, scale), expected);
}

// Where the compiler's long double is the 80-bit extended type, the integer
// emulation must agree with it everywhere, ties and near-ties included.
void TestLessonState::scaledUnitsMatchesExtendedPrecision()
{
#if LDBL_MANT_DIG != 64
    QSKIP("long double is not the 80-bit extended type here");
#else
    auto reference = [](int n, double scale) {
        // An int times a double can need more than 64 significant bits, so the product is rounded
        // once here and again to a whole number below. ScaledUnits has to reproduce both steps.
        const long double x = static_cast<long double>(n) * static_cast<long double>(scale);
        if (x < -100000.0L)
            return -100000;
        if (x > 100000.0L)
            return 100000;
        return static_cast<int>(std::nearbyintl(x)); // default mode: ties to even
    };
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> sizes(1, 8192);
    std::uniform_int_distribution<int> units(-70000, 70000);
    int checked = 0;
    for (int s = 0; s < 2000; ++s) {
        // C++ leaves open which argument is drawn first, but swapping width and height does not
        // change the scale.
        const double scale = ScaleFor(sizes(random), sizes(random));
        // 199999 exceeds the limit once the scale is above about 0.5, so the clamp is compared as
        // well as the rounding.
        for (int n : {1, 3, 5, 190, 200, -200, 199999, units(random), units(random)}) {
            QCOMPARE(ScaledUnits(n, scale), reference(n, scale));
            ++checked;
        }
    }
    // 2000 scales with 9 lengths each make 18000 comparisons; this guards against loops that are
    // cut short and pass without testing much.
    QVERIFY(checked > 10000);
#endif
}

void TestLessonState::roundHalfEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    // A result of -0.0 passes too, since it compares equal to 0.0.
    QTest::newRow("-0.2") << -0.2 << 0.0;
}

void TestLessonState::roundHalfEven()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(RoundHalfEven(x), expected);
}

QTEST_APPLESS_MAIN(TestLessonState)
#include "test_lesson_state.moc"
