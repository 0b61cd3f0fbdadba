// SPDX-License-Identifier: GPL-3.0-or-later
// The curve facts (ratio, closing turns, cusps or loops, enough turns) as a
// table, their German wording, and the curve examples against their names.
#include "core/curve_examples.h"
#include "core/curve_facts.h"

#include <QtTest>

using namespace zyk;

// Runs curve settings through FactsOf and compares the reduced ratio, closing turns, shape, count
// and turn check with a table worked out by hand. The wording test checks the German lines and the
// closing turns when both curves are drawn. The examples test looks each built-in example up by
// its row name and feeds its radii and offset to FactsOf, so the names and the numbers behind them
// cannot drift apart. Each _data slot fills the table that the slot of the same name reads, row by
// row.
Q_DECLARE_METATYPE(zyk::CurveMode)
Q_DECLARE_METATYPE(zyk::CurveShape)

class TestCurveFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void facts_data();
    void facts();
    void wording();
    void examples_data();
    void examples();
};

void TestCurveFacts::facts_data()
{
    // QFETCH and QTEST find these columns by name and type, so renaming a column here or changing
    // its type breaks facts() at run time, not at compile time.
    QTest::addColumn<CurveMode>("curve");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    // The offset e is added to r to give the distance d of the drawing point from the rolling
    // centre: r = 50 and e = 20 put it at 70, outside the rim.
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("closing");
    QTest::addColumn<CurveShape>("shape");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("suffice");
    const auto epi = CurveMode::Epicycloid;
    const auto hypo = CurveMode::Hypocycloid;
    using S = CurveShape;
    QTest::newRow("cardioid: 1 cusp")
        << epi << 90 << 90 << 0 << 4 << 1 << 1 << 1 << S::Cusps << 1 << true;
    QTest::newRow("nephroid: 2 cusps")
        << epi << 120 << 60 << 0 << 4 << 2 << 1 << 1 << S::Cusps << 2 << true;
    QTest::newRow("deltoid: 3 cusps")
        << hypo << 180 << 60 << 0 << 4 << 3 << 1 << 1 << S::Cusps << 3 << true;
    QTest::newRow("astroid: 4 cusps")
        << hypo << 200 << 50 << 0 << 4 << 4 << 1 << 1 << S::Cusps << 4 << true;
    // The number of turns drawn equals the closing turns here, so this row fixes the boundary:
    // exactly enough counts as enough.
    QTest::newRow("150 : 50 closes after 1 turn")
        << epi << 150 << 50 << 0 << 1 << 3 << 1 << 1 << S::Cusps << 3 << true;
    // 150 : 40 shortens by 10 to 15 : 4. The outer part, 4, is the number of turns to closing, the
    // inner part, 15, the number of cusps.
    QTest::newRow("150 : 40 closes after 4 turns")
        << epi << 150 << 40 << 0 << 4 << 15 << 4 << 4 << S::Cusps << 15 << true;
    QTest::newRow("150 : 40, 3 turns are too few")
        << hypo << 150 << 40 << 0 << 3 << 15 << 4 << 4 << S::Cusps << 15 << false;
    QTest::newRow("point outside the rim: loops")
        << epi << 150 << 50 << 20 << 4 << 3 << 1 << 1 << S::Loops << 3 << true;
    QTest::newRow("point inside the rim: neither")
        << hypo << 150 << 50 << -20 << 4 << 3 << 1 << 1 << S::Smooth << 0 << true;
    // d = 50 - 100 = -50 lies on the rim again, so the shape depends on the size of d compared
    // with r, not on its sign.
    QTest::newRow("on the rim's far side (d = -r): cusps")
        << epi << 150 << 50 << -100 << 4 << 3 << 1 << 1 << S::Cusps << 3 << true;
    QTest::newRow("beyond the far side: loops")
        << epi << 150 << 40 << -100 << 4 << 15 << 4 << 4 << S::Loops << 15 << true;
    // With d = 40 - 40 = 0 the drawing point is the rolling centre. The ratio stays 15 : 4, yet
    // one turn closes the circle, so ClosingTurns cannot simply be copied from RatioOuter.
    QTest::newRow("d = 0: circle after 1 turn")
        << epi << 150 << 40 << -40 << 1 << 15 << 4 << 1 << S::Circle << 0 << true;
    // D, the distance between the centres, is R - r = 0 for the hypocycloid. The next row takes
    // the same radii on the epicycloid, where D is R + r = 300.
    QTest::newRow("D = 0: a point")
        << hypo << 150 << 150 << 0 << 1 << 1 << 1 << 1 << S::Point << 0 << true;
    QTest::newRow("D = 0 on the epicycloid: cardioid")
        << epi << 150 << 150 << 0 << 1 << 1 << 1 << 1 << S::Cusps << 1 << true;
    QTest::newRow("R = 2r: a diameter")
        << hypo << 200 << 100 << 0 << 1 << 2 << 1 << 1 << S::Line << 0 << true;
    // D = 200 - 100 = 100 and d = 100 - 50 = 50 give half axes of 150 and 50. Without the offset d
    // equals D, the shorter one becomes 0 and the ellipse collapses to the diameter of the row
    // before.
    QTest::newRow("R = 2r with offset: ellipse")
        << hypo << 200 << 100 << -50 << 1 << 2 << 1 << 1 << S::Ellipse << 0 << true;
    QTest::newRow("R = 2r on the epicycloid: nephroid")
        << epi << 200 << 100 << 0 << 1 << 2 << 1 << 1 << S::Cusps << 2 << true;
    // 100 : 150 shortens to 2 : 3. A rolling circle larger than the fixed one still yields a
    // positive count and needs three turns.
    QTest::newRow("r > R hypocycloid: 2 cusps in 3 turns")
        << hypo << 100 << 150 << 0 << 3 << 2 << 3 << 3 << S::Cusps << 2 << true;
}

