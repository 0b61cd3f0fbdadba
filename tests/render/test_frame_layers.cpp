// SPDX-License-Identifier: GPL-3.0-or-later
// The animation's layered frames against the whole frame. The curve layer
// extended a few points at a time holds exactly the pixels QPainter sets for
// the whole polyline at once (seeded random walks, thin and wide pens, device
// pixel ratios above 1). And LayeredFrame, over every view at the window's
// device pixel ratios, through ticks over several turns, the wrap to 0 and a
// drag of "Innenkreis", gives after every frame the very pixels of the whole
// composition, while a tick recomposes only part of the frame: also where a
// curve closes and later turns repeat it, and where "Innenkreis" goes back and
// forth, so that kept fixed layers are taken again.
#include "raster/curve_layer.h"
#include "raster/frame_raster.h"
#include "raster/raster_canvas.h"
#include "render/device_frame.h"
#include "render/frame_layers.h"
#include "render/painter_canvas.h"
#include "render/raster_frame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

using namespace zyk;

class TestFrameLayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piecesPaintTheWholePolyline_data();
    void piecesPaintTheWholePolyline();
    void layingOverFollowsTheCurvesAcrossWideRows();
    void fixedLayerCopiesEveryPixel_data();
    void fixedLayerCopiesEveryPixel();
    void framesEqualTheWholeComposition_data();
    void framesEqualTheWholeComposition();
};

namespace {

// The polylines drawn whole by QPainter at the ratio, red on black.
QImage WholePolylines(const std::vector<std::vector<Point>> &lines, std::size_t count, QSize size,
                      qreal ratio, int penWidth)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(FrameClip(size));
    PainterCanvas canvas(painter);
    canvas.SetPenColor(colors::Red);
    canvas.SetPenWidth(penWidth);
    for (const std::vector<Point> &line : lines) {
        const std::size_t n = std::min(count, line.size());
        if (n < 2)
            continue;
        canvas.MoveTo(line[0].x, line[0].y);
        for (std::size_t i = 1; i < n; ++i)
            canvas.LineTo(line[i].x, line[i].y);
    }
    return image;
}

// Empty when the layer (zero where no curve is) has exactly the red pixels of
// image; otherwise the first pixel that differs.
QString LayerMismatch(const raster::PixelBuffer &layer, const QImage &image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *row = layer.Row(y);
        for (int x = 0; x < width; ++x) {
            const QRgb got = row[x] == 0 ? qRgb(0, 0, 0) : row[x];
            if (got != want[x])
                return QStringLiteral("pixel (%1, %2) is %3, QPainter has %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16)
                    .arg(want[x], 8, 16);
        }
    }
    return {};
}

// Empty when the layer laid over a black frame inside area shows image's
// pixels there and leaves the rest black; otherwise the first that differs.
QString LaidOverMismatch(const raster::CurveLayer &layer, const QImage &image,
                         const raster::PixelRect &area)
{
    QImage frame(image.size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    raster::PixelBuffer pixels = PixelsOf(frame);
    layer.LayOver(pixels, area);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *shown = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto *got = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool inside =
                x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            // As QImage::pixel reads an RGB32 pixel: opaque, whatever its top byte.
            const QRgb want = inside ? shown[x] | 0xFF000000u : qRgb(0, 0, 0);
            if ((got[x] | 0xFF000000u) != want)
                return QStringLiteral("laid over (%1, %2, %3, %4): pixel (%5, %6) is %7, not %8")
                    .arg(area.left)
                    .arg(area.top)
                    .arg(area.right)
                    .arg(area.bottom)
                    .arg(x)
                    .arg(y)
                    .arg(frame.pixel(x, y), 8, 16)
                    .arg(want, 8, 16);
        }
    }
    return {};
}

} // namespace

