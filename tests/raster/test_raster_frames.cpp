// SPDX-License-Identifier: GPL-3.0-or-later
// The raster canvas against QPainter on whole frames: the composition drawn
// through RasterCanvas equals the same drawn through PainterCanvas, pixel for
// pixel, over a table of named settings (every curve mode and view, the window
// sizes, a wide one, every device pixel ratio) and a fixed random sample of
// settings whose shapes cross every edge of the picture.
#include "raster_compare.h"

#include "render/device_frame.h"
#include "render/frame_file.h"

#include <QGuiApplication>
#include <QtTest>

#include <random>

using namespace zyk;
using namespace zyk::test;

Q_DECLARE_METATYPE(zyk::RenderOptions)

class TestRasterFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesMatchThePainter_data();
    void framesMatchThePainter();
    void randomFramesMatchThePainter();
    void clippedFramesMatchThePainter_data();
    void clippedFramesMatchThePainter();
};

namespace {

enum class Mode
{
    Epi,
    Hypo,
    Both,
};

struct Frame
{
    int width = 826;
    int height = 665;
    int inner = 150;
    int outer = 50;
    int offset = 0;
    double angle = 0.0;
    Mode mode = Mode::Epi;
    bool pure = false;
    bool gear = false;
    GridChoice grid = GridChoice::None;
    bool projector = false;
    bool fit = false;
    bool facts = false;
    int turns = 4;
};

RenderOptions OptionsOf(const Frame &f)
{
    RenderOptions o;
    o.Width = f.width;
    o.Height = f.height;
    o.Inner = f.inner;
    o.Outer = f.outer;
    o.Offset = f.offset;
    o.Angle = f.angle;
    o.Turns = f.turns;
    o.Grid = f.grid;
    o.Switches.HypoSelected = f.mode == Mode::Hypo;
    o.Switches.BothSelected = f.mode == Mode::Both;
    o.Switches.PureCurve = f.pure;
    o.Switches.GearForm = f.gear;
    o.Switches.Projector = f.projector;
    o.Switches.FitView = f.fit;
    o.Switches.CurveFacts = f.facts;
    return o;
}

// The frame both ways; an empty string when they agree, else what differs.
QString FrameDifference(const RenderOptions &o, double ratio)
{
    const QSize logical(o.Width, o.Height);
    const FrameSize size = FrameSize::Uniform(o.Width, o.Height);
    QImage painted, rastered;
    LessonState a = StateFor(o);
    ComposeAtDeviceRatio(painted, logical, ratio, a, size, o.Switches);
    LessonState b = StateFor(o);
    if (!ComposeRasterAtDeviceRatio(rastered, logical, ratio, b, size, o.Switches))
        return QStringLiteral("the raster canvas did not take the frame");
    const Difference d = Compare(painted, rastered);
    return d.count == 0 ? QString() : d.Describe();
}

} // namespace

