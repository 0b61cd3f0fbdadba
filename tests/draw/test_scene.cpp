// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling-circle scene, the gear outline and the frame around them, checked
// vertex by vertex on a recording canvas.
#include "draw/canvas_recording.h"
#include "draw/frame_composition.h"
#include "draw/gear_outline.h"
#include "draw/rolling_circle_scene.h"
#include "recording_canvas.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace zyk;
using zyk::test::DrawOp;
using zyk::test::RecordingCanvas;

Q_DECLARE_METATYPE(std::vector<zyk::Point>)

namespace {

enum class Mode
{
    Epi,
    Hypo,
    Both
};

struct Scene
{
    int R = 150, r = 50, e = 0;
    double angle = 0.0;
    Mode mode = Mode::Epi;
    bool pure = false, gear = false;
    int width = 400, height = 400;
    bool dotGrid = false, paperGrid = false;
};

RecordingCanvas Draw(const Scene &s, LessonState *out = nullptr)
{
    LessonState state;
    state.Pos1 = s.R;
    state.Pos2 = s.r;
    state.Pos3 = s.e;
    state.RollAngle = s.angle;
    state.Scale = ScaleFor(s.width, s.height);
    state.DotGrid = s.dotGrid;
    state.PaperGrid = s.paperGrid;
    SceneSwitches sw;
    sw.PureCurve = s.pure;
    sw.GearForm = s.gear;
    sw.Curve = CurveModeOf(s.mode == Mode::Hypo, s.mode == Mode::Both);
    RecordingCanvas canvas;
    Darstellungx(canvas, state, FrameSize::Uniform(s.width, s.height), sw);
    if (out)
        *out = state;
    return canvas;
}

std::vector<int> Box(const DrawOp &op)
{
    return {op.x1, op.y1, op.x2, op.y2};
}

// The curves are the polylines with more than two points or the single move-to
// of an empty curve; arms are two-point polylines drawn after them.
std::vector<std::vector<Point>> Curves(const RecordingCanvas &c, int count)
{
    auto lines = c.Polylines();
    lines.resize(std::size_t(count));
    return lines;
}

// A gear outline's vertices computed one by one: four sines and cosines a
// tooth, each vertex rounded on its own.
std::vector<Point> GearVerticesOneByOne(int teeth, double x, double y, double tip, double start)
{
    std::vector<Point> out;
    const double halfPitch = std::numbers::pi / teeth, flank = 2.0 / tip, root = tip - 10.0;
    auto vertex = [&](double angle, double radius) {
        out.push_back(Point{RoundToPixel(std::cos(angle) * radius + x),
                            RoundToPixel(y - std::sin(angle) * radius)});
    };
    for (int k = 0; k < teeth; ++k) {
        const double a1 = start + 2.0 * k * halfPitch;
        const double a2 = start + (2.0 * k + 1.0) * halfPitch;
        vertex(a1 - flank, tip);
        vertex(a1 + flank, root);
        vertex(a2 - flank, root);
        vertex(a2 + flank, tip);
    }
    return out;
}

} // namespace

class TestScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameStartsWhiteWithBlackPen();
    void shiftX_data();
    void shiftX();
    void epicycloidWorkedExample();
    void hypocycloidWorkedExample();
    void curveSteps_data();
    void curveSteps();
    void degenerateCurves();
    void pureCurveDrawsOnlyBlackCurves();
    void bothCurvesOrder();
    void teethCount_data();
    void teethCount();
    void gearVertices_data();
    void gearVertices();
    void gearVerticesAsComputed_data();
    void gearVerticesAsComputed();
    void gearScene();
    void grids();
    void recordingReplaysEveryCall();
    void rollingRadiusZeroStaysDrawable();
    void extremeRadiiStayBounded_data();
    void extremeRadiiStayBounded();
};

void TestScene::frameStartsWhiteWithBlackPen()
{
    const RecordingCanvas c = Draw(Scene{.width = 826, .height = 665});
    const DrawOp &clear = c.ops.front();
    QCOMPARE(clear.kind, DrawOp::Rectangle);
    QCOMPARE(Box(clear), (std::vector<int>{-1, -1, 827, 666}));
    QCOMPARE(clear.brush, colors::White);
    QCOMPARE(clear.pen, colors::Black);
    QCOMPARE(c.font.Name, std::string("Verdana"));
    QCOMPARE(c.font.PointSize, 10);
}

