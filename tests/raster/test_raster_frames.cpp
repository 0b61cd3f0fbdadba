// SPDX-License-Identifier: GPL-3.0-or-later
// The raster canvas against QPainter on whole frames: the composition drawn
// through RasterCanvas equals the same drawn through PainterCanvas, pixel for
// pixel, over a table of named settings (every curve mode and view, the window
// sizes, a wide one, every device pixel ratio) and a fixed random sample of
// settings whose shapes cross every edge of the picture.
#include "raster_compare.h"

#include "lesson/frame_settings.h"
#include "render/device_frame.h"

#include <QGuiApplication>
#include <QtTest>

#include <random>

using namespace zyk;
using namespace zyk::test;

// Composes whole frames from FrameSettings through both canvases and fails on the first check that
// finds unequal pixels or a frame the raster canvas did not take. The table test and the random
// test both go through FrameDifference, which composes a frame at a device pixel ratio; the
// clipped test calls the composition directly inside ThroughRaster and ThroughPainter, because the
// clip travels in a Setup. Each route builds its own FrameInput from the same settings. The
// metatype declaration lets FrameSettings be a column of the test tables, so it has to stand at
// global scope, before the first addColumn.
Q_DECLARE_METATYPE(zyk::FrameSettings)

class TestRasterFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with its table by name: the function ending in _data runs first, then the
    // slot of the same name once per row. Rename the two together, or the slot runs without its
    // table.
    void framesMatchThePainter_data();
    void framesMatchThePainter();
    // It has no table, so it runs once and loops over its samples itself.
    void randomFramesMatchThePainter();
    void clippedFramesMatchThePainter_data();
    void clippedFramesMatchThePainter();
};

namespace {

// The frame both ways; an empty string when they agree, else what differs.
QString FrameDifference(const FrameSettings &settings, double ratio)
{
    const QSize logical(settings.Width, settings.Height);
    QImage painted, rastered;
    // Built afresh for each route, so that whatever one composition changes in its input cannot
    // reach the other.
    FrameInput a = FrameInputOf(settings);
    ComposeAtDeviceRatio(painted, logical, ratio, a.State, a.Size, a.Switches);
    FrameInput b = FrameInputOf(settings);
    // A frame the raster canvas gives up on counts as a failure here, whereas the fuzzer merely
    // counts it and goes on.
    if (!ComposeRasterAtDeviceRatio(rastered, logical, ratio, b.State, b.Size, b.Switches))
        return QStringLiteral("the raster canvas did not take the frame");
    const Difference d = Compare(painted, rastered);
    // Images of different size give a count of -1, which is not 0 either, so they too come back as
    // a message.
    return d.count == 0 ? QString() : d.Describe();
}

// The heaviest frame: largest wheels, both curves, gears, 16 turns.
FrameSettings Heaviest()
{
    FrameSettings heaviest;
    heaviest.Inner = 300;
    heaviest.Outer = 200;
    heaviest.Curve = CurveMode::BothCurves;
    heaviest.Gear = true;
    // 5760 is 16 × 360, so the angle reaches the end of the sixteenth turn.
    heaviest.Angle = 5760;
    heaviest.Turns = 16;
    return heaviest;
}

} // namespace

