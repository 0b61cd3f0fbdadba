// SPDX-License-Identifier: GPL-3.0-or-later
// Paint box: the frame is copied unscaled at the top-left corner with white
// around it, ShowFrame paints before it returns, and mouse events arrive as
// whole pixels of the box, also from outside it while a button is held.
// Mouse events go through the window as the platform's would, so that Qt's
// own press-and-hold grab is part of the test.
#define QTEST_QPA_MOUSE_HANDLING
#include "test_main.h"
#include "widgets/paint_box.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

using namespace zyk;

namespace {

// A frame whose every pixel differs from its neighbours and from white.
QImage PatternImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(10 * x % 256, 20 * y % 256, 100));
    }
    return image;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class PaintBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiesFrame_data();
    void copiesFrame();
    void showFramePaintsAtOnce();
    void mouseSignals();
    void qtThreadPoolTakesCopiesOf96Spans_data();
    void qtThreadPoolTakesCopiesOf96Spans();
};

void PaintBoxTest::copiesFrame_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("no frame") << QSize();
    QTest::newRow("smaller than the box") << QSize(12, 7);
    QTest::newRow("larger than the box") << QSize(40, 30);
}

void PaintBoxTest::copiesFrame()
{
    QFETCH(QSize, frameSize);

    PaintBox box;
    box.resize(20, 16);
    const QImage frame = frameSize.isValid() ? PatternImage(frameSize) : QImage();
    box.SetFrame(frameSize.isValid() ? &frame : nullptr);

    const QImage shown = box.grab().toImage();
    QCOMPARE(shown.size(), QSize(20, 16));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected =
                frame.rect().contains(x, y) ? frame.pixel(x, y) : qRgb(255, 255, 255);
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(expected));
        }
    }
}

void PaintBoxTest::showFramePaintsAtOnce()
{
    PaintBox box;
    box.resize(20, 16);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::qWait(20);

    PaintCounter counter;
    box.installEventFilter(&counter);
    box.ShowFrame();
    QCOMPARE(counter.count, 1);
}

void PaintBoxTest::mouseSignals()
{
    QWidget window;
    window.resize(200, 200);
    auto *box = new PaintBox(&window);
    box->setGeometry(50, 50, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(box->hasMouseTracking());

    QStringList log;
    connect(box, &PaintBox::MouseDown, box, [&log](Qt::MouseButton b, int x, int y) {
        log << QStringLiteral("down %1 %2 %3").arg(int(b)).arg(x).arg(y);
    });
    connect(box, &PaintBox::MouseMove, box,
            [&log](int x, int y) { log << QStringLiteral("move %1 %2").arg(x).arg(y); });
    connect(box, &PaintBox::MouseUp, box, [&log](Qt::MouseButton b, int x, int y) {
        log << QStringLiteral("up %1 %2 %3").arg(int(b)).arg(x).arg(y);
    });

    QTest::mouseMove(box, QPoint(10, 20));
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseMove(box, QPoint(-30, 120));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(-30, 120));
    QTest::mouseMove(box, QPoint(3, 4));
    QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
    QTest::mouseRelease(box, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));

    const QStringList expected = {
        QStringLiteral("move 10 20"),
        QStringLiteral("down %1 10 20").arg(int(Qt::LeftButton)),
        QStringLiteral("move -30 120"),
        QStringLiteral("up %1 -30 120").arg(int(Qt::LeftButton)),
        QStringLiteral("move 3 4"),
        QStringLiteral("down %1 3 4").arg(int(Qt::RightButton)),
        QStringLiteral("up %1 3 4").arg(int(Qt::RightButton)),
    };
    QCOMPARE(log, expected);
}

// The paint box copies in bands of 64 rows because Qt 6.4's raster engine
// splits a copy of 96 spans and more into pieces for its thread pool (the
// segments of QT_THREAD_PARALLEL_FILLS in qdrawhelper.cpp) when the painter's
// clip is not one rectangle, as in a paint event of several rectangles; a copy
// under a clip of one rectangle, or none, takes no pool. This probe states
// that rule. Should it fail, Qt's rule changed and the band height must follow.
void PaintBoxTest::qtThreadPoolTakesCopiesOf96Spans_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("pooled");
    // The clip: columns 0-99 and 150-249.
    QTest::newRow("64 rows in one rectangle of the clip") << 100 << 64 << false;
    QTest::newRow("95 rows in one rectangle of the clip") << 100 << 95 << false;
    QTest::newRow("96 rows in one rectangle of the clip") << 100 << 96 << true;
    QTest::newRow("48 rows across both rectangles") << 300 << 48 << true;
}

void PaintBoxTest::qtThreadPoolTakesCopiesOf96Spans()
{
    QFETCH(int, width);
    QFETCH(int, rows);
    QFETCH(bool, pooled);

    // The pool's only thread is kept busy: a copy that hands work to the pool
    // can finish only once that thread is free again.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore started, release;
    std::atomic<bool> finished = false;
    pool->start([&] {
        started.release();
        release.tryAcquire(1, 500);
        finished = true;
    });
    started.acquire();
    const QImage frame = PatternImage(QSize(300, rows));
    QImage target(frame.size(), QImage::Format_RGB32);
    {
        QPainter painter(&target);
        painter.setClipRegion(QRegion(0, 0, 100, rows) + QRegion(150, 0, 100, rows));
        painter.drawImage(QRectF(0, 0, width, rows), frame, QRect(0, 0, width, rows));
    }
    const bool waited = finished;
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
    QVERIFY2(waited == pooled,
             qPrintable(QStringLiteral("Qt %1 %2 a copy of %3 rows, %4 pixels wide, under a clip "
                                       "of two rectangles to its thread pool; the paint box's "
                                       "bands of 64 rows assume Qt 6.4's rule (from 96 spans "
                                       "on): measure again and set the band height anew")
                            .arg(QString::fromLatin1(qVersion()),
                                 waited ? QStringLiteral("hands") : QStringLiteral("does not hand"))
                            .arg(rows)
                            .arg(width)));
}

ZYK_WIDGET_TEST_MAIN(PaintBoxTest)
#include "test_paint_box.moc"