void TestScene::shiftX_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("shiftX");
    QTest::addColumn<int>("centerX");
    QTest::newRow("designed area") << 826 << 665 << 50 << 383;
    QTest::newRow("100 wider, same scale") << 926 << 665 << 100 << 433;
    QTest::newRow("800 x 600") << 800 << 600 << 100 << 400;
    QTest::newRow("500 x 600") << 500 << 600 << 0 << 250;
    QTest::newRow("square") << 400 << 400 << 0 << 200;
}

void TestScene::shiftX()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, shiftX);
    QFETCH(int, centerX);
    LessonState state;
    const RecordingCanvas c = Draw(Scene{.width = width, .height = height}, &state);
    QCOMPARE(state.ShiftX, shiftX);
    // The fixed circle is the first ellipse, centred on CenterX.
    const DrawOp fixed = c.OfKind(DrawOp::Ellipse).front();
    QCOMPARE((fixed.x1 + fixed.x2) / 2, centerX);
}

void TestScene::epicycloidWorkedExample()
{
    const RecordingCanvas c = Draw(Scene{.angle = 90});
    const auto ellipses = c.OfKind(DrawOp::Ellipse);
    QCOMPARE(ellipses.size(), std::size_t(5));
    QCOMPARE(Box(ellipses[0]), (std::vector<int>{50, 40, 350, 340})); // fixed circle
    QCOMPARE(ellipses[0].brush, colors::LightGrey);
    QCOMPARE(ellipses[0].pen, colors::Blue);
    QCOMPARE(Box(ellipses[1]), (std::vector<int>{150, 340, 250, 440})); // rolling circle
    QCOMPARE(ellipses[1].brush, colors::LightYellow);
    QCOMPARE(ellipses[1].pen, colors::Red);
    QCOMPARE(Box(ellipses[2]), (std::vector<int>{195, 385, 205, 395})); // rolling centre
    QCOMPARE(ellipses[2].brush, colors::Red);
    QCOMPARE(Box(ellipses[3]), (std::vector<int>{195, 185, 205, 195})); // fixed centre
    QCOMPARE(ellipses[3].brush, colors::Red);
    QCOMPARE(Box(ellipses[4]), (std::vector<int>{145, 385, 155, 395})); // tracing point
    QCOMPARE(ellipses[4].brush, colors::Blue);

    const auto lines = c.Polylines();
    QCOMPARE(lines.size(), std::size_t(2));
    const auto &curve = lines[0];
    QCOMPARE(curve.size(), std::size_t(91));
    QCOMPARE(curve.front(), (Point{350, 190}));
    QCOMPARE(curve[45], (Point{391, 331}));
    QCOMPARE(curve.back(), (Point{150, 390}));
    QCOMPARE(lines[1], (std::vector<Point>{{200, 390}, {150, 390}})); // the arm
    for (const DrawOp &op : c.OfKind(DrawOp::LineTo))
        QCOMPARE(op.pen, colors::Red);
}

void TestScene::hypocycloidWorkedExample()
{
    const RecordingCanvas c = Draw(Scene{.angle = 90, .mode = Mode::Hypo});
    const auto lines = c.Polylines();
    QCOMPARE(lines[0].front(), (Point{250, 190}));
    QCOMPARE(lines[0][45], (Point{271, 69}));
    QCOMPARE(lines[0].back(), (Point{250, 90}));
    QCOMPARE(lines[1], (std::vector<Point>{{200, 90}, {250, 90}})); // arm to the tracing point
    const auto ellipses = c.OfKind(DrawOp::Ellipse);
    QCOMPARE(Box(ellipses[1]), (std::vector<int>{150, 40, 250, 140}));
}

void TestScene::curveSteps_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("points");
    QTest::newRow("0: start point only") << 0.0 << 1;
    QTest::newRow("0.5 rounds to 0") << 0.5 << 1;
    QTest::newRow("1.5 rounds to 2") << 1.5 << 3;
    QTest::newRow("2.5 rounds to 2") << 2.5 << 3;
    QTest::newRow("16 turns") << 5760.0 << 5761;
}

void TestScene::curveSteps()
{
    QFETCH(double, angle);
    QFETCH(int, points);
    const RecordingCanvas c = Draw(Scene{.angle = angle, .pure = true});
    QCOMPARE(Curves(c, 1)[0].size(), std::size_t(points));
}

