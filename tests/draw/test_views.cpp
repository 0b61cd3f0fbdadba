// SPDX-License-Identifier: GPL-3.0-or-later
// The two views of the context menu in the frame composition: the curve facts
// drawn as text for each curve shown, after and apart from the scene, and the
// projector view's wide pens and large markers.
#include "draw/frame_composition.h"
#include "recording_canvas.h"

#include <QtTest>

using namespace zyk;
using zyk::test::DrawOp;
using zyk::test::RecordingCanvas;

namespace {

LessonState Lesson()
{
    LessonState s;
    s.Scale = 1.0;
    s.Pos1 = 150;
    s.Pos2 = 50;
    s.Pos3 = 0;
    s.Pos4 = 4;
    s.RollAngle = 90;
    return s;
}

RecordingCanvas Compose(const SceneSwitches &switches)
{
    RecordingCanvas canvas;
    LessonState state = Lesson();
    Darstellungx(canvas, state, FrameSize::Uniform(400, 400), switches);
    return canvas;
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void curveFacts_data();
    void curveFacts();
    void projector_data();
    void projector();
};

void TestViews::curveFacts_data()
{
    QTest::addColumn<bool>("hypo");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QStringList>("firstWords");
    QTest::newRow("Epizykloide") << false << false << QStringList{"Epizykloide:", "geschlossen"};
    QTest::newRow("Hypozykloide") << true << false << QStringList{"Hypozykloide:", "geschlossen"};
    QTest::newRow("beide Kurven") << false << true
                                  << QStringList{"Epizykloide:", "geschlossen",
                                                 "Hypozykloide:", "geschlossen"};
}

void TestViews::curveFacts()
{
    QFETCH(bool, hypo);
    QFETCH(bool, both);
    QFETCH(QStringList, firstWords);
    SceneSwitches plain{false, false, CurveModeOf(hypo, both)};
    SceneSwitches withFacts = plain;
    withFacts.CurveFacts = true;
    const RecordingCanvas without = Compose(plain);
    const RecordingCanvas with = Compose(withFacts);

    QVERIFY(without.OfKind(DrawOp::Text).empty());
    const auto texts = with.OfKind(DrawOp::Text);
    QCOMPARE(int(texts.size()), firstWords.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QVERIFY2(QString::fromStdString(texts[i].text).startsWith(firstWords[int(i)]),
                 texts[i].text.c_str());
        QVERIFY(texts[i].y1 > (i ? texts[i - 1].y1 : 0)); // one line under the other
    }
    // The scene is drawn first and unchanged; the panel and its text follow.
    QVERIFY(with.ops.size() > without.ops.size());
    for (std::size_t i = 0; i < without.ops.size(); ++i) {
        QCOMPARE(with.ops[i].kind, without.ops[i].kind);
        QCOMPARE(with.ops[i].x1, without.ops[i].x1);
        QCOMPARE(with.ops[i].y1, without.ops[i].y1);
    }
    const DrawOp &panel = with.ops[without.ops.size()];
    QCOMPARE(panel.kind, DrawOp::Rectangle);
    QCOMPARE(panel.brush, colors::White);
    QVERIFY(panel.x1 < texts.front().x1 && panel.x2 > texts.front().x1 + 7);
    QVERIFY(panel.y2 > texts.back().y1);
}

void TestViews::projector_data()
{
    QTest::addColumn<bool>("gear");
    QTest::newRow("circles") << false;
    QTest::newRow("gear wheels") << true;
}

void TestViews::projector()
{
    QFETCH(bool, gear);
    SceneSwitches plain{false, gear};
    SceneSwitches wide = plain;
    wide.Projector = true;
    const RecordingCanvas normal = Compose(plain);
    const RecordingCanvas big = Compose(wide);

    // The clear keeps the thin pen; everything of the scene gets the wide one.
    QCOMPARE(big.ops.front().kind, DrawOp::Rectangle);
    QCOMPARE(big.ops.front().penWidth, 1);
    for (std::size_t i = 1; i < big.ops.size(); ++i)
        QCOMPARE(big.ops[i].penWidth, ProjectorPenWidth);
    for (const DrawOp &op : normal.ops)
        QCOMPARE(op.penWidth, 1);

    // The same curve and the same number of operations; only the markers grow.
    QCOMPARE(big.Polylines(), normal.Polylines());
    const auto markers = [](const RecordingCanvas &c) {
        std::vector<DrawOp> out;
        for (const DrawOp &op : c.OfKind(DrawOp::Ellipse))
            if (op.brush == colors::Red || op.brush == colors::Blue)
                out.push_back(op);
        return out;
    };
    const auto small = markers(normal), large = markers(big);
    QCOMPARE(large.size(), std::size_t(3));
    QCOMPARE(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        QCOMPARE(small[i].x2 - small[i].x1, 10);
        QCOMPARE(large[i].x2 - large[i].x1, 2 * ProjectorMarkerRadius);
        // Centred on the same point.
        QCOMPARE(large[i].x1 + large[i].x2, small[i].x1 + small[i].x2);
        QCOMPARE(large[i].y1 + large[i].y2, small[i].y1 + small[i].y2);
    }
}

QTEST_APPLESS_MAIN(TestViews)
#include "test_views.moc"