void TestCurveFacts::facts()
{
    QFETCH(CurveMode, curve);
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, e);
    QFETCH(int, turns);
    const CurveFacts f = FactsOf(curve, R, r, e, turns);
    QTEST(f.RatioInner, "inner");
    QTEST(f.RatioOuter, "outer");
    QTEST(f.ClosingTurns, "closing");
    QTEST(f.Shape, "shape");
    QTEST(f.Count, "count");
    QTEST(f.TurnsSuffice, "suffice");
}

void TestCurveFacts::wording()
{
    using V = std::vector<std::string>;
    QCOMPARE(DescribeCurves(CurveMode::Epicycloid, 150, 50, 0, 4),
             (V{"Epizykloide: 150 : 50 = 3 : 1, 3 Spitzen",
                "geschlossen nach 1 Umlauf, Kurvenlänge 4 reicht"}));
    // An offset of 10 on r = 40 gives d = 50, hence loops. Four turns are needed and two drawn,
    // which covers both the plural "Umläufen" and "reicht nicht".
    QCOMPARE(DescribeCurves(CurveMode::Hypocycloid, 150, 40, 10, 2),
             (V{"Hypozykloide: 150 : 40 = 15 : 4, 15 Schleifen",
                "geschlossen nach 4 Umläufen, Kurvenlänge 2 reicht nicht"}));
    // Only the first line matters here: a count of 1 must take the singular "Spitze".
    QCOMPARE(DescribeCurves(CurveMode::Epicycloid, 90, 90, 0, 1).front(),
             std::string("Epizykloide: 90 : 90 = 1 : 1, 1 Spitze"));
    // Both curves: the epicycloid's lines, then the hypocycloid's; the curves
    // close together only after the later of the two.
    QCOMPARE(DescribeCurves(CurveMode::BothCurves, 100, 100, 0, 1),
             (V{"Epizykloide: 100 : 100 = 1 : 1, 1 Spitze",
                "geschlossen nach 1 Umlauf, Kurvenlänge 1 reicht",
                "Hypozykloide: 100 : 100 = 1 : 1, nur ein Punkt",
                "geschlossen nach 1 Umlauf, Kurvenlänge 1 reicht"}));
    QCOMPARE(ClosingTurnsOf(CurveMode::BothCurves, 100, 50, -50), 1); // circles
    QCOMPARE(ClosingTurnsOf(CurveMode::BothCurves, 150, 40, 0), 4);
    QCOMPARE(ClosingTurnsOf(CurveMode::Hypocycloid, 150, 150, 0), 1); // a point
}

void TestCurveFacts::examples_data()
{
    QTest::addColumn<CurveMode>("curve");
    QTest::addColumn<int>("inner"); // the reduced ratio R : r
    QTest::addColumn<int>("outer");
    QTest::addColumn<CurveShape>("shape");
    QTest::addColumn<int>("count");
    const auto epi = CurveMode::Epicycloid;
    const auto hypo = CurveMode::Hypocycloid;
    // The row name doubles as the key examples() searches for, so it must match the example's Name
    // letter for letter.
    QTest::newRow("Kardioide") << epi << 1 << 1 << CurveShape::Cusps << 1;
    QTest::newRow("Nephroide") << epi << 2 << 1 << CurveShape::Cusps << 2;
    QTest::newRow("Deltoide") << hypo << 3 << 1 << CurveShape::Cusps << 3;
    QTest::newRow("Astroide") << hypo << 4 << 1 << CurveShape::Cusps << 4;
    // Line and ellipse share the ratio 2 : 1, so only the example's offset tells them apart.
    QTest::newRow("Gerade") << hypo << 2 << 1 << CurveShape::Line << 0;
    QTest::newRow("Ellipse") << hypo << 2 << 1 << CurveShape::Ellipse << 0;
    QTest::newRow("Rosette (8 : 3)") << hypo << 8 << 3 << CurveShape::Loops << 8;
}

void TestCurveFacts::examples()
{
    const std::string name = QTest::currentDataTag();
    const auto all = CurveExamples();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CurveExample &e) { return e.Name == name; });
    // Has to come before the first use of it: on failure QVERIFY2 leaves the function, and the end
    // iterator is not dereferenced.
    QVERIFY2(it != all.end(), "no example of that name");
    // The table has seven rows with different names, so an example added without a row of its own
    // fails here.
    QCOMPARE(all.size(), std::size_t(7));
    // Within the ranges of the sliders, and closed within the 16 turns of
    // "Kurvenlänge".
    QVERIFY(it->Inner >= 20 && it->Inner <= 300);
    QVERIFY(it->Outer >= 2 && it->Outer <= 200);
    QVERIFY(it->Offset >= -100 && it->Offset <= 100);
    QTEST(it->Curve, "curve");
    const CurveFacts f = FactsOf(it->Curve, it->Inner, it->Outer, it->Offset, 16);
    QTEST(f.RatioInner, "inner");
    QTEST(f.RatioOuter, "outer");
    QTEST(f.Shape, "shape");
    QTEST(f.Count, "count");
    QVERIFY(f.TurnsSuffice);
}

QTEST_APPLESS_MAIN(TestCurveFacts)
#include "test_curve_facts.moc"
