// SPDX-License-Identifier: GPL-3.0-or-later
// The raster canvas against QPainter call by call, for what whole frames do
// not reach: pens of every width and style at every scale, shapes folded at
// the clip or far outside the picture, degenerate boxes, polylines that close
// or turn back, the layered frame's clip rectangles, tiny and very wide
// pictures; a seeded sample of random calls; where the raster canvas gives up;
// and the box it reports as written.
#include "canvas_script.h"
#include "raster/hairline.h"
#include "raster_compare.h"

#include <QGuiApplication>
#include <QtTest>

#include <random>

using namespace zyk;
using namespace zyk::test;

class TestRasterPrimitives : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void callsMatchThePainter_data();
    void callsMatchThePainter();
    void randomCallsMatchThePainter();
    void exactOnlyWithinTheCoordinateLimit_data();
    void exactOnlyWithinTheCoordinateLimit();
    void touchedBoxIsWhatChanged();
    void polylineInPiecesIsTheWholePolyline_data();
    void polylineInPiecesIsTheWholePolyline();
    void repeatsArePassedOverExactly_data();
    void repeatsArePassedOverExactly();
    void runsStepAsSingleSegments_data();
    void runsStepAsSingleSegments();
    void masksKeepWritesInside_data();
    void masksKeepWritesInside();
};

namespace {

// QPen refuses a negative width with a warning, which the calls here provoke
// on purpose.
QtMessageHandler testHandler = nullptr;
// Drops only messages that begin with QPen::setWidth and hands all others to the handler that was
// installed before, which initTestCase stores in testHandler.
void QuietAboutPenWidths(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("QPen::setWidth")))
        testHandler(type, context, message);
}