void TestRasterFrames::framesMatchThePainter_data()
{
    // The names and types here have to match the QFETCH calls, and the values are streamed into a
    // row in this order.
    QTest::addColumn<FrameSettings>("settings");
    QTest::addColumn<double>("ratio");

    const FrameSettings heaviest = Heaviest();

    struct Row
    {
        const char *name;
        FrameSettings frame;
    };
    // Takes the settings by value, so each row changes its own copy and the base it starts from
    // stays as it was.
    auto with = [](FrameSettings f, auto change) {
        change(f);
        return f;
    };
    const FrameSettings plain;
    const Row rows[] = {
        {"default", plain},
        {"angle 1", with(plain, [](FrameSettings &f) { f.Angle = 1; })},
        {"angle 359.5", with(plain, [](FrameSettings &f) { f.Angle = 359.5; })},
        {"angle 5760", with(plain, [](FrameSettings &f) { f.Angle = 5760; })},
        {"hypocycloid",
         with(plain, [](FrameSettings &f) { f.Curve = CurveMode::Hypocycloid, f.Angle = 1000; })},
        {"both curves",
         with(plain, [](FrameSettings &f) { f.Curve = CurveMode::BothCurves, f.Angle = 1000; })},
        {"pure epicycloid", with(plain, [](FrameSettings &f) { f.Pure = true, f.Angle = 720; })},
        {"pure both", with(plain,
                           [](FrameSettings &f) {
                               f.Pure = true, f.Curve = CurveMode::BothCurves, f.Angle = 900;
                           })},
        {"gear epicycloid", with(plain, [](FrameSettings &f) { f.Gear = true, f.Angle = 400; })},
        {"gear hypocycloid", with(plain,
                                  [](FrameSettings &f) {
                                      f.Gear = true, f.Curve = CurveMode::Hypocycloid,
                                      f.Angle = 400;
                                  })},
        {"gear both", with(plain,
                           [](FrameSettings &f) {
                               f.Gear = true, f.Curve = CurveMode::BothCurves, f.Angle = 400;
                           })},
        {"offset +40", with(plain, [](FrameSettings &f) { f.Offset = 40, f.Angle = 1080; })},
        {"offset -30", with(plain, [](FrameSettings &f) { f.Offset = -30, f.Angle = 1080; })},
        {"D = 0", with(plain, [](FrameSettings &f) { f.Offset = -50, f.Angle = 600; })},
        {"D < 0", with(plain, [](FrameSettings &f) { f.Offset = -80, f.Angle = 600; })},
        {"r = 2", with(plain,
                       [](FrameSettings &f) {
                           f.Outer = 2, f.Curve = CurveMode::BothCurves, f.Angle = 700;
                       })},
        {"r = 2 gear",
         with(plain, [](FrameSettings &f) { f.Outer = 2, f.Gear = true, f.Angle = 700; })},
        {"non-closing 299", with(heaviest, [](FrameSettings &f) { f.Inner = 299; })},
        {"dot grid",
         with(plain, [](FrameSettings &f) { f.Grid = GridChoice::Dots, f.Angle = 500; })},
        {"paper grid",
         with(plain, [](FrameSettings &f) { f.Grid = GridChoice::Paper, f.Angle = 500; })},
        {"projector", with(plain, [](FrameSettings &f) { f.Projector = true, f.Angle = 900; })},
        {"projector gear both",
         with(heaviest, [](FrameSettings &f) { f.Projector = true, f.Grid = GridChoice::Dots; })},
        {"fit", with(heaviest, [](FrameSettings &f) { f.Fit = true; })},
        {"fit small",
         with(plain, [](FrameSettings &f) { f.Fit = true, f.Inner = 20, f.Outer = 7; })},
        {"curve facts",
         with(plain, [](FrameSettings &f) { f.Facts = true, f.Curve = CurveMode::BothCurves; })},
        {"curve facts projector",
         with(plain, [](FrameSettings &f) { f.Facts = true, f.Projector = true, f.Turns = 9; })},
        {"heaviest", heaviest},
        {"heaviest paper", with(heaviest, [](FrameSettings &f) { f.Grid = GridChoice::Paper; })},
        {"heaviest wide window",
         with(heaviest, [](FrameSettings &f) { f.Width = 1920, f.Height = 1053; })},
        {"wide window dots", with(plain,
                                  [](FrameSettings &f) {
                                      f.Width = 1920, f.Height = 1053, f.Grid = GridChoice::Dots;
                                  })},
        {"8192 wide",
         with(heaviest,
              [](FrameSettings &f) { f.Width = 8192, f.Height = 700, f.Grid = GridChoice::Dots; })},
        {"tiny",
         with(plain,
              [](FrameSettings &f) { f.Width = 3, f.Height = 2, f.Grid = GridChoice::Paper; })},
    };
    for (const Row &row : rows) {
        // Of the 32 rows, 31 run at four ratios and the widest at one, which makes 125 frames. At
        // ratio 1.25 that widest row would need 10240 device pixels.
        for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
            // 8192 wide stays at ratio 1: the limit is 8192 device pixels.
            if (row.frame.Width * ratio > 8192)
                continue;
            // The ratio is part of the row's name, which keeps the names distinct and lets one
            // frame be run alone, as in "tiny, ratio 1.25".
            QTest::addRow("%s, ratio %g", row.name, ratio) << row.frame << ratio;
        }
    }
}