void TestFrameLayers::piecesPaintTheWholePolyline_data()
{
    QTest::addColumn<int>("stepLength");
    QTest::addColumn<int>("period"); // later turns repeat the first; 0: none
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("penWidth");
    const struct
    {
        const char *name;
        int stepLength, period;
    } walks[] = {
        {"short steps", 3, 0},
        {"long steps leaving the image", 40, 0},
        {"closing on the start", 4, 13},
    };
    const struct
    {
        const char *name;
        qreal ratio;
        int width;
    } pens[] = {{"1 @1", 1.0, 1},   {"3 @1", 1.0, 3}, {"1 @1.25", 1.25, 1},
                {"1 @1.5", 1.5, 1}, {"1 @2", 2.0, 1}, {"3 @2", 2.0, 3}};
    for (const auto &walk : walks)
        for (const auto &pen : pens)
            QTest::addRow("%s, pen %s", walk.name, pen.name)
                << walk.stepLength << walk.period << pen.ratio << pen.width;
}

void TestFrameLayers::piecesPaintTheWholePolyline()
{
    QFETCH(int, stepLength);
    QFETCH(int, period);
    QFETCH(qreal, ratio);
    QFETCH(int, penWidth);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> step(-stepLength, stepLength);
    std::uniform_int_distribution<int> piece(1, 5);
    const QSize size(90, 80);
    const double scale = raster::PainterScale(ratio);
    const QSize device = (QSizeF(size) * ratio).toSize();
    raster::CurveLayer layer;
    for (int walk = 0; walk < 40; ++walk) {
        // Two polylines, as the epicycloid and the hypocycloid share a layer.
        std::vector<std::vector<Point>> lines(2);
        for (std::vector<Point> &line : lines) {
            line.push_back({45, 40});
            for (int i = 1; i < 36; ++i) {
                const Point last = line.back();
                line.push_back(period > 0 && i >= period
                                   ? line[std::size_t(i - period)]
                                   : Point{last.x + step(random), last.y + step(random)});
            }
        }
        layer.Reset(device.width(), device.height(), scale,
                    raster::DeviceClip(0.0, 0.0, size.width() - 0.5, size.height() - 0.5, scale),
                    colors::Red, penWidth);
        std::size_t count = 0;
        while (count < lines[0].size()) {
            count = std::min(lines[0].size(), count + std::size_t(piece(random)));
            const std::span<const Point> polylines[] = {
                std::span<const Point>(lines[0].data(), count),
                std::span<const Point>(lines[1].data(), count)};
            layer.Extend(polylines);
            const QImage whole = WholePolylines(lines, count, size, ratio, penWidth);
            // Laid over a rectangle anywhere, partly outside the image too.
            std::uniform_int_distribution<int> x(-10, device.width() + 10);
            std::uniform_int_distribution<int> y(-10, device.height() + 10);
            const int x1 = x(random), x2 = x(random), y1 = y(random), y2 = y(random);
            const raster::PixelRect area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                         std::max(y1, y2)};
            QString mismatch = LayerMismatch(layer.Pixels(), whole);
            if (mismatch.isEmpty())
                mismatch = LaidOverMismatch(layer, whole, area);
            if (!mismatch.isEmpty())
                QFAIL(qPrintable(QStringLiteral("walk %1 with %2 points: %3")
                                     .arg(walk)
                                     .arg(count)
                                     .arg(mismatch)));
        }
    }
}