void TestScene::degenerateCurves()
{
    // r = R: the hypocycloid's centre sits on the fixed centre and the curve
    // collapses onto (Base - d, CenterY).
    RecordingCanvas c =
        Draw(Scene{.R = 50, .r = 50, .angle = 200, .mode = Mode::Hypo, .pure = true});
    const auto collapsed = Curves(c, 1)[0];
    for (const Point &p : collapsed)
        QCOMPARE(p, (Point{150, 190}));

    // r > R: D < 0, the centre lies on the other side; the formulas hold.
    c = Draw(Scene{.R = 50, .r = 100, .angle = 0, .mode = Mode::Hypo});
    QCOMPARE(Curves(c, 1)[0].front(), (Point{200 - 50 - 100, 190}));
    QCOMPARE(Box(c.OfKind(DrawOp::Ellipse)[1]), (std::vector<int>{50, 90, 250, 290}));

    // e = -r: d = 0, the epicycloid becomes the circle of radius A.
    c = Draw(Scene{.R = 150, .r = 50, .e = -50, .angle = 360, .pure = true});
    const auto circle = Curves(c, 1)[0];
    for (const Point &p : circle)
        QVERIFY(std::abs(std::hypot(p.x - 200, p.y - 190) - 200.0) <= 0.75);

    // At angle 0 with e = 0 the epicycloid's tracing point lies on the fixed circle.
    c = Draw(Scene{});
    QCOMPARE(Box(c.OfKind(DrawOp::Ellipse).back()), (std::vector<int>{345, 185, 355, 195}));
}

void TestScene::pureCurveDrawsOnlyBlackCurves()
{
    for (bool gear : {false, true}) {
        const RecordingCanvas c =
            Draw(Scene{.angle = 720, .mode = Mode::Both, .pure = true, .gear = gear});
        QVERIFY(c.OfKind(DrawOp::Ellipse).empty());
        QVERIFY(c.OfKind(DrawOp::Polygon).empty());
        QCOMPARE(c.Polylines().size(), std::size_t(2)); // two curves, no arms
        for (const DrawOp &op : c.OfKind(DrawOp::LineTo))
            QCOMPARE(op.pen, colors::Black);
    }
}

void TestScene::bothCurvesOrder()
{
    const RecordingCanvas c = Draw(Scene{.angle = 90, .mode = Mode::Both});
    const auto ellipses = c.OfKind(DrawOp::Ellipse);
    // fixed, epi rolling, hypo rolling, then three markers for each curve
    QCOMPARE(ellipses.size(), std::size_t(3 + 3 + 3));
    QCOMPARE(Box(ellipses[1]), (std::vector<int>{150, 340, 250, 440}));
    QCOMPARE(Box(ellipses[2]), (std::vector<int>{150, 40, 250, 140}));
    QCOMPARE(Box(ellipses[3]), (std::vector<int>{195, 385, 205, 395}));
    QCOMPARE(Box(ellipses[4]), (std::vector<int>{195, 185, 205, 195}));
    QCOMPARE(Box(ellipses[5]), (std::vector<int>{145, 385, 155, 395}));
    QCOMPARE(Box(ellipses[6]), (std::vector<int>{195, 85, 205, 95}));
    QCOMPARE(Box(ellipses[7]), (std::vector<int>{195, 185, 205, 195})); // fixed centre again
    QCOMPARE(Box(ellipses[8]), (std::vector<int>{245, 85, 255, 95}));
    const auto lines = c.Polylines();
    QCOMPARE(lines.size(), std::size_t(4)); // epi curve, hypo curve, epi arm, hypo arm
    QCOMPARE(lines[0].back(), (Point{150, 390}));
    QCOMPARE(lines[1].back(), (Point{250, 90}));
}

void TestScene::teethCount_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("teeth");
    QTest::newRow("R 150") << 150 << 45;
    QTest::newRow("r 50") << 50 << 15;
    QTest::newRow("25: 7.5 to even") << 25 << 8;
    QTest::newRow("35: 10.5 to even") << 35 << 10;
    QTest::newRow("105: 31.5 to even") << 105 << 32;
    QTest::newRow("r 2") << 2 << 1;
    QTest::newRow("R 300") << 300 << 90;
    QTest::newRow("r 200") << 200 << 60;
}

void TestScene::teethCount()
{
    QFETCH(int, radius);
    QFETCH(int, teeth);
    QCOMPARE(TeethCount(radius), teeth);
}

