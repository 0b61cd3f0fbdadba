// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling by hand on a recording front end: keys, the mouse wheel and a drag
// of a rolling circle, their ends, the step width 0, a running animation, and
// the handle points that keep their gestures.
#include "recording_front_end.h"
#include "script/embedded_script.h"

#include <QtTest>

#include <memory>

using namespace zyk;
using namespace zyk::test;

Q_DECLARE_METATYPE(zyk::AreaKey)
Q_DECLARE_METATYPE(zyk::CurveMode)

namespace {

// A lesson in a drawing area of the designed size: 826 x 665 pixels, the
// fixed centre at (383, 316) (Base rounds 332.5000... up), R 150, r 50, so
// that the epicycloid's rolling centre stands at (583, 316) at angle 0 and
// the hypocycloid's at (483, 316).
struct Started
{
    RecordingFrontEnd front;
    Lesson lesson{front};

    Started()
    {
        lesson.FormCreate(EmbeddedScript());
        lesson.FormShow();
    }
    int Frames() const { return int(front.frames.size()); }
    void Set(double angle, int turns, int step, CurveMode curve = CurveMode::Epicycloid,
             bool fit = false, bool pure = false)
    {
        FrameSettings s = lesson.Settings();
        s.Angle = angle;
        s.Turns = turns;
        s.Curve = curve;
        s.Fit = fit;
        s.Pure = pure;
        QCOMPARE(QString::fromStdString(lesson.Apply(s)), QString());
        lesson.Rx2C(step);
    }
};

} // namespace

class TestHandRolling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { s = std::make_unique<Started>(); }
    void cleanup() { s.reset(); }

    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void drag_data();
    void drag();
    void dragStopsAtTheEnds();
    void nothingWhileRunning();
    void handlePointsKeepTheirGestures();

private:
    std::unique_ptr<Started> s;
};

void TestHandRolling::keys_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("step");
    QTest::addColumn<AreaKey>("key");
    QTest::addColumn<double>("angle");
    QTest::newRow("right: half the step width") << 10.0 << 4 << 3 << AreaKey::Right << 11.5;
    QTest::newRow("up: forward too") << 10.0 << 4 << 3 << AreaKey::Up << 11.5;
    QTest::newRow("left: back") << 10.0 << 4 << 3 << AreaKey::Left << 8.5;
    QTest::newRow("down: back too") << 10.0 << 4 << 20 << AreaKey::Down << 0.0;
    QTest::newRow("step 0 rolls half a degree") << 10.0 << 4 << 0 << AreaKey::Right << 10.5;
    QTest::newRow("page up: a whole turn") << 10.0 << 4 << 1 << AreaKey::PageUp << 370.0;
    QTest::newRow("page down: a whole turn back") << 400.0 << 4 << 1 << AreaKey::PageDown << 40.0;
    QTest::newRow("page down stops at 0") << 100.0 << 4 << 1 << AreaKey::PageDown << 0.0;
    QTest::newRow("page up stops at the end") << 1300.0 << 4 << 1 << AreaKey::PageUp << 1440.0;
    QTest::newRow("left at 0 stays") << 0.0 << 4 << 1 << AreaKey::Left << 0.0;
    QTest::newRow("right at the end stays") << 360.0 << 1 << 1 << AreaKey::Right << 360.0;
    QTest::newRow("right beyond the end stays") << 900.0 << 1 << 1 << AreaKey::Right << 900.0;
    QTest::newRow("left beyond the end rolls back") << 900.0 << 1 << 1 << AreaKey::Left << 899.5;
    QTest::newRow("home: the start") << 725.5 << 4 << 1 << AreaKey::Home << 0.0;
    QTest::newRow("end: the whole length") << 10.0 << 3 << 1 << AreaKey::End << 1080.0;
}

void TestHandRolling::keys()
{
    QFETCH(double, start);
    QFETCH(int, turns);
    QFETCH(int, step);
    QFETCH(AreaKey, key);
    QFETCH(double, angle);
    s->Set(start, turns, step);
    const int before = s->Frames();
    QVERIFY(s->lesson.PB1KD(key));
    QCOMPARE(s->lesson.State().RollAngle, angle);
    // One frame through the normal path when the angle moved, none otherwise.
    QCOMPARE(s->Frames(), before + (angle != start ? 1 : 0));
    if (angle != start)
        QCOMPARE(s->front.frames.back().RollAngle, angle);
}