void TestRasterFrames::framesMatchThePainter()
{
    QFETCH(FrameSettings, settings);
    QFETCH(double, ratio);
    const QString difference = FrameDifference(settings, ratio);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A fixed sample of settings over the sliders' whole ranges and beyond, in
// small and odd-sized pictures too, so that wheels, curves and grids cross
// every edge of the picture.
void TestRasterFrames::randomFramesMatchThePainter()
{
    // The engine's sequence is fixed by the standard, but the way uniform_int_distribution uses it
    // is not: the sample repeats from run to run, yet may differ with another standard library.
    // Adding, removing or moving a pick changes the samples that follow.
    std::mt19937 random(20260516);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QSize sizes[] = {{826, 665}, {200, 150}, {97, 313}, {411, 64}, {1, 1}, {640, 480}};
    // The screens' ratios, and odd ones a scale factor can make.
    const double ratios[] = {1.0, 1.25, 1.5, 2.0, 1.1, 0.75};
    const int samples = 1000;
    QStringList failures;
    for (int i = 0; i < samples; ++i) {
        FrameSettings f;
        // pick includes both ends, so 0 to 5 reaches all six sizes; the bound has to follow when
        // the array grows, as does the one for the ratios.
        const QSize size = sizes[pick(0, 5)];
        f.Width = size.width();
        f.Height = size.height();
        f.Inner = pick(20, 300);
        f.Outer = pick(2, 200);
        f.Offset = pick(-100, 100);
        // Half steps from 0 to 5760: a pick of 719 gives 359.5. Dividing by 2.0 rather than 2
        // keeps the half.
        f.Angle = pick(0, 11520) / 2.0;
        // The enum value is made from a plain number, so a mode numbered above 2 would not be
        // drawn until this bound is raised; the same goes for the grid.
        f.Curve = CurveMode(pick(0, 2));
        f.Pure = pick(0, 3) == 0;
        f.Gear = pick(0, 1) == 1;
        f.Grid = GridChoice(pick(0, 2));
        f.Projector = pick(0, 4) == 0;
        f.Fit = pick(0, 4) == 0;
        f.Facts = pick(0, 9) == 0;
        f.Turns = pick(1, 16);
        const double ratio = ratios[pick(0, 5)];
        const QString difference = FrameDifference(f, ratio);
        // Failures are gathered instead of ending the loop, so one run shows whether they share a
        // setting.
        if (!difference.isEmpty())
            failures << QStringLiteral("sample %1 (%2x%3 R %4 r %5 e %6 angle %7 mode %8 pure %9 "
                                       "gear %10 grid %11 projector %12 fit %13 ratio %14): %15")
                            .arg(i)
                            .arg(f.Width)
                            .arg(f.Height)
                            .arg(f.Inner)
                            .arg(f.Outer)
                            .arg(f.Offset)
                            .arg(f.Angle)
                            .arg(int(f.Curve))
                            .arg(f.Pure)
                            .arg(f.Gear)
                            .arg(int(f.Grid))
                            .arg(f.Projector)
                            .arg(f.Fit)
                            .arg(ratio)
                            .arg(difference);
    }
    // The count covers all failures, but at most the first 20 are printed; mid simply returns
    // fewer when there are fewer.
    QVERIFY2(
        failures.isEmpty(),
        qPrintable(QStringLiteral("%1 of %2 samples differ:\n").arg(failures.size()).arg(samples) +
                   failures.mid(0, 20).join('\n')));
}

void TestRasterFrames::clippedFramesMatchThePainter_data()
{
    QTest::addColumn<FrameSettings>("settings");
    QTest::addColumn<QRectF>("clip");
    FrameSettings heaviest = Heaviest();
    // 5000 is 13 × 360 + 320, so the frame stops partway through its fourteenth turn.
    heaviest.Angle = 5000;
    heaviest.Grid = GridChoice::Dots;
    FrameSettings plain;
    plain.Angle = 700;
    plain.Grid = GridChoice::Paper;
    // Rectangles as the layered frame recomposes them: a rolling wheel's box,
    // boxes across the picture's edges, a single pixel, a strip.
    QTest::newRow("wheel box") << heaviest << QRectF(300, 150, 260, 260);
    // Spans x from -30 to 90, so its first 30 columns lie outside the picture and the clip has to
    // be cut to the image.
    QTest::newRow("across the left edge") << heaviest << QRectF(-30, 40, 120, 200);
    QTest::newRow("across the bottom right corner") << plain << QRectF(700, 500, 300, 300);
    // Nearly everything is clipped away here, so this pixel shows whether cutting a line at the
    // clip shifts its steps.
    QTest::newRow("one pixel") << heaviest << QRectF(413, 332, 1, 1);
    QTest::newRow("strip") << plain << QRectF(0, 600, 826, 65);
}

// Frames drawn through a clip rectangle, as the layered frame draws the
// rectangles it recomposes.
void TestRasterFrames::clippedFramesMatchThePainter()
{
    QFETCH(FrameSettings, settings);
    QFETCH(QRectF, clip);
    // At ratio 1 logical and device pixels coincide, so the settings' size serves directly as the
    // image's size.
    const Setup setup{QSize(settings.Width, settings.Height), 1.0, clip};
    // Called once for each canvas, and builds its input inside, so both start from the same state.
    const auto draw = [&](Canvas &canvas) {
        FrameInput input = FrameInputOf(settings);
        Darstellungx(canvas, input.State, input.Size, input.Switches);
    };
    bool exact = false;
    const QImage rastered = ThroughRaster(setup, draw, &exact);
    // Checked before the comparison, because a canvas that did not take every call may have left
    // shapes out, and the pixel difference would then mislead.
    QVERIFY(exact);
    const Difference d = Compare(ThroughPainter(setup, draw), rastered);
    QVERIFY2(d.count == 0, qPrintable(d.Describe()));
}

QTEST_MAIN(TestRasterFrames)
#include "test_raster_frames.moc"