void TestRasterFrames::framesMatchThePainter_data()
{
    QTest::addColumn<RenderOptions>("options");
    QTest::addColumn<double>("ratio");

    // The heaviest frame: largest wheels, both curves, gears, 16 turns.
    Frame heaviest;
    heaviest.inner = 300;
    heaviest.outer = 200;
    heaviest.mode = Mode::Both;
    heaviest.gear = true;
    heaviest.angle = 5760;
    heaviest.turns = 16;

    struct Row
    {
        const char *name;
        Frame frame;
    };
    auto with = [](Frame f, auto change) {
        change(f);
        return f;
    };
    const Frame plain;
    const Row rows[] = {
        {"default", plain},
        {"angle 1", with(plain, [](Frame &f) { f.angle = 1; })},
        {"angle 359.5", with(plain, [](Frame &f) { f.angle = 359.5; })},
        {"angle 5760", with(plain, [](Frame &f) { f.angle = 5760; })},
        {"hypocycloid", with(plain, [](Frame &f) { f.mode = Mode::Hypo, f.angle = 1000; })},
        {"both curves", with(plain, [](Frame &f) { f.mode = Mode::Both, f.angle = 1000; })},
        {"pure epicycloid", with(plain, [](Frame &f) { f.pure = true, f.angle = 720; })},
        {"pure both",
         with(plain, [](Frame &f) { f.pure = true, f.mode = Mode::Both, f.angle = 900; })},
        {"gear epicycloid", with(plain, [](Frame &f) { f.gear = true, f.angle = 400; })},
        {"gear hypocycloid",
         with(plain, [](Frame &f) { f.gear = true, f.mode = Mode::Hypo, f.angle = 400; })},
        {"gear both",
         with(plain, [](Frame &f) { f.gear = true, f.mode = Mode::Both, f.angle = 400; })},
        {"offset +40", with(plain, [](Frame &f) { f.offset = 40, f.angle = 1080; })},
        {"offset -30", with(plain, [](Frame &f) { f.offset = -30, f.angle = 1080; })},
        {"D = 0", with(plain, [](Frame &f) { f.offset = -50, f.angle = 600; })},
        {"D < 0", with(plain, [](Frame &f) { f.offset = -80, f.angle = 600; })},
        {"r = 2", with(plain, [](Frame &f) { f.outer = 2, f.mode = Mode::Both, f.angle = 700; })},
        {"r = 2 gear", with(plain, [](Frame &f) { f.outer = 2, f.gear = true, f.angle = 700; })},
        {"non-closing 299", with(heaviest, [](Frame &f) { f.inner = 299; })},
        {"dot grid", with(plain, [](Frame &f) { f.grid = GridChoice::Dots, f.angle = 500; })},
        {"paper grid", with(plain, [](Frame &f) { f.grid = GridChoice::Paper, f.angle = 500; })},
        {"projector", with(plain, [](Frame &f) { f.projector = true, f.angle = 900; })},
        {"projector gear both",
         with(heaviest, [](Frame &f) { f.projector = true, f.grid = GridChoice::Dots; })},
        {"fit", with(heaviest, [](Frame &f) { f.fit = true; })},
        {"fit small", with(plain, [](Frame &f) { f.fit = true, f.inner = 20, f.outer = 7; })},
        {"curve facts", with(plain, [](Frame &f) { f.facts = true, f.mode = Mode::Both; })},
        {"curve facts projector",
         with(plain, [](Frame &f) { f.facts = true, f.projector = true, f.turns = 9; })},
        {"heaviest", heaviest},
        {"heaviest paper", with(heaviest, [](Frame &f) { f.grid = GridChoice::Paper; })},
        {"heaviest wide window", with(heaviest, [](Frame &f) { f.width = 1920, f.height = 1053; })},
        {"wide window dots",
         with(plain, [](Frame &f) { f.width = 1920, f.height = 1053, f.grid = GridChoice::Dots; })},
        {"8192 wide",
         with(heaviest,
              [](Frame &f) { f.width = 8192, f.height = 700, f.grid = GridChoice::Dots; })},
        {"tiny",
         with(plain, [](Frame &f) { f.width = 3, f.height = 2, f.grid = GridChoice::Paper; })},
    };
    for (const Row &row : rows) {
        for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
            // 8192 wide stays at ratio 1: the limit is 8192 device pixels.
            if (row.frame.width * ratio > 8192)
                continue;
            QTest::addRow("%s, ratio %g", row.name, ratio) << OptionsOf(row.frame) << ratio;
        }
    }
}