void TestHandRolling::wheel_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("frames");
    // Step width 4: two degrees a notch, one frame each; 1 turn.
    QTest::newRow("one notch away") << 100.0 << 1 << 102.0 << 1;
    QTest::newRow("three notches towards") << 100.0 << -3 << 94.0 << 3;
    QTest::newRow("stops at the end, no idle frames") << 357.0 << 5 << 360.0 << 2;
    QTest::newRow("stops at 0") << 3.0 << -5 << 0.0 << 2;
    QTest::newRow("no notch") << 100.0 << 0 << 100.0 << 0;
}

void TestHandRolling::wheel()
{
    QFETCH(double, start);
    QFETCH(int, notches);
    s->Set(start, 1, 4);
    const int before = s->Frames();
    s->lesson.PB1MW(notches);
    QTEST(s->lesson.State().RollAngle, "angle");
    QTEST(s->Frames() - before, "frames");
}

void TestHandRolling::drag_data()
{
    QTest::addColumn<CurveMode>("curve");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("pure");
    QTest::addColumn<double>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<double>("angle");
    const auto epi = CurveMode::Epicycloid, hypo = CurveMode::Hypocycloid,
               both = CurveMode::BothCurves;
    // Screen y runs downwards, as the epicycloid's centre does at growing angles.
    QTest::newRow("epi: centre grabbed, pointer below")
        << epi << false << false << 0.0 << QPoint(583, 316) << QPoint(383, 516) << 90.0;
    QTest::newRow("epi: rim grabbed, half a degree")
        << epi << false << false << 0.0 << QPoint(620, 330) << QPoint(583, 318) << 0.5;
    QTest::newRow("epi: the shorter way round, on")
        << epi << false << false << 300.0 << QPoint(483, 143) << QPoint(583, 300) << 355.5;
    QTest::newRow("epi: the second turn")
        << epi << false << false << 350.0 << QPoint(580, 281) << QPoint(583, 336) << 365.5;
    QTest::newRow("hypo: runs the other way")
        << hypo << false << false << 0.0 << QPoint(483, 316) << QPoint(383, 216) << 90.0;
    QTest::newRow("both: the hypocycloid's circle")
        << both << false << false << 0.0 << QPoint(483, 316) << QPoint(383, 216) << 90.0;
    QTest::newRow("both: the epicycloid's circle")
        << both << false << false << 0.0 << QPoint(583, 316) << QPoint(383, 516) << 90.0;
    // "Einpassen": centre (413, 332.5), factor 328.5 / 256.
    QTest::newRow("fit: scaled about the middle")
        << epi << true << false << 0.0 << QPoint(670, 333) << QPoint(413, 600) << 90.0;
    QTest::newRow("beside the circle: nothing held")
        << epi << false << false << 0.0 << QPoint(640, 316) << QPoint(383, 516) << 0.0;
    QTest::newRow("fit: where the plain circle was")
        << epi << true << false << 0.0 << QPoint(583, 316) << QPoint(383, 516) << 0.0;
    QTest::newRow("pure curve: no circle to hold")
        << epi << false << true << 0.0 << QPoint(583, 316) << QPoint(383, 516) << 0.0;
}

void TestHandRolling::drag()
{
    QFETCH(CurveMode, curve);
    QFETCH(bool, fit);
    QFETCH(bool, pure);
    QFETCH(double, start);
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    QFETCH(double, angle);
    s->Set(start, 4, 1, curve, fit, pure);
    const int before = s->Frames();
    s->lesson.PB1MD(MouseButton::Left, press.x(), press.y());
    QCOMPARE(s->Frames(), before + 1); // a press off the handle points draws, as always
    s->lesson.PB1MM(move.x(), move.y());
    QCOMPARE(s->lesson.State().RollAngle, angle);
    QCOMPARE(s->Frames(), before + 1 + (angle != start ? 1 : 0));
    s->lesson.PB1MU();
    QVERIFY(!s->lesson.RollingCircleHeld());
    // After the release a move only sets the pointer again.
    s->lesson.PB1MM(press.x(), press.y());
    QCOMPARE(s->lesson.State().RollAngle, angle);
}