// A wide layer: laid over rectangles that start and end on either side of
// where one word of its pixel bits ends.
void TestFrameLayers::layingOverFollowsTheCurvesAcrossWideRows()
{
    const int width = 4300, height = 6;
    std::vector<Point> zigzag;
    for (int x = 1; x < width - 4; x += 37)
        zigzag.push_back({x, (x / 37) % 2 == 0 ? 1 : 4});
    raster::CurveLayer layer;
    layer.Reset(width, height, 1.0, raster::PixelRect{0, 0, width, height}, colors::Red, 1);
    const std::span<const Point> polylines[] = {zigzag};
    layer.Extend(polylines);
    QImage whole(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            whole.setPixel(
                x, y, layer.Pixels().Row(y)[x] == 0 ? qRgb(0, 0, 0) : layer.Pixels().Row(y)[x]);
    for (const raster::PixelRect &area :
         {raster::PixelRect{0, 0, width, height}, raster::PixelRect{2040, 0, 2060, height},
          raster::PixelRect{2047, 1, 2049, 5}, raster::PixelRect{2048, 0, 4096, height},
          raster::PixelRect{4095, 0, 4097, height}, raster::PixelRect{5, 0, 2047, height}}) {
        const QString mismatch = LaidOverMismatch(layer, whole, area);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void TestFrameLayers::fixedLayerCopiesEveryPixel_data()
{
    // One row of the fixed layer: '.' white, another letter another colour.
    QTest::addColumn<QString>("row");
    QTest::newRow("all white") << QStringLiteral("..............................");
    QTest::newRow("no white") << QStringLiteral("abcdefghijabcdefghijabcdefghij");
    QTest::newRow("runs at both edges") << QStringLiteral("bb..........cc.........dddd");
    QTest::newRow("single pixels") << QStringLiteral(".a.b..c...d....e.....f......g");
    QTest::newRow("long runs") << QStringLiteral("....aaaaaaaaaa....bbbbbbbbbbbbb...");
    QTest::newRow("a grid's row: more runs than kept")
        << QStringLiteral(".a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.");
}

// Each part of a row copied from the layer gives its pixels, white or not,
// however the part cuts the runs of pixels that are not white.
void TestFrameLayers::fixedLayerCopiesEveryPixel()
{
    QFETCH(QString, row);
    const int width = int(row.size());
    QImage image(width, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x)
        if (row[x] != QLatin1Char('.'))
            image.setPixel(x, 1, qRgb(row[x].toLatin1(), 0, x));
    const FixedLayer layer(image);
    for (int left = 0; left < width; ++left) {
        for (int right = left + 1; right <= width; ++right) {
            QImage frame(width, 2, QImage::Format_RGB32);
            frame.fill(Qt::black);
            layer.CopyTo(frame, raster::PixelRect{left, 0, right, 2});
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb want = x >= left && x < right ? image.pixel(x, y) : qRgb(0, 0, 0);
                    if (frame.pixel(x, y) != want)
                        QFAIL(qPrintable(QStringLiteral("copying %1 ... %2: pixel (%3, %4) is "
                                                        "%5, not %6")
                                             .arg(left)
                                             .arg(right - 1)
                                             .arg(x)
                                             .arg(y)
                                             .arg(frame.pixel(x, y), 8, 16)
                                             .arg(want, 8, 16)));
                }
        }
    }
}

namespace {

struct View
{
    const char *name;
    int inner, outer, offset, turns;
    CurveMode curve;
    bool pure, gear, dots, paper, projector, facts, fit;
};

// Every view of the scene; the rolling wheels at their largest where it counts.
// clang-format off
const View Views[] = {
    // name                         R    r    e  turns curve                 pure   gear   dots   paper  proj   facts  fit
    {"plain epicycloid",          150,  50,   0, 3, CurveMode::Epicycloid,  false, false, false, false, false, false, false},
    {"plain hypocycloid r 200",   300, 200,  30, 2, CurveMode::Hypocycloid, false, false, false, false, false, false, false},
    {"gear both r 200",           300, 200,   0, 2, CurveMode::BothCurves,  false, true,  false, false, false, false, false},
    {"gear both r 200, 7 turns",  300, 200,   0, 7, CurveMode::BothCurves,  false, true,  false, false, false, false, false},
    {"gear hypo dots",            137,  41,   7, 2, CurveMode::Hypocycloid, false, true,  true,  false, false, false, false},
    {"pure both paper",           150,  45,  25, 2, CurveMode::BothCurves,  true,  false, false, true,  false, false, false},
    {"projector gear both r 200", 300, 200,   0, 2, CurveMode::BothCurves,  false, true,  false, false, true,  false, false},
    {"curve facts both",          200,  70, -20, 2, CurveMode::BothCurves,  false, false, false, false, false, true,  false},
    {"fit gear both r 200",       300, 200,   0, 2, CurveMode::BothCurves,  false, true,  false, true,  false, false, true},
    {"all views pure epi",        250, 200,  40, 2, CurveMode::Epicycloid,  true,  false, true,  false, true,  true,  true},
};
// clang-format on

} // namespace

void TestFrameLayers::framesEqualTheWholeComposition_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<qreal>("ratio");
    for (int v = 0; v < int(std::size(Views)); ++v)
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
            QTest::addRow("%s @%g", Views[v].name, ratio) << v << ratio;
}

void TestFrameLayers::framesEqualTheWholeComposition()
{
    QFETCH(int, view);
    QFETCH(qreal, ratio);
    const View &v = Views[view];
    const FrameSize size = FrameSize::Uniform(826, 665);
    const QSize logical(size.PanelWidth, size.PanelHeight);
    const SceneSwitches switches{v.pure, v.gear, v.curve, v.facts, v.projector, v.fit};
    LessonState state;
    state.Pos1 = v.inner;
    state.Pos2 = v.outer;
    state.Pos3 = v.offset;
    state.Pos4 = v.turns;
    state.DotGrid = v.dots;
    state.PaperGrid = v.paper;

    LayeredFrame layers;
    QImage frame;
    QImage expected;
    QString step;
    qint64 partial = 0; // ticks that recomposed less than the whole frame
    auto show = [&](double angle) {
        state.RollAngle = angle;
        const QRegion changed = layers.Compose(frame, ratio, state, size, switches);
        LessonState whole = state;
        ComposeWholeFrame(expected, logical, ratio, whole, size, switches);
        QCOMPARE(frame.size(), expected.size());
        QCOMPARE(frame.devicePixelRatio(), ratio);
        // A row that holds the same pixels is passed over whole; only a row
        // that differs is searched for its first pixel.
        const int width = frame.width();
        for (int y = 0; y < frame.height(); ++y) {
            const auto *want = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
            const auto *got = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            if (std::equal(want, want + width, got))
                continue;
            for (int x = 0; x < width; ++x)
                if (want[x] != got[x])
                    QFAIL(
                        qPrintable(QStringLiteral("%1 at angle %2: pixel (%3, %4) is %5, the whole "
                                                  "frame has %6")
                                       .arg(step)
                                       .arg(angle)
                                       .arg(x)
                                       .arg(y)
                                       .arg(got[x], 8, 16)
                                       .arg(want[x], 8, 16)));
        }
        if (changed.boundingRect() != QRect(QPoint(0, 0), logical))
            ++partial;
    };
    const double end = 360.0 * v.turns;
    // Ticks as the lesson makes them: half the step width each, wrapping to 0
    // after the last turn.
    double angle = 0.0;
    auto ticks = [&](double width, int count) {
        for (int i = 0; i < count && !QTest::currentTestFailed(); ++i) {
            angle += width / 2.0;
            if (angle > end)
                angle = 0.0;
            show(angle);
        }
    };
    step = QStringLiteral("first frame");
    show(0.0);
    step = QStringLiteral("small ticks");
    ticks(1, 6);
    step = QStringLiteral("large ticks over all turns");
    ticks(87, int(end / 43.5) + 2);
    step = QStringLiteral("ticks across a whole turn's end");
    angle = 354.0;
    ticks(3, 6);
    step = QStringLiteral("after a write into the frame by someone else");
    frame.fill(Qt::black);
    ticks(1, 2);
    step = QStringLiteral("drag of Innenkreis");
    // The values one after another as a drag delivers them, then ticks on.
    for (const int inner : {v.inner - 1, v.inner - 3, v.inner - 6, v.inner - 4, v.inner - 1}) {
        state.Pos1 = inner;
        show(angle);
        if (QTest::currentTestFailed())
            return;
    }
    ticks(5, 4);
    step = QStringLiteral("Innenkreis back and forth");
    // The fixed layers of both values are kept and taken again.
    for (const int inner : {v.inner, v.inner - 1, v.inner, v.inner - 1, v.inner, v.inner - 1}) {
        state.Pos1 = inner;
        show(angle);
        ticks(1, 1);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(partial >= 10, "ticks recomposed the whole frame");
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestFrameLayers tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_frame_layers.moc"