void TestScene::gearVertices_data()
{
    QTest::addColumn<int>("teeth");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::addColumn<double>("tip");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::vector<Point>>("first");
    QTest::newRow("four teeth") << 4 << 100.0 << 100.0 << 50.0 << 16
                                << std::vector<Point>{
                                       {150, 102}, {140, 98},  {129, 73},  {134, 63},
                                       {102, 50},  {98, 60},   {73, 71},   {63, 66},
                                       {50, 98},   {60, 102},  {71, 127},  {66, 137},
                                       {98, 150},  {102, 140}, {127, 129}, {137, 134}};
    QTest::newRow("fixed wheel R 150")
        << 45 << 200.0 << 190.0 << 160.0 << 180
        << std::vector<Point>{{360, 192}, {350, 188}, {350, 181}, {359, 177}};
    QTest::newRow("tip radius 1") << 1 << 100.0 << 100.0 << 1.0 << 4 << std::vector<Point>{};
    QTest::newRow("negative root radius")
        << 2 << 100.0 << 100.0 << 5.0 << 8 << std::vector<Point>{};
    QTest::newRow("no teeth") << 0 << 100.0 << 100.0 << 50.0 << 0 << std::vector<Point>{};
    QTest::newRow("more than 150 teeth")
        << 151 << 100.0 << 100.0 << 500.0 << 604 << std::vector<Point>{};
}

void TestScene::gearVertices()
{
    QFETCH(int, teeth);
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(double, tip);
    QFETCH(int, count);
    QFETCH(std::vector<Point>, first);
    const auto vertices = GearVertices(teeth, cx, cy, tip, 0.0);
    QCOMPARE(int(vertices.size()), count);
    for (std::size_t i = 0; i < first.size(); ++i)
        QCOMPARE(vertices[i], first[i]);
    RecordingCanvas c;
    GearOutline(c, teeth, cx, cy, tip, 0.0);
    QCOMPARE(c.ops.size(), std::size_t(count > 0 ? 1 : 0)); // one polygon, or nothing
    if (count > 0)
        QCOMPARE(c.ops[0].vertices, vertices);
}

// The outline of a wheel of one radius at other centres and angles, as the
// rolling wheels turn and move, against each vertex computed on its own: the
// teeth's vertices are turned on from one angle a tooth, and must round as
// the direct ones do, also on half pixels and far out.
void TestScene::gearVerticesAsComputed_data()
{
    QTest::addColumn<int>("teeth");
    QTest::addColumn<double>("tip");
    QTest::addColumn<double>("start");

    QTest::newRow("fixed wheel R 300") << 90 << 310.0 << 0.0;
    QTest::newRow("rolling wheel 200, 16 turns") << 60 << 199.0 << -100.53096491487338 * 2.5;
    QTest::newRow("rolling wheel 200, hypocycloid") << 60 << 199.0 << 351.85837720205683;
    QTest::newRow("rolling wheel 2, teeth ratio 90") << 1 << 1.0 << 9047.786842338604;
    QTest::newRow("quarter turns: vertices on whole pixels") << 4 << 40.0 << std::numbers::pi / 2;
    QTest::newRow("150 teeth, far out") << 150 << 500.0 << -12345.678;
    QTest::newRow("start beyond the turned range") << 60 << 199.0 << 1e9;
    QTest::newRow("more than 150 teeth") << 151 << 500.0 << 1.0;
}

void TestScene::gearVerticesAsComputed()
{
    QFETCH(int, teeth);
    QFETCH(double, tip);
    QFETCH(double, start);
    // Whole and half-pixel centres, near and far from the origin, and the
    // angle stepped as a drag and an animation step it.
    const double centres[][2] = {{413, 190}, {0.5, -0.5}, {99000, -98000.5}, {-40, 7}};
    for (const auto &c : centres) {
        for (int step = 0; step < 40; ++step) {
            const double angle = start + step * 0.0174532925199432957 * 3.0 / 7.0;
            const std::vector<Point> want = GearVerticesOneByOne(teeth, c[0], c[1], tip, angle);
            QCOMPARE(GearVertices(teeth, c[0], c[1], tip, angle), want);
            RecordingCanvas canvas;
            GearOutline(canvas, teeth, c[0], c[1], tip, angle);
            QCOMPARE(canvas.ops.at(0).vertices, want);
        }
    }
    // Centres that put one vertex on a half pixel or within an ulp of one,
    // where a value off in its last bits rounds the other way.
    const double halfPitch = std::numbers::pi / std::min(teeth, MaxTeeth), flank = 2.0 / tip;
    for (int step = 0; step < 40; ++step) {
        const int k = step % std::max(1, teeth), slot = step % 4;
        const double a = start + (2.0 * k + (slot < 2 ? 0.0 : 1.0)) * halfPitch +
                         (slot % 2 == 0 ? -flank : flank);
        const double radius = slot == 0 || slot == 3 ? tip : tip - 10.0;
        const double x = 0.5 - std::cos(a) * radius, y = 0.5 + std::sin(a) * radius;
        QCOMPARE(GearVertices(teeth, x, y, tip, start),
                 GearVerticesOneByOne(teeth, x, y, tip, start));
    }
}