void TestRasterFrames::framesMatchThePainter()
{
    QFETCH(RenderOptions, options);
    QFETCH(double, ratio);
    const QString difference = FrameDifference(options, ratio);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A fixed sample of settings over the sliders' whole ranges and beyond, in
// small and odd-sized pictures too, so that wheels, curves and grids cross
// every edge of the picture.
void TestRasterFrames::randomFramesMatchThePainter()
{
    std::mt19937 random(20260516);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QSize sizes[] = {{826, 665}, {200, 150}, {97, 313}, {411, 64}, {1, 1}, {640, 480}};
    // The screens' ratios, and odd ones a scale factor can make.
    const double ratios[] = {1.0, 1.25, 1.5, 2.0, 1.1, 0.75};
    const int samples = 1000;
    QStringList failures;
    for (int i = 0; i < samples; ++i) {
        Frame f;
        const QSize size = sizes[pick(0, 5)];
        f.width = size.width();
        f.height = size.height();
        f.inner = pick(20, 300);
        f.outer = pick(2, 200);
        f.offset = pick(-100, 100);
        f.angle = pick(0, 11520) / 2.0;
        f.mode = Mode(pick(0, 2));
        f.pure = pick(0, 3) == 0;
        f.gear = pick(0, 1) == 1;
        f.grid = GridChoice(pick(0, 2));
        f.projector = pick(0, 4) == 0;
        f.fit = pick(0, 4) == 0;
        f.facts = pick(0, 9) == 0;
        f.turns = pick(1, 16);
        const double ratio = ratios[pick(0, 5)];
        const QString difference = FrameDifference(OptionsOf(f), ratio);
        if (!difference.isEmpty())
            failures << QStringLiteral("sample %1 (%2x%3 R %4 r %5 e %6 angle %7 mode %8 pure %9 "
                                       "gear %10 grid %11 projector %12 fit %13 ratio %14): %15")
                            .arg(i)
                            .arg(f.width)
                            .arg(f.height)
                            .arg(f.inner)
                            .arg(f.outer)
                            .arg(f.offset)
                            .arg(f.angle)
                            .arg(int(f.mode))
                            .arg(f.pure)
                            .arg(f.gear)
                            .arg(int(f.grid))
                            .arg(f.projector)
                            .arg(f.fit)
                            .arg(ratio)
                            .arg(difference);
    }
    QVERIFY2(
        failures.isEmpty(),
        qPrintable(QStringLiteral("%1 of %2 samples differ:\n").arg(failures.size()).arg(samples) +
                   failures.mid(0, 20).join('\n')));
}

void TestRasterFrames::clippedFramesMatchThePainter_data()
{
    QTest::addColumn<RenderOptions>("options");
    QTest::addColumn<QRectF>("clip");
    Frame heaviest;
    heaviest.inner = 300;
    heaviest.outer = 200;
    heaviest.mode = Mode::Both;
    heaviest.gear = true;
    heaviest.angle = 5000;
    heaviest.grid = GridChoice::Dots;
    Frame plain;
    plain.angle = 700;
    plain.grid = GridChoice::Paper;
    // Rectangles as the layered frame recomposes them: a rolling wheel's box,
    // boxes across the picture's edges, a single pixel, a strip.
    QTest::newRow("wheel box") << OptionsOf(heaviest) << QRectF(300, 150, 260, 260);
    QTest::newRow("across the left edge") << OptionsOf(heaviest) << QRectF(-30, 40, 120, 200);
    QTest::newRow("across the bottom right corner")
        << OptionsOf(plain) << QRectF(700, 500, 300, 300);
    QTest::newRow("one pixel") << OptionsOf(heaviest) << QRectF(413, 332, 1, 1);
    QTest::newRow("strip") << OptionsOf(plain) << QRectF(0, 600, 826, 65);
}

// Frames drawn through a clip rectangle, as the layered frame draws the
// rectangles it recomposes.
void TestRasterFrames::clippedFramesMatchThePainter()
{
    QFETCH(RenderOptions, options);
    QFETCH(QRectF, clip);
    const Setup setup{QSize(options.Width, options.Height), 1.0, clip};
    const auto draw = [&](Canvas &canvas) {
        LessonState state = StateFor(options);
        Darstellungx(canvas, state, FrameSize::Uniform(options.Width, options.Height),
                     options.Switches);
    };
    bool exact = false;
    const QImage rastered = ThroughRaster(setup, draw, &exact);
    QVERIFY(exact);
    const Difference d = Compare(ThroughPainter(setup, draw), rastered);
    QVERIFY2(d.count == 0, qPrintable(d.Describe()));
}

QTEST_MAIN(TestRasterFrames)
#include "test_raster_frames.moc"