// The box of the pixels that are not white.
raster::PixelRect ChangedBox(const QImage &image)
{
    // Half-open, with right and bottom one past the last pixel: a single changed pixel at (20, 15)
    // gives {20, 15, 21, 16}. An all-white image returns the empty box.
    raster::PixelRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is masked off, so only the colour decides.
            if ((image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            // The first pixel found becomes the box itself; otherwise the corners of the empty box
            // would take part in min and max and could hold left and top at 0.
            if (box.IsEmpty())
                box = {x, y, x + 1, y + 1};
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// One row of the shared table. Its draw function is called several times, each time on a new
// canvas, so it must set every pen and brush it needs and keep no state between calls.
struct Case
{
    const char *name;
    Setup setup;
    std::function<void(Canvas &)> draw;
};

void Line(Canvas &c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The first point is a MoveTo and the rest are LineTo, so the points form one connected polyline;
// calling Line for each pair would start a new one every time.
void Polyline(Canvas &c, std::initializer_list<Point> points)
{
    bool first = true;
    for (const Point &p : points) {
        if (first)
            c.MoveTo(p.x, p.y);
        else
            c.LineTo(p.x, p.y);
        first = false;
    }
}

// Lines in every direction class from one centre, and back.
void Star(Canvas &c, int cx, int cy, int r)
{
    // Eight ends lie on the axes and diagonals and eight between them, at a slope of about one
    // third. The division is on integers: r = 20 gives 6.
    const Point ends[] = {{r, 0},  {r, r / 3},  {r, r},  {r / 3, r},   {0, r},   {-r / 3, r},
                          {-r, r}, {-r, r / 3}, {-r, 0}, {-r, -r / 3}, {-r, -r}, {-r / 3, -r},
                          {0, -r}, {r / 3, -r}, {r, -r}, {r, -r / 3}};
    for (const Point &e : ends) {
        Line(c, cx, cy, cx + e.x, cy + e.y);
        // The way back runs one pixel to the right of the way out, so it does not simply cover it,
        // and a line whose pixels depend on its direction shows up.
        Line(c, cx + e.x + 1, cy + e.y, cx + 1, cy);
    }
}

// A spiky star: sharp corners that the miter limit cuts off.
std::vector<Point> Spikes(int cx, int cy, int inner, int outer, int count)
{
    std::vector<Point> v;
    // Corners alternate between the outer radius (even i) and the inner one (odd i), π / count
    // apart. Spikes(30, 30, 6, 28, 7) has 14 corners and starts with (58, 30) and (35, 33).
    for (int i = 0; i < 2 * count; ++i) {
        const double a = i * 3.14159265358979 / count;
        const int r = i % 2 ? inner : outer;
        v.push_back(
            {cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))});
    }
    return v;
}

// The size is in device pixels, but the clip and the coordinates of the calls are logical:
// Picture(125, 100, 1.25) has room for 100 by 80 logical pixels. A default clip is null and means
// none.
Setup Picture(int w, int h, double ratio = 1.0, QRectF clip = {})
{
    return Setup{QSize(w, h), ratio, clip};
}

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases = {
        {"polyline closing on its start", Picture(60, 50),
         [](Canvas &c) {
             Polyline(c, {{10, 10}, {40, 12}, {25, 40}, {10, 10}});
         }},
        {"polyline turning back on itself", Picture(60, 50),
         [](Canvas &c) {
             Polyline(c, {{5, 20}, {50, 20}, {20, 20}, {20, 5}, {20, 45}, {21, 3}});
         }},
        {"staircase of short steps, width 0 at ratio 1.25", Picture(60, 50, 1.25),
         [](Canvas &c) {
             c.SetPenWidth(0);
             Polyline(c, {{2, 2},
                          {3, 2},
                          {3, 3},
                          {4, 3},
                          {4, 4},
                          {6, 5},
                          {7, 7},
                          {7, 8},
                          {30, 9},
                          {31, 30},
                          {31, 30},
                          {2, 36}});
         }},
        {"lines in every direction", Picture(70, 70), [](Canvas &c) { Star(c, 35, 35, 30); }},
        {"dotted lines in every direction", Picture(70, 70),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             Star(c, 35, 35, 30);
         }},
        {"dotted lines, width 0 at ratio 1.5", Picture(105, 105, 1.5),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             c.SetPenWidth(0);
             Star(c, 35, 35, 30);
         }},
        {"dotted grid lines at ratio 1.25", Picture(125, 100, 1.25),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             c.SetPenColor(colors::Silver);
             for (int k = 10; k < 100; k += 10) {
                 Line(c, k, 1, k, 80);
                 Line(c, 1, k, 100, k);
             }
         }},
        {"dotted wide pen round corners", Picture(80, 80),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             c.SetPenWidth(3);
             Polyline(c, {{5, 5}, {70, 9}, {40, 70}, {8, 30}, {60, 40}});
         }},
        {"dotted rectangle, polygon and ellipse", Picture(90, 60),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             c.SetBrushColor(colors::LightYellow);
             c.Rectangle(3, 3, 40, 30);
             const Point tri[] = {{50, 5}, {85, 20}, {55, 40}};
             c.Polygon(tri);
             c.Ellipse(10, 32, 80, 58);
             c.SetPenWidth(2);
             c.Ellipse(45, 2, 88, 30);
         }},
        {"width 0 at ratio 2", Picture(120, 100, 2.0),
         [](Canvas &c) {
             c.SetPenWidth(0);
             c.SetBrushColor(colors::Red);
             c.Ellipse(5, 5, 40, 30);
             const Point tri[] = {{42, 3}, {58, 40}, {30, 45}};
             c.Polygon(tri);
             Star(c, 30, 25, 20);
         }},
        {"widths 2 and 5 with sharp corners", Picture(120, 120),
         [](Canvas &c) {
             c.SetBrushColor(colors::Silver);
             c.SetPenWidth(2);
             c.Polygon(Spikes(30, 30, 6, 28, 7));
             c.SetPenWidth(5);
             c.Polygon(Spikes(85, 85, 4, 30, 9));
             Polyline(c, {{5, 110}, {60, 112}, {6, 114}});
         }},
        {"projector pens at ratio 1.5", Picture(150, 120, 1.5),
         [](Canvas &c) {
             c.SetPenWidth(3);
             c.SetBrushColor(colors::Red);
             c.Ellipse(10, 10, 19, 19);
             c.Ellipse(30, 5, 90, 70);
             Polyline(c, {{3, 75}, {40, 76}, {80, 60}, {81, 78}});
         }},
        {"fills of every length from 1 to 150 pixels", Picture(170, 170),
         [](Canvas &c) {
             // Rows one to two pixels longer than the row above, in colours
             // that are not one byte repeated: runs short and long, either
             // side of where the fill changes its way of writing.
             c.SetBrushColor(colors::LightYellow);
             c.SetPenColor(colors::Blue);
             const Point tri[] = {{5, 5}, {160, 82}, {5, 160}};
             c.Polygon(tri);
             c.SetBrushColor(RGB(0xF7, 0xEF, 0x8D));
             c.Rectangle(100, 120, 165, 165);
         }},
        {"rectangle given as a polygon", Picture(60, 50),
         [](Canvas &c) {
             c.SetBrushColor(colors::LightGrey);
             const Point four[] = {{5, 5}, {25, 5}, {25, 20}, {5, 20}};
             const Point five[] = {{30, 5}, {55, 5}, {55, 20}, {30, 20}, {30, 5}};
             const Point backwards[] = {{5, 25}, {5, 45}, {25, 45}, {25, 25}};
             c.Polygon(four);
             c.Polygon(five);
             c.Polygon(backwards);
         }},
        {"degenerate and turned boxes", Picture(60, 40),
         [](Canvas &c) {
             c.SetBrushColor(colors::Red);
             c.Rectangle(5, 5, 5, 20);
             c.Rectangle(8, 5, 9, 20);
             c.Rectangle(20, 20, 12, 6);
             c.Ellipse(25, 5, 25, 30);
             c.Ellipse(28, 5, 29, 6);
             c.Ellipse(30, 5, 32, 7);
             c.Ellipse(40, 12, 58, 12);
             c.Ellipse(55, 35, 35, 25);
         }},
        {"degenerate boxes at ratio 1.25 and width 3", Picture(75, 50, 1.25),
         [](Canvas &c) {
             c.SetPenWidth(3);
             c.Rectangle(5, 5, 5, 20);
             c.Ellipse(25, 5, 25, 30);
             c.Ellipse(40, 12, 58, 12);
             c.Ellipse(30, 30, 31, 31);
         }},
        {"layered frame clip rectangle", Picture(100, 80, 1.0, QRectF(23, 17, 41, 36)),
         [](Canvas &c) {
             c.SetBrushColor(colors::LightYellow);
             c.SetPenColor(colors::Red);
             c.Ellipse(10, 10, 80, 70);
             c.Ellipse(20, 15, 45, 40);
             c.Polygon(Spikes(50, 40, 15, 35, 12));
             Star(c, 40, 30, 35);
         }},
        {"ellipse spilling a pixel past the clip", Picture(112, 68, 1.0, QRectF(5, 23, 38.5, 30.5)),
         [](Canvas &c) {
             c.SetBrushColor(RGB(0xF7, 0xEF, 0x8D));
             c.Ellipse(9, 33, 45, 35);
         }},
        {"fractional clip at ratio 1.75", Picture(140, 105, 1.75, QRectF(3.5, 6, 60.5, 40.5)),
         [](Canvas &c) {
             c.SetBrushColor(colors::Blue);
             c.Ellipse(-5, -5, 50, 50);
             c.Rectangle(30, 20, 90, 70);
             Star(c, 40, 30, 40);
         }},
        {"empty clip", Picture(50, 50, 1.0, QRectF(20, 20, 0, 10)),
         [](Canvas &c) {
             c.Rectangle(0, 0, 50, 50);
             Star(c, 25, 25, 20);
         }},
        {"coordinates far outside", Picture(80, 60),
         [](Canvas &c) {
             c.SetBrushColor(colors::Silver);
             Line(c, -100000, 3, 100000, 50);
             Line(c, 40, -90000, 41, 90000);
             const Point wide[] = {{-80000, 10}, {90000, 20}, {30, 55}, {-5, 58}};
             c.Polygon(wide);
             c.Ellipse(-49960, 30, 50040, 100030);
             c.Rectangle(-70000, 45, 70000, 47);
         }},
        {"ellipse taller than 92,682 pixels", Picture(60, 40),
         [](Canvas &c) {
             c.SetBrushColor(colors::LightGrey);
             c.Ellipse(-99790, -99800, 99830, 99820);
             c.Ellipse(-30, -150000, 50, 30);
         }},
        {"far outside at ratio 2 and width 3", Picture(160, 120, 2.0),
         [](Canvas &c) {
             c.SetPenWidth(3);
             Line(c, -100000, 3, 100000, 50);
             c.Ellipse(-19960, 30, 20040, 40030);
         }},
        {"polygon of many edges, odd-even", Picture(120, 120),
         [](Canvas &c) {
             c.SetBrushColor(colors::Navy);
             std::vector<Point> v;
             for (int i = 0; i < 40; ++i)
                 v.push_back({60 + int(55 * std::cos(i * 2.6)), 60 + int(55 * std::sin(i * 2.6))});
             c.Polygon(v);
         }},
        {"few edges over many rows, and a toothed wheel", Picture(60, 1400),
         [](Canvas &c) {
             // Few edges over many rows, then a wheel's many short ones.
             c.SetBrushColor(colors::LightGrey);
             const Point tall[] = {{5, 2}, {55, 1390}, {8, 1395}, {30, 700}};
             c.Polygon(tall);
             std::vector<Point> wheel;
             for (int i = 0; i < 240; ++i) {
                 const double radius = i % 4 == 1 || i % 4 == 2 ? 18.0 : 27.0;
                 wheel.push_back({30 + int(std::lround(radius * std::cos(i * 0.02618))),
                                  300 + int(std::lround(radius * std::sin(i * 0.02618)))});
             }
             c.Polygon(wheel);
         }},
        {"one-pixel picture", Picture(1, 1),
         [](Canvas &c) {
             c.SetBrushColor(colors::Red);
             c.Ellipse(-3, -3, 3, 3);
             Line(c, -2, -2, 5, 5);
         }},
        {"picture 8192 wide and 2 high", Picture(8192, 2),
         [](Canvas &c) {
             c.SetPenStyle(PenStyle::Dot);
             Line(c, 0, 1, 8192, 0);
             c.SetPenStyle(PenStyle::Solid);
             c.Ellipse(100, -10, 8100, 1);
         }},
        {"negative pen width keeps the pen", Picture(40, 40),
         [](Canvas &c) {
             c.SetPenWidth(3);
             c.SetPenWidth(-1);
             Line(c, 5, 5, 35, 30);
         }},
    };
    return cases;
}

} // namespace

