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
        QImage whole(size, QImage::Format_ARGB32_Premultiplied);
        QImage pieces(size, QImage::Format_ARGB32_Premultiplied);
        pieces.fill(Qt::transparent);
        int drawn = 0;
        bool closed = false;
        while (drawn < int(points.size()) - 1) {
            const int target = std::min(drawn + piece(random), int(points.size()) - 1);
            // A polyline back at its start is a closed outline to the painter, and
            // so is one that leaves it again: both are drawn afresh, as the layered
            // frame does.
            const bool closes = points[std::size_t(target)] == points[0];
            if (closes || closed) {
                pieces.fill(Qt::transparent);
                Draw(pieces, points, 0, target);
            } else {
                Draw(pieces, points, ChunkStart(points, drawn, target, inside, 0), target);
            }
            closed = closes;
            drawn = target;
            whole.fill(Qt::transparent);
            Draw(whole, points, 0, target);
            if (pieces != whole)
                QFAIL(qPrintable(
                    QStringLiteral("walk %1 differs after segment %2").arg(walk).arg(target)));
        }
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
        QImage whole(size, QImage::Format_ARGB32_Premultiplied);
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        int drawn = 0;
        bool closed = false;
        while (drawn < int(points.size()) - 1) {
            const int target = std::min(drawn + piece(random), int(points.size()) - 1);
            // As the layered frame does: a polyline that closes on its start, or
            // leaves it again, is drawn afresh.
            const bool closes = points[std::size_t(target)] == points[0];
            if (closes || closed) {
                layer.fill(Qt::transparent);
                Draw(layer, points, 0, target);
            } else {
                pieces.clear();
                CurvePieces(points, drawn, target, Period, inside, 0, pieces);
                for (const CurvePiece &p : pieces)
                    Draw(layer, points, p.from, p.to);
            }
            closed = closes;
            drawn = target;
            whole.fill(Qt::transparent);
            Draw(whole, points, 0, target);
            if (layer != whole)
                QFAIL(qPrintable(
                    QStringLiteral("walk %1 differs after segment %2").arg(walk).arg(target)));
        }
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
