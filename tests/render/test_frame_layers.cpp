// SPDX-License-Identifier: GPL-3.0-or-later
// Piecewise curve drawing: a polyline painted in pieces, each begun where
// ChunkStart says, paints exactly the pixels of the whole polyline painted at
// once; and so does a periodic one painted in the pieces CurvePieces picks,
// which leave out segments that repeat an earlier turn. Random walks of many
// directions, seeded, so a failure repeats.
#include "render/frame_layers.h"
#include "render/painter_canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

#include <random>
#include <vector>

using namespace zyk;

class TestFrameLayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piecesPaintTheWholePolyline_data();
    void piecesPaintTheWholePolyline();
    void repeatsLeftOutPaintTheWholePolyline_data();
    void repeatsLeftOutPaintTheWholePolyline();
};

namespace {

void Draw(QImage &image, std::span<const Point> points, int from, int to)
{
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    PainterCanvas canvas(painter);
    canvas.SetPenColor(colors::Red);
    canvas.MoveTo(points[std::size_t(from)].x, points[std::size_t(from)].y);
    for (int i = from + 1; i <= to; ++i)
        canvas.LineTo(points[std::size_t(i)].x, points[std::size_t(i)].y);
}

// Paints points onto a layer a few segments at a time (piece() of them), each
// time through extend(layer, drawn, target), or afresh when the polyline closes
// on its start or leaves it again (the painter takes it as a closed outline
// then), as the layered frame does. After every step the layer is compared with
// the whole polyline painted at once; returns the segment after which they
// first differ, or -1.
template <class Piece, class Extend>
int FirstDifference(const std::vector<Point> &points, const QSize &size, Piece piece, Extend extend)
{
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    int drawn = 0;
    bool closed = false;
    while (drawn < int(points.size()) - 1) {
        const int target = std::min(drawn + piece(), int(points.size()) - 1);
        const bool closes = points[std::size_t(target)] == points[0];
        if (closes || closed) {
            layer.fill(Qt::transparent);
            Draw(layer, points, 0, target);
        } else {
            extend(layer, drawn, target);
        }
        closed = closes;
        drawn = target;
        whole.fill(Qt::transparent);
        Draw(whole, points, 0, target);
        if (layer != whole)
            return target;
    }
    return -1;
}

} // namespace

void TestFrameLayers::piecesPaintTheWholePolyline_data()
{
    QTest::addColumn<int>("stepLength");
    QTest::addColumn<int>("pieceLength");
    QTest::newRow("short steps, short pieces") << 2 << 3;
    QTest::newRow("short steps, single segments") << 3 << 1;
    QTest::newRow("long steps, pieces of 5") << 9 << 5;
    QTest::newRow("long steps leaving the image") << 40 << 2;
}

void TestFrameLayers::piecesPaintTheWholePolyline()
{
    QFETCH(int, stepLength);
    QFETCH(int, pieceLength);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> step(-stepLength, stepLength);
    std::uniform_int_distribution<int> piece(1, pieceLength);
    const QSize size(120, 120);
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2);
    for (int walk = 0; walk < 300; ++walk) {
        std::vector<Point> points{{60, 60}};
        for (int i = 0; i < 40; ++i) {
            const Point last = points.back();
            points.push_back({last.x + step(random), last.y + step(random)});
        }
        const int differs = FirstDifference(
            points, size, [&] { return piece(random); },
            [&](QImage &layer, int drawn, int target) {
                Draw(layer, points, ChunkStart(points, drawn, target, inside, 0), target);
            });
        if (differs >= 0)
            QFAIL(qPrintable(
                QStringLiteral("walk %1 differs after segment %2").arg(walk).arg(differs)));
    }
}

void TestFrameLayers::repeatsLeftOutPaintTheWholePolyline_data()
{
    QTest::addColumn<int>("stepLength");
    QTest::addColumn<int>("stillPercent"); // steps of no length
    QTest::addColumn<int>("offPercent");   // vertices a pixel off their twin
    QTest::newRow("exact repeats") << 3 << 0 << 0;
    QTest::newRow("a few vertices off") << 3 << 0 << 5;
    QTest::newRow("steps of no length") << 2 << 30 << 0;
    QTest::newRow("no length and off") << 2 << 30 << 8;
    QTest::newRow("long steps, many off") << 7 << 10 << 25;
    QTest::newRow("leaving the image") << 30 << 10 << 5;
}

void TestFrameLayers::repeatsLeftOutPaintTheWholePolyline()
{
    QFETCH(int, stepLength);
    QFETCH(int, stillPercent);
    QFETCH(int, offPercent);
    std::mt19937 random(4321);
    std::uniform_int_distribution<int> step(-stepLength, stepLength);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> nudge(-1, 1);
    std::uniform_int_distribution<int> piece(1, 9);
    constexpr int Period = 25, Turns = 6;
    const QSize size(120, 120);
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2);
    std::vector<CurvePiece> pieces;
    for (int walk = 0; walk < 200; ++walk) {
        std::vector<Point> points{{60, 60}};
        for (int i = 1; i < Period; ++i) {
            const Point last = points.back();
            points.push_back(percent(random) < stillPercent
                                 ? last
                                 : Point{last.x + step(random), last.y + step(random)});
        }
        // Later turns repeat the first, except where rounding puts a vertex a
        // pixel off.
        for (int i = Period; i <= Period * Turns; ++i) {
            Point p = points[std::size_t(i - Period)];
            if (percent(random) < offPercent)
                p = Point{p.x + nudge(random), p.y + nudge(random)};
            points.push_back(p);
        }
        const int differs = FirstDifference(
            points, size, [&] { return piece(random); },
            [&](QImage &layer, int drawn, int target) {
                pieces.clear();
                CurvePieces(points, drawn, target, Period, inside, 0, pieces);
                for (const CurvePiece &p : pieces)
                    Draw(layer, points, p.from, p.to);
            });
        if (differs >= 0)
            QFAIL(qPrintable(
                QStringLiteral("walk %1 differs after segment %2").arg(walk).arg(differs)));
    }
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