void TestRasterPrimitives::initTestCase()
{
    // qInstallMessageHandler returns the handler it replaces, which the filter needs for the
    // messages it lets through. QTest calls this function before the first test, so testHandler is
    // set by the time any case draws.
    testHandler = qInstallMessageHandler(QuietAboutPenWidths);
}

void TestRasterPrimitives::callsMatchThePainter_data()
{
    // The table holds an index, not the Case itself, so Case needs no metatype.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i)
        QTest::newRow(Cases()[i].name) << int(i);
}

void TestRasterPrimitives::callsMatchThePainter()
{
    QFETCH(int, index);
    const Case &c = Cases()[std::size_t(index)];
    bool exact = false;
    const QImage rastered = ThroughRaster(c.setup, c.draw, &exact);
    // Every case has to be taken completely, those with coordinates far outside included.
    QVERIFY(exact);
    const Difference d = Compare(ThroughPainter(c.setup, c.draw), rastered);
    QVERIFY2(d.count == 0, qPrintable(d.Describe()));
}

// Random pictures and calls (canvas_script.h), from a fixed seed: 5,000
// scripts, or as many as ZYK_RASTER_SCRIPTS names for a long run by hand.
void TestRasterPrimitives::randomCallsMatchThePainter()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("ZYK_RASTER_SCRIPTS", &given);
    // Unset, not a number, zero or negative: each falls back to 5,000.
    const int total = given && count > 0 ? count : 5000;
    // The engine's raw numbers are used without a distribution, so the bytes are the same with
    // every standard library. A longer run also begins with the same scripts as a short one, and a
    // script number from a message stays valid.
    std::mt19937 random(16);
    int scripts = 0;
    long long calls = 0;
    for (int i = 0; i < total; ++i) {
        // Scripts are 8 to 207 bytes long.
        std::vector<std::uint8_t> bytes(8 + random() % 200);
        for (std::uint8_t &b : bytes)
            b = std::uint8_t(random());
        const CanvasScript script = ReadScript(bytes);
        const auto play = [&](Canvas &canvas) { script.Play(canvas); };
        bool exact = false;
        const QImage rastered = ThroughRaster(script.setup, play, &exact);
        // Scripts that the raster canvas did not take whole are passed over and not counted, since
        // missing shapes would show as differences.
        if (!exact)
            continue;
        ++scripts;
        calls += script.DrawingCalls();
        const Difference d = Compare(ThroughPainter(script.setup, play), rastered);
        QVERIFY2(d.count == 0, qPrintable(QStringLiteral("script %1: ").arg(i) + d.Describe()));
    }
    // The check below keeps the test from passing with nothing compared: of 5,000 scripts, at
    // least 4,001 must have been taken.
    qInfo("%d scripts, %lld drawing calls compared", scripts, calls);
    // Most pictures stay within what the raster canvas takes.
    QVERIFY(scripts > total * 4 / 5);
}

