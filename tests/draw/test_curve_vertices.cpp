// SPDX-License-Identifier: GPL-3.0-or-later
// The kept curve vertices against the scene's own arithmetic: every vertex, over
// many turns, for named settings and a fixed sample of random ones, read in
// steps as the animation reads them and after the offset changes back and
// forth. Later turns are mostly copied from the first, so a vertex that rounds
// differently in a later turn is exactly the fault this looks for.
#include "draw/curve_vertices.h"
#include "draw/rolling_circle_scene.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <random>

using namespace zyk;

namespace {

struct Setting
{
    int base = 400, centerY = 330;
    int r = 103; // rolling radius, scaled
    int d = 0;   // offset, scaled
    double distance = 723.0;
    double ySign = 1.0;
};

SceneLayout LayoutOf(const Setting &s)
{
    SceneLayout g;
    g.base = s.base;
    g.centerY = s.centerY;
    g.r = s.r;
    g.d = s.d;
    return g;
}

CurvePlacement CurveOf(const Setting &s)
{
    CurvePlacement c;
    c.distance = s.distance;
    c.ySign = s.ySign;
    return c;
}

// Vertex i as the scene's polyline computes it.
Point SceneVertex(const Setting &s, int i)
{
    if (i == 0)
        return CurveStart(LayoutOf(s), CurveOf(s));
    constexpr double rad = std::numbers::pi / 180.0;
    const double k = CurveRatio(LayoutOf(s), CurveOf(s));
    return CurvePoint(LayoutOf(s), CurveOf(s), std::cos(i * rad), std::sin(i * rad),
                      std::cos(k * i * rad), std::sin(k * i * rad));
}

// Reads the vertices up to n in steps of the given sizes (cycled) and returns
// the first vertex that differs from the scene's, or -1.
int FirstMismatch(CurveVertices &vertices, WholeDegreeTrig &trig, const Setting &s, int n,
                  std::initializer_list<int> steps)
{
    vertices.Use(LayoutOf(s), CurveOf(s));
    std::span<const Point> points;
    int upTo = 0;
    auto step = steps.begin();
    while (upTo < n) {
        upTo = std::min(n, upTo + *step);
        if (++step == steps.end())
            step = steps.begin();
        points = vertices.UpTo(upTo, trig);
        if (int(points.size()) != upTo + 1)
            return upTo;
    }
    for (int i = 0; i <= n; ++i) {
        if (!(points[std::size_t(i)] == SceneVertex(s, i)))
            return i;
    }
    return -1;
}

} // namespace