void TestScene::gearScene()
{
    // Epicycloid: toothed fixed wheel, white cut-out, then the rolling wheel
    // whose start angle is -pi at 90 degrees.
    RecordingCanvas c = Draw(Scene{.angle = 90, .gear = true});
    auto polygons = c.OfKind(DrawOp::Polygon);
    QCOMPARE(polygons.size(), std::size_t(2));
    QCOMPARE(polygons[0].vertices, GearVertices(45, 200, 190, 160, 0.0));
    QCOMPARE(polygons[0].brush, colors::LightGrey);
    QCOMPARE(polygons[0].pen, colors::Blue);
    const DrawOp cutOut = c.OfKind(DrawOp::Ellipse).front();
    QCOMPARE(Box(cutOut), (std::vector<int>{61, 51, 340, 330}));
    QCOMPARE(cutOut.brush, colors::White);
    QCOMPARE(polygons[1].vertices, GearVertices(15, 200, 390, 49, -std::numbers::pi));
    QCOMPARE(polygons[1].brush, colors::LightYellow);
    QCOMPARE(polygons[1].pen, colors::Red);

    // Hypocycloid: grey disc, white inward-toothed cut-out, rolling wheel.
    c = Draw(Scene{.angle = 90, .mode = Mode::Hypo, .gear = true});
    polygons = c.OfKind(DrawOp::Polygon);
    QCOMPARE(Box(c.OfKind(DrawOp::Ellipse).front()), (std::vector<int>{40, 30, 361, 351}));
    QCOMPARE(polygons[0].vertices, GearVertices(45, 200, 190, 150, 0.0));
    QCOMPARE(polygons[0].brush, colors::White);
    QCOMPARE(polygons[1].vertices, GearVertices(15, 200, 90, 49, -std::numbers::pi));

    // Both: outer and inner toothed outlines, then two rolling wheels.
    c = Draw(Scene{.angle = 90, .mode = Mode::Both, .gear = true});
    QCOMPARE(c.OfKind(DrawOp::Polygon).size(), std::size_t(4));
}

void TestScene::grids()
{
    // Dotted silver lines every 50 pixels from coordinate 1; white beneath.
    RecordingCanvas c = Draw(Scene{.pure = true, .width = 120, .height = 60, .dotGrid = true});
    auto lines = c.Polylines();
    QCOMPARE(lines[0], (std::vector<Point>{{50, 1}, {50, 60}}));
    QCOMPARE(lines[1], (std::vector<Point>{{100, 1}, {100, 60}}));
    QCOMPARE(lines[2], (std::vector<Point>{{1, 50}, {120, 50}}));
    QCOMPARE(c.ops[2].style, PenStyle::Dot);
    QCOMPARE(c.ops[2].pen, colors::Silver);

    // A paint box narrower than 50 still gets one vertical line at x = 50.
    c = Draw(Scene{.pure = true, .width = 30, .height = 30, .dotGrid = true});
    QCOMPARE(c.Polylines()[0], (std::vector<Point>{{50, 1}, {50, 30}}));

    // The paper grid: fine lines every 10 and coarse every 50, then the pen is
    // black and solid again for the scene.
    c = Draw(Scene{.pure = true, .width = 100, .height = 100, .paperGrid = true});
    int fine = 0, coarse = 0;
    for (const DrawOp &op : c.OfKind(DrawOp::LineTo)) {
        if (op.pen == colors::PaperFine)
            ++fine;
        else if (op.pen == colors::PaperCoarse)
            ++coarse;
    }
    QCOMPARE(fine, 2 * 10);
    QCOMPARE(coarse, 2 * 2);
    const DrawOp curveStart = c.OfKind(DrawOp::MoveTo).back();
    QCOMPARE(curveStart.pen, colors::Black);
    QCOMPARE(curveStart.style, PenStyle::Solid);
}