void TestRasterPrimitives::exactOnlyWithinTheCoordinateLimit_data()
{
    QTest::addColumn<int>("coordinate");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("exact");
    // The polygon spans twice the coordinate, in device pixels.
    QTest::newRow("far, ratio 1") << 4000000 << 1.0 << true;
    // Twice the coordinate at ratio 1, four times at ratio 2: the two rows that must be taken span
    // 8,000,000 device pixels, the next two 8,800,000 and 8,400,000, so the limit is pinned
    // between them.
    QTest::newRow("far, ratio 2") << 2000000 << 2.0 << true;
    QTest::newRow("beyond, ratio 2") << 2200000 << 2.0 << false;
    QTest::newRow("beyond, ratio 1") << 4200000 << 1.0 << false;
    // The coordinate still fits an int, but the distance between the two ends, 4,000,000,000, does
    // not.
    QTest::newRow("int range, ratio 1") << 2000000000 << 1.0 << false;
}

// A filled shape whose device coordinates pass the limit is left undrawn and
// the canvas says so; lines are cut before any fixed point and stay exact.
void TestRasterPrimitives::exactOnlyWithinTheCoordinateLimit()
{
    QFETCH(int, coordinate);
    QFETCH(double, ratio);
    QFETCH(bool, exact);
    const Setup setup = Picture(50, 40, ratio);
    const auto draw = [&](Canvas &c) {
        Line(c, -coordinate, 5, coordinate, 30);
        const Point far[] = {{-coordinate, 2}, {coordinate, 10}, {20, 35}};
        c.Polygon(far);
    };
    bool taken = false;
    const QImage rastered = ThroughRaster(setup, draw, &taken);
    QCOMPARE(taken, exact);
    // When the polygon was left out the images must differ, so only a picture taken whole is
    // compared.
    if (taken) {
        const Difference d = Compare(ThroughPainter(setup, draw), rastered);
        QVERIFY2(d.count == 0, qPrintable(d.Describe()));
    }
}

