// SPDX-License-Identifier: GPL-3.0-or-later
// Paint box: the frame is copied unscaled at the top-left corner with white
// around it, ShowFrame paints before it returns, and mouse events arrive as
// whole pixels of the box, also from outside it while a button is held.
// Mouse events go through the window as the platform's would, so that Qt's
// own press-and-hold grab is part of the test.
#define QTEST_QPA_MOUSE_HANDLING
#include "test_main.h"
#include "widgets/paint_box.h"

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

ZYK_WIDGET_TEST_MAIN(PaintBoxTest)
#include "test_paint_box.moc"
