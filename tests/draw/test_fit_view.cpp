// SPDX-License-Identifier: GPL-3.0-or-later
// Fit view: every shape of the scene lands inside the drawing area and fills
// it, for small and large radii, each curve mode, circles and wheels. (Off,
// the frame is the plain one: the scene and pixel tests cover that.)
#include "draw/fit_view.h"
#include "draw/frame_composition.h"
#include "recording_canvas.h"

#include <QtTest>

#include <algorithm>
#include <climits>

using namespace zyk;
using zyk::test::DrawOp;
using zyk::test::RecordingCanvas;

namespace {

struct Extent
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

// Everything drawn after the white clear; boxes by their far corners.
Extent ExtentOf(const RecordingCanvas &c)
{
    Extent e;
    for (std::size_t i = 1; i < c.ops.size(); ++i) {
        const DrawOp &op = c.ops[i];
        switch (op.kind) {
        case DrawOp::Rectangle:
        case DrawOp::Ellipse:
            e.Add(op.x1, op.y1);
            e.Add(op.x2 - 1, op.y2 - 1);
            break;
        case DrawOp::Polygon:
            for (const Point &p : op.vertices)
                e.Add(p.x, p.y);
            break;
        case DrawOp::MoveTo:
        case DrawOp::LineTo:
            e.Add(op.x1, op.y1);
            break;
        case DrawOp::Text: // the scene draws none; the curve facts are not fitted
            break;
        }
    }
    return e;
}

} // namespace

class TestFitView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sceneFitsAndFills_data();
    void sceneFitsAndFills();
};

void TestFitView::sceneFitsAndFills_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("curve"); // 0 epi, 1 hypo, 2 both
    QTest::addColumn<bool>("gear");
    QTest::addColumn<bool>("pure");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("fills"); // false where enlarging stops at its limit

    QTest::newRow("largest epicycloid")
        << 300 << 200 << 100 << 0 << false << false << 826 << 665 << true;
    QTest::newRow("largest, both curves, wheels")
        << 300 << 200 << 100 << 2 << true << false << 826 << 665 << true;
    QTest::newRow("hypocycloid r > R")
        << 40 << 200 << -100 << 1 << false << false << 826 << 665 << true;
    QTest::newRow("pure curve, wide area")
        << 300 << 150 << 50 << 0 << false << true << 1600 << 500 << true;
    QTest::newRow("default, small area")
        << 150 << 50 << 0 << 0 << false << false << 465 << 451 << true;
    QTest::newRow("hypocycloid wheels")
        << 280 << 60 << 0 << 1 << true << false << 826 << 665 << true;
    QTest::newRow("tiny radii stop at twice")
        << 20 << 2 << 0 << 0 << false << false << 826 << 665 << false;
}

void TestFitView::sceneFitsAndFills()
{
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, e);
    QFETCH(int, curve);
    QFETCH(bool, gear);
    QFETCH(bool, pure);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, fills);

    LessonState state;
    state.Pos1 = R;
    state.Pos2 = r;
    state.Pos3 = e;
    state.Scale = ScaleFor(width, height);
    SceneSwitches sw;
    sw.Curve = CurveModeOf(curve == 1, curve == 2);
    sw.GearForm = gear;
    sw.PureCurve = pure;
    sw.FitView = true;
    // Every angle of one turn of the centre, so the whole curve is drawn and the
    // rolling circle passes every side.
    Extent all;
    for (double angle : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0, 360.0 * 16}) {
        state.RollAngle = angle;
        RecordingCanvas canvas;
        Darstellungx(canvas, state, FrameSize::Uniform(width, height), sw);
        const Extent one = ExtentOf(canvas);
        QVERIFY2(one.left >= 0 && one.top >= 0 && one.right < width && one.bottom < height,
                 qPrintable(QStringLiteral("angle %1: drawn from (%2, %3) to (%4, %5)")
                                .arg(angle)
                                .arg(one.left)
                                .arg(one.top)
                                .arg(one.right)
                                .arg(one.bottom)));
        all.Add(one.left, one.top);
        all.Add(one.right, one.bottom);
    }
    // The fixed centre sits in the middle, so the picture spans most of the
    // smaller side.
    const int span = std::max(all.right - all.left, all.bottom - all.top);
    if (fills)
        QVERIFY2(span >= std::min(width, height) * 85 / 100, qPrintable(QString::number(span)));
    else
        QCOMPARE(FitFactor(SceneReach(state, sw), width, height), MaxFitFactor);
}

QTEST_APPLESS_MAIN(TestFitView)
#include "test_fit_view.moc"