// The box the canvas reports is the box of the pixels that changed, when every
// colour differs from the white background; each box anew after a reset.
void TestRasterPrimitives::touchedBoxIsWhatChanged()
{
    auto fresh = [] {
        QImage image(90, 70, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    const std::function<void(Canvas &)> steps[] = {
        [](Canvas &c) {
            c.SetBrushColor(colors::LightYellow);
            c.Ellipse(20, 15, 40, 30);
        },
        [](Canvas &c) {
            Polyline(c, {{70, 65}, {60, 5}, {85, 40}});
        },
        [](Canvas &c) {
            c.SetPenWidth(3);
            c.SetPenStyle(PenStyle::Dot);
            c.SetBrushColor(colors::Silver);
            // Two corners lie outside the 90 by 70 image, at x = -5 and y = 75, so the reported
            // box has to be cut to the picture.
            const Point tri[] = {{-5, 50}, {30, 75}, {12, 60}};
            c.Polygon(tri);
        },
    };
    QImage image = fresh();
    raster::PixelBuffer pixels = PixelsOf(image);
    // This canvas keeps its image, pens and brushes through all the steps, whereas aloneCanvas
    // starts new each time. A step must therefore set whatever its pixels depend on; the second
    // draws only lines, so the brush left by the first does not matter.
    raster::RasterCanvas canvas(pixels);
    for (const auto &step : steps) {
        QImage alone = fresh();
        raster::PixelBuffer alonePixels = PixelsOf(alone);
        raster::RasterCanvas aloneCanvas(alonePixels);
        canvas.ResetTouched();
        step(canvas);
        // Flushed before Touched is read, just as ThroughRaster flushes before it asks for Exact.
        canvas.Flush();
        step(aloneCanvas);
        aloneCanvas.Flush();
        // The expected box comes from the image with this step alone, because the shared one also
        // shows the earlier steps.
        QCOMPARE(canvas.Touched(), ChangedBox(alone));
    }
}

void TestRasterPrimitives::polylineInPiecesIsTheWholePolyline_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<bool>("closing");
    QTest::newRow("open") << 1.0 << false << false;
    QTest::newRow("closing on its start") << 1.0 << false << true;
    QTest::newRow("dotted") << 1.0 << true << false;
    QTest::newRow("dotted, closing") << 1.0 << true << true;
    QTest::newRow("ratio 1.5") << 1.5 << false << true;
}

// A polyline stepped in pieces of random length sets the pixels of the whole
// polyline stepped at once: a random walk of long and short steps, in and out
// of the picture.
void TestRasterPrimitives::polylineInPiecesIsTheWholePolyline()
{
    QFETCH(double, ratio);
    QFETCH(bool, dotted);
    QFETCH(bool, closing);
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Point> walk{{60, 40}};
    for (int i = 0; i < 400; ++i) {
        // About a quarter of the steps reach up to 40 pixels, the others 3 at most.
        const int reach = pick(0, 3) == 0 ? 40 : 3;
        // Values in braces are evaluated from left to right, so x is always picked before y.
        walk.push_back({walk.back().x + pick(-reach, reach), walk.back().y + pick(-reach, reach)});
    }
    if (closing)
        walk.push_back(walk.front());

    // Takes the ratio as it is, without PainterScale: both sides here are steppers sharing this
    // scale, and QPainter plays no part.
    const raster::DeviceScale scale(ratio);
    const auto device = [&](std::size_t i) {
        return scale.Map(raster::PointF{double(walk[i].x), double(walk[i].y)});
    };
    const raster::PixelRect all{0, 0, 180, 120};
    raster::PixelBuffer whole(all.right, all.bottom), pieces(all.right, all.bottom);
    whole.Fill(0xFFFFFFFFu);
    pieces.Fill(0xFFFFFFFFu);
    raster::SpanWriter wholeOut(whole, all), piecesOut(pieces, all);
    raster::HairlineStepper(wholeOut, all, dotted).Polygon(walk, scale, false);

    raster::HairlineStepper stepper(piecesOut, all, dotted);
    // A closing walk ends on a copy of its first point, so the point before the start is the last
    // but one: index 400 of 402 points. The stepper is told this at the start, as the closing
    // segment itself arrives only in the final piece.
    stepper.StartPolyline(device(0), closing, device(walk.size() - 2));
    for (std::size_t from = 1; from < walk.size();) {
        // Pieces hold 1 to 9 points, cut to what is left, so the loop always advances and never
        // reads past the end.
        const std::size_t count =
            std::min<std::size_t>(std::size_t(pick(1, 9)), walk.size() - from);
        // Each piece brings only new points; the stepper itself has to carry on from where the
        // last piece ended.
        stepper.ExtendPolyline(std::span(walk).subspan(from, count), scale);
        from += count;
    }
    // Compares the full 32 bits of each pixel; both buffers were filled with the same white, so
    // the untouched ones agree.
    for (int y = 0; y < all.bottom; ++y)
        QVERIFY(std::equal(whole.Row(y), whole.Row(y) + all.right, pieces.Row(y)));
}

void TestRasterPrimitives::repeatsArePassedOverExactly_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<int>("reach");   // of a step; long ones leave the picture
    QTest::addColumn<int>("offTurn"); // a turn with one point moved; -1: none
    QTest::addColumn<bool>("skips");  // whether repeats must be passed over
    QTest::newRow("closed walk") << 1.0 << false << 4 << -1 << true;
    QTest::newRow("closed walk at ratio 1.5") << 1.5 << false << 4 << -1 << true;
    QTest::newRow("closed walk at ratio 2") << 2.0 << false << 4 << -1 << true;
    QTest::newRow("walk leaving the picture") << 1.0 << false << 30 << -1 << true;
    // Turns are counted from 0, so 3 is the fourth and moves point 3 × 60 + 17 = 197; 7 is the
    // last full turn.
    QTest::newRow("one point off in the fourth turn") << 1.0 << false << 4 << 3 << true;
    QTest::newRow("one point off in the last turn") << 1.0 << false << 4 << 7 << true;
    // With skips false the number of repeats is not checked, only the pixels.
    QTest::newRow("dotted") << 1.0 << true << 4 << -1 << false;
}