void TestHandRolling::dragStopsAtTheEnds()
{
    // One turn; dragging back past the start stays at 0 and comes forward
    // again from there; forward round past the end stays at 360.
    s->Set(0.0, 1, 1);
    s->lesson.PB1MD(MouseButton::Left, 583, 316);
    const QList<QPoint> path{{583, 116}, {383, 116}, {583, 316}, {383, 516}, {183, 316},
                             {383, 116}, {583, 316}, {383, 516}, {583, 316}};
    const QList<double> angles{0.0, 0.0, 0.0, 90.0, 180.0, 270.0, 360.0, 360.0, 360.0};
    for (qsizetype i = 0; i < path.size(); ++i) {
        s->lesson.PB1MM(path[i].x(), path[i].y());
        QCOMPARE(s->lesson.State().RollAngle, angles[i]);
    }
    // On the fixed centre the pointer gives no direction.
    s->lesson.PB1MM(383, 316);
    QCOMPARE(s->lesson.State().RollAngle, 360.0);
    s->lesson.PB1MU();
}

void TestHandRolling::nothingWhileRunning()
{
    // The epicycloid's centre stands at (348, 513) at 100 degrees.
    s->Set(100.0, 4, 2);
    s->lesson.PB1MD(MouseButton::Left, 348, 513); // hold the circle, then start
    QCOMPARE(s->lesson.RollingCircleHeld(), CurveMode::Epicycloid);
    s->lesson.S2C();
    const int before = s->Frames();
    QVERIFY(!s->lesson.PB1KD(AreaKey::Right));
    s->lesson.PB1MW(3);
    s->lesson.PB1MM(383, 516);
    QCOMPARE(s->lesson.State().RollAngle, 100.0);
    QCOMPARE(s->Frames(), before);
    // A press while it runs takes no circle; stopped again, the keys work.
    s->lesson.PB1MU();
    s->lesson.PB1MD(MouseButton::Left, 348, 513);
    QVERIFY(!s->lesson.RollingCircleHeld());
    s->lesson.PB1MU();
    s->lesson.S2C();
    QVERIFY(s->lesson.PB1KD(AreaKey::Right));
    QCOMPARE(s->lesson.State().RollAngle, 101.0);
}

void TestHandRolling::handlePointsKeepTheirGestures()
{
    // Handle point 0 lies at (383, 333), inside the hypocycloid's circle of
    // radius 100 at angle 270 (centre (383, 366)): the press picks the point
    // and drags it, and rolls nothing.
    FrameSettings settings = s->lesson.Settings();
    settings.Outer = 100;
    settings.Angle = 270.0;
    settings.Curve = CurveMode::Hypocycloid;
    QCOMPARE(QString::fromStdString(s->lesson.Apply(settings)), QString());
    const int before = s->Frames();
    s->lesson.PB1MD(MouseButton::Left, 383, 333);
    QVERIFY(s->lesson.State().Dragging);
    QVERIFY(!s->lesson.RollingCircleHeld());
    QCOMPARE(s->Frames(), before);
    s->lesson.PB1MM(300, 400);
    QCOMPARE(s->lesson.State().Handles[0], (HandlePoint{250, 400}));
    QCOMPARE(s->lesson.State().RollAngle, 270.0);
    s->lesson.PB1MU();
    // A left press beside the point holds the circle; a right one holds nothing.
    s->lesson.PB1MD(MouseButton::Left, 383, 366);
    QCOMPARE(s->lesson.RollingCircleHeld(), CurveMode::Hypocycloid);
    s->lesson.PB1MU();
    s->lesson.PB1MD(MouseButton::Right, 383, 366);
    QVERIFY(!s->lesson.RollingCircleHeld());
}

QTEST_APPLESS_MAIN(TestHandRolling)
#include "test_hand_rolling.moc"