class TestCurveVertices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsScene_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("ySign");
        QTest::addColumn<int>("n");
        // Scaled as at 826 x 665 (scale 1.6625): R 300, r 50 and R 150, r 50.
        QTest::newRow("heaviest epicycloid") << 83 << 0 << 582.0 << 1.0 << 5760;
        QTest::newRow("heaviest hypocycloid, offset") << 83 << 2 << 416.0 << -1.0 << 5760;
        QTest::newRow("cardioid-like, offset out") << 83 << -166 << 166.0 << 1.0 << 5760;
        // Whole ratio 7, and cos 420 degrees = 1/2 puts x on a half pixel: later
        // turns compute such vertices afresh, past the table of the first turn.
        QTest::newRow("whole ratio, vertices on half pixels") << 50 << 51 << 350.0 << 1.0 << 5760;
        QTest::newRow("D = 0") << 83 << 40 << 0.0 << -1.0 << 5760;
        QTest::newRow("D < 0") << 200 << 100 << -120.0 << -1.0 << 5760;
        QTest::newRow("closes after 4 turns") << 40 << 7 << 190.0 << 1.0 << 5760;
        QTest::newRow("closes after 999 turns") << 999 << 3 << 1000.0 << 1.0 << 5760;
        QTest::newRow("never closes in range") << 1999 << 3 << 2000.0 << 1.0 << 5760;
        QTest::newRow("r = 1, large ratio") << 1 << 1 << 620.0 << 1.0 << 36000;
        QTest::newRow("8192 pixels wide") << 1024 << 2048 << 6144.0 << 1.0 << 36000;
        QTest::newRow("100 turns") << 83 << 17 << 582.0 << -1.0 << 36000;
    }
    void sameAsScene()
    {
        QFETCH(int, r);
        QFETCH(int, d);
        QFETCH(double, distance);
        QFETCH(double, ySign);
        QFETCH(int, n);
        const Setting s{400, 330, r, d, distance, ySign};
        CurveVertices vertices;
        WholeDegreeTrig trig;
        QCOMPARE(FirstMismatch(vertices, trig, s, n, {n}), -1);
        CurveVertices stepped;
        QCOMPARE(FirstMismatch(stepped, trig, s, n, {1, 3, 359, 2, 720, 1}), -1);
        // The offset changes and changes back: the kept values are reused.
        Setting other = s;
        other.d = d + 1;
        QCOMPARE(FirstMismatch(stepped, trig, other, n, {n}), -1);
        QCOMPARE(FirstMismatch(stepped, trig, s, n, {n / 3 + 1}), -1);
        // A radius goes back and forth: the vertices read partly before are
        // taken again and read on, and a third setting starts afresh.
        Setting wider = s;
        wider.r = r + 1;
        CurveVertices toggled;
        QCOMPARE(FirstMismatch(toggled, trig, s, n / 2, {n / 2}), -1);
        QCOMPARE(FirstMismatch(toggled, trig, wider, n / 3, {n / 3}), -1);
        QCOMPARE(FirstMismatch(toggled, trig, s, n, {97, 1}), -1);
        QCOMPARE(FirstMismatch(toggled, trig, wider, n, {n}), -1);
        QCOMPARE(FirstMismatch(toggled, trig, other, n, {n}), -1);
        QCOMPARE(FirstMismatch(toggled, trig, wider, n, {n}), -1);
    }

    // A drag of the fixed radius: the ratio changes with every value, the
    // offset now and then, and values come back; one set of kept vertices
    // serves the whole drag, as in the window.
    void sameAsSceneInADrag_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("ySign");
        QTest::addColumn<QList<int>>("distances");

        QTest::newRow("epicycloid, outer 200, down and back")
            << 200 << 200 << 1.0 << QList<int>{500, 499, 497, 496, 493, 497, 499, 500};
        QTest::newRow("hypocycloid, outer 200, closing values between")
            << 200 << 200 << -1.0 << QList<int>{100, 99, 97, 96, 95, 80, 100};
        QTest::newRow("epicycloid, outer 50, offset out")
            << 50 << 90 << 1.0 << QList<int>{350, 349, 347, 350, 346};
    }
    void sameAsSceneInADrag()
    {
        QFETCH(int, r);
        QFETCH(int, d);
        QFETCH(double, ySign);
        QFETCH(QList<int>, distances);
        CurveVertices vertices;
        WholeDegreeTrig trig;
        for (const int distance : distances) {
            const Setting s{400, 330, r, d, double(distance), ySign};
            QCOMPARE(FirstMismatch(vertices, trig, s, 5760, {5760}), -1);
            // The offset's next value keeps the ratio and its sines.
            Setting offset = s;
            offset.d = d + 1;
            QCOMPARE(FirstMismatch(vertices, trig, offset, 5760, {100, 1}), -1);
        }
    }

    // A fixed sample of random settings in and beyond the lesson's range
    // (scales up to 8192 pixels wide).
    void sameAsSceneOnRandomSettings()
    {
        std::mt19937 random(20261216);
        auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        CurveVertices vertices;
        WholeDegreeTrig trig;
        for (int round = 0; round < 300; ++round) {
            const double scale = between(5, 2048) / 100.0;
            const int R = between(20, 300), r = between(2, 200), e = between(-100, 100);
            auto scaled = [&](int v) { return int(std::lround(v * scale)); };
            const bool hypo = between(0, 1) == 1;
            Setting s;
            s.base = between(0, 8192);
            s.centerY = between(0, 8192);
            s.r = scaled(r);
            s.d = scaled(r + e);
            s.distance = double(hypo ? scaled(R) - scaled(r) : scaled(R) + scaled(r));
            s.ySign = hypo ? -1.0 : 1.0;
            const int n = between(1, 16) * 360 + between(0, 359);
            const int mismatch = FirstMismatch(vertices, trig, s, n, {between(1, 400), 1});
            if (mismatch >= 0) {
                QFAIL(qPrintable(
                    QStringLiteral("vertex %1 differs for R %2, r %3, e %4, scale %5, %6")
                        .arg(mismatch)
                        .arg(R)
                        .arg(r)
                        .arg(e)
                        .arg(scale)
                        .arg(hypo ? "hypo" : "epi")));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestCurveVertices)
#include "test_curve_vertices.moc"