// A closed random walk gone round eight and a half times, as a curve drawn
// over several turns: the raster canvas passes over what repeats and still
// sets QPainter's pixels, also where one turn differs from the others.
void TestRasterPrimitives::repeatsArePassedOverExactly()
{
    QFETCH(double, ratio);
    QFETCH(bool, dotted);
    QFETCH(int, reach);
    QFETCH(int, offTurn);
    QFETCH(bool, skips);
    std::mt19937 random(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr int Period = 60;
    std::vector<Point> turn{{60, 50}};
    for (int i = 1; i < Period; ++i)
        turn.push_back({turn.back().x + pick(-reach, reach), turn.back().y + pick(-reach, reach)});
    std::vector<Point> walk;
    // Eight turns of 60 points and half of another make 510 points; the copy of the first point
    // added afterwards leads back from the middle of the turn.
    for (int i = 0; i < 8 * Period + Period / 2; ++i)
        walk.push_back(turn[std::size_t(i % Period)]);
    walk.push_back(walk.front());
    if (offTurn >= 0)
        walk[std::size_t(offTurn * Period + 17)].x += 1;

    const Setup setup = Picture(120, 100, ratio);
    const auto draw = [&](Canvas &c) {
        if (dotted)
            c.SetPenStyle(PenStyle::Dot);
        // Sent as one polyline, since the repeats can only be recognised within a connected run of
        // points.
        c.MoveTo(walk[0].x, walk[0].y);
        for (std::size_t i = 1; i < walk.size(); ++i)
            c.LineTo(walk[i].x, walk[i].y);
    };
    const Difference d = Compare(ThroughPainter(setup, draw), ThroughRaster(setup, draw));
    QVERIFY2(d.count == 0, qPrintable(d.Describe()));

    // The walk is stepped again without a canvas, to read the stepper's count of what it passed
    // over. The scale goes through PainterScale, as in ThroughRaster, so the repeats are those of
    // the picture just compared.
    const raster::DeviceScale scale(raster::PainterScale(ratio));
    raster::PixelBuffer pixels(setup.device.width(), setup.device.height());
    const raster::PixelRect all{0, 0, pixels.Width(), pixels.Height()};
    raster::SpanWriter out(pixels, all);
    raster::HairlineStepper stepper(out, all, dotted);
    stepper.Polygon(walk, scale, false);
    // Asks for at least 240, four turns' worth out of eight and a half, which leaves room for the
    // first turns and for a turn that differs.
    if (skips)
        QVERIFY(stepper.PassedOver() >= std::size_t(4 * Period));
}

void TestRasterPrimitives::runsStepAsSingleSegments_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<int>("reach"); // of a step; long ones leave the picture
    QTest::addColumn<int>("back");  // one step in back that many turns back
    QTest::addColumn<bool>("closing");
    QTest::addColumn<int>("period"); // the walk repeats after that many points; 0: never
    QTest::addColumn<int>("startX"); // where the walk starts, at y = 30; -25 is outside
    QTest::newRow("short steps inside") << 1.0 << false << 3 << 3 << false << 0 << 45;
    QTest::newRow("turning back at every step") << 1.0 << false << 6 << 1 << false << 0 << 45;
    QTest::newRow("short steps along the edge") << 1.0 << false << 2 << 1 << false << 0 << 0;
    QTest::newRow("ratio 2, short steps along the edge")
        << 2.0 << false << 2 << 1 << false << 0 << 0;
    QTest::newRow("across the edges") << 1.0 << false << 40 << 3 << false << 0 << 45;
    QTest::newRow("across the edges, closing") << 1.0 << false << 40 << 2 << true << 0 << 45;
    QTest::newRow("closing, starting outside") << 1.0 << false << 40 << 2 << true << 0 << -25;
    QTest::newRow("ratio 1.5, closing, starting outside")
        << 1.5 << false << 40 << 2 << true << 0 << -25;
    QTest::newRow("ratio 2") << 2.0 << false << 6 << 2 << true << 0 << 45;
    QTest::newRow("ratio 2 across the edges") << 2.0 << false << 30 << 3 << false << 0 << 45;
    QTest::newRow("ratio 3 across the edges") << 3.0 << false << 20 << 3 << false << 0 << 45;
    QTest::newRow("ratio 1.5") << 1.5 << false << 6 << 2 << true << 0 << 45;
    QTest::newRow("ratio 1.5 across the edges") << 1.5 << false << 40 << 3 << false << 0 << 45;
    QTest::newRow("repeating, across the edges") << 1.0 << false << 30 << 3 << false << 37 << 45;
    QTest::newRow("dotted") << 1.0 << true << 6 << 2 << false << 0 << 45;
    QTest::newRow("dotted across the edges") << 2.0 << true << 40 << 3 << true << 0 << 45;
}