// A lesson script can leave the rolling radius at 0, which the sliders never
// allow: the ratios become infinite. The frame must still consist of bounded
// coordinates (no undefined conversions), whatever it shows.
void TestScene::rollingRadiusZeroStaysDrawable()
{
    for (bool gear : {false, true}) {
        const RecordingCanvas c =
            Draw(Scene{.R = 0, .r = 0, .angle = 90, .mode = Mode::Both, .gear = gear});
        QVERIFY(!c.ops.empty());
        for (const DrawOp &op : c.ops) {
            for (int v : {op.x1, op.y1, op.x2, op.y2})
                QVERIFY(std::abs(v) <= 100000 + 20);
            for (const Point &p : op.vertices)
                QVERIFY(std::abs(p.x) <= 100000 && std::abs(p.y) <= 100000);
        }
    }
}

void TestScene::extremeRadiiStayBounded_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("e");
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    QTest::newRow("all at 2^31 - 1") << Max << Max << Max;
    QTest::newRow("all at -2^31") << Min << Min << Min;
    QTest::newRow("fixed wheel at 2^31 - 1, rolling at 50") << Max << 50 << 0;
    QTest::newRow("teeth of 715827882") << 715827882 << 50 << 0;
    QTest::newRow("mixed signs") << Min << Max << Min;
}

// Positions beyond the controls' limit, which no script and no slider can set
// any more, still make a frame of bounded size: sums within 32 bits (UBSan
// watches), wheels of at most MaxTeeth teeth.
void TestScene::extremeRadiiStayBounded()
{
    QFETCH(int, R);
    QFETCH(int, r);
    QFETCH(int, e);
    QCOMPARE(TeethCount(ScriptValueLimit), MaxTeeth);
    for (const double angle : {0.0, 90.0, 5760.0}) {
        const RecordingCanvas c =
            Draw(Scene{.R = R, .r = r, .e = e, .angle = angle, .mode = Mode::Both, .gear = true});
        for (const DrawOp &op : c.OfKind(DrawOp::Polygon))
            QVERIFY(op.vertices.size() <= 4 * std::size_t(MaxTeeth));
        QVERIFY(c.ops.size() < 2 * 100000 + 100);
    }
    // The same frame as at the limit itself.
    const auto limited = [](int v) { return BoundedScriptValue(v); };
    QCOMPARE(
        Draw(Scene{.R = R, .r = r, .e = e, .angle = 90, .gear = true}).ops.size(),
        Draw(Scene{.R = limited(R), .r = limited(r), .e = limited(e), .angle = 90, .gear = true})
            .ops.size());
}

// A frame with every kind of call (the curve facts bring fonts, text and its
// measuring; the grid and gears rectangles, ellipses, polygons and dotted
// lines), recorded and played back, makes the same calls as drawn directly.
void TestScene::recordingReplaysEveryCall()
{
    LessonState state;
    state.Pos1 = 137;
    state.Pos2 = 41;
    state.Pos3 = 7;
    state.Pos4 = 2;
    state.RollAngle = 300.0;
    state.Scale = ScaleFor(826, 665);
    state.DotGrid = true;
    SceneSwitches sw;
    sw.GearForm = true;
    sw.CurveFacts = true;
    sw.Curve = CurveMode::BothCurves;
    const FrameSize size = FrameSize::Uniform(826, 665);

    RecordingCanvas direct;
    LessonState first = state;
    Darstellungx(direct, first, size, sw);

    RecordingCanvas measure;
    CanvasRecording recording(&measure);
    LessonState second = state;
    Darstellungx(recording, second, size, sw);
    RecordingCanvas replayed;
    recording.Replay(replayed);
    QVERIFY(!direct.OfKind(DrawOp::Text).empty());
    QVERIFY(!direct.OfKind(DrawOp::Polygon).empty());
    QVERIFY(replayed.ops == direct.ops);
    QCOMPARE(replayed.font.Name, direct.font.Name);
    QCOMPARE(replayed.font.PointSize, direct.font.PointSize);

    // Cleared, it plays nothing.
    recording.Clear();
    RecordingCanvas empty;
    recording.Replay(empty);
    QVERIFY(empty.ops.empty());
}

QTEST_APPLESS_MAIN(TestScene)
#include "test_scene.moc"