// Where its points are whole device pixels (at a whole-numbered ratio) a
// polyline is stepped in runs of segments with the state kept aside, handing
// over to single steps where a segment crosses an edge; other ratios and the
// dotted pen step each segment alone. Either way it sets the pixels, and
// reports the box, of its segments stepped one at a time (LineTo): random
// walks with zero-length steps and steps back, crossing the picture's edges
// and far beyond them, some of them repeating, some closing from outside
// (where the first segment joins the last one's pixel although it starts
// beyond the edge).
void TestRasterPrimitives::runsStepAsSingleSegments()
{
    QFETCH(double, ratio);
    QFETCH(bool, dotted);
    QFETCH(int, reach);
    QFETCH(int, back);
    QFETCH(bool, closing);
    QFETCH(int, period);
    QFETCH(int, startX);
    std::mt19937 random(23);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Point> walk{{startX, 30}};
    for (int i = 0; i < 3000; ++i) {
        const Point last = walk.back();
        if (period > 0 && int(walk.size()) > period) {
            walk.push_back(walk[walk.size() - std::size_t(period)]);
        } else if (walk.size() >= 2 && pick(1, back) == 1) {
            const Point before = walk[walk.size() - 2];
            const int k = pick(1, 3); // back to where it came from, or a part or beyond
            walk.push_back(
                {last.x + (before.x - last.x) * k / 2, last.y + (before.y - last.y) * k / 2});
        } else {
            walk.push_back({last.x + pick(-reach, reach), last.y + pick(-reach, reach)});
        }
    }
    if (closing)
        walk.push_back(walk.front());

    const raster::DeviceScale scale(raster::PainterScale(ratio));
    const raster::PixelRect all{0, 0, int(90 * ratio), int(60 * ratio)};
    raster::PixelBuffer runs(all.right, all.bottom), single(all.right, all.bottom);
    runs.Fill(0xFFFFFFFFu);
    single.Fill(0xFFFFFFFFu);
    raster::SpanWriter runsOut(runs, all), singleOut(single, all);
    runsOut.SetPixel(0xFF000000u);
    singleOut.SetPixel(0xFF000000u);
    raster::HairlineStepper(runsOut, all, dotted).Polygon(walk, scale, false);

    const auto device = [&](std::size_t i) {
        return scale.Map(raster::PointF{double(walk[i].x), double(walk[i].y)});
    };
    raster::HairlineStepper stepper(singleOut, all, dotted);
    stepper.BeginSubpath(device(0), closing, device(walk.size() - 2), device(walk.size() - 1));
    for (std::size_t i = 1; i < walk.size(); ++i)
        stepper.LineTo(device(i));

    for (int y = 0; y < all.bottom; ++y)
        for (int x = 0; x < all.right; ++x)
            if (runs.Row(y)[x] != single.Row(y)[x])
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
    QCOMPARE(runsOut.Touched(), singleOut.Touched());
}

QTEST_MAIN(TestRasterPrimitives)
// Masks only keep writes out: drawn under one or several, every shape sets
// inside them the pixels it sets when drawn whole, and nothing elsewhere, also
// where a line or an outline crosses the gap between two masks.
void TestRasterPrimitives::masksKeepWritesInside_data()
{
    // The index selects a case and the layout one of the mask sets in the slot below; the order of
    // the names has to match its branches.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("layout");
    const char *layouts[] = {"one mask", "two masks, a gap between", "three masks"};
    for (std::size_t i = 0; i < Cases().size(); ++i)
        for (int layout = 0; layout < 3; ++layout)
            QTest::addRow("%s, %s", Cases()[i].name, layouts[layout]) << int(i) << layout;
}

void TestRasterPrimitives::masksKeepWritesInside()
{
    QFETCH(int, index);
    QFETCH(int, layout);
    const Case &c = Cases()[std::size_t(index)];
    const int w = c.setup.device.width(), h = c.setup.device.height();
    // Masks are in device pixels. With w = 60 the second layout covers columns 0 to 26 and 33 to
    // 59, a gap of six. In the one-pixel picture every mask comes out empty, so nothing at all may
    // be drawn.
    std::vector<raster::PixelRect> masks;
    if (layout == 0)
        masks = {{w / 4, h / 4, 3 * w / 4, 3 * h / 4}};
    else if (layout == 1)
        masks = {{0, 0, w / 2 - 3, h}, {w / 2 + 3, 0, w, h}};
    else
        masks = {{0, 0, w / 3, h / 2}, {w / 3 + 2, h / 2 + 2, w, h}, {w / 2, 0, w, h / 3}};
    // The reference is the raster canvas without masks, not QPainter, so a failure here points to
    // the masks alone; callsMatchThePainter compares the same cases with QPainter.
    const QImage whole = ThroughRaster(c.setup, c.draw);
    const QImage masked = ThroughRaster(c.setup, c.draw, nullptr, masks);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inside = std::any_of(masks.begin(), masks.end(), [&](const auto &m) {
                return x >= m.left && x < m.right && y >= m.top && y < m.bottom;
            });
            // Outside the masks the background must still be there, so a stray write fails as
            // surely as a missing one.
            const QRgb want = inside ? whole.pixel(x, y) : qRgb(255, 255, 255);
            if (masked.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(masked.pixel(x, y), 8, 16)
                                     .arg(want, 8, 16)));
        }
    }
}

#include "test_raster_primitives.moc"
