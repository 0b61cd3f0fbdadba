// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window as the program starts it, on one screen whose size and
// scale factor the caller sets (CMake runs this once per row of its table,
// with the offscreen platform's screen set from a configuration file and
// QT_SCALE_FACTOR). The window starts whole on the screen, keeps the designed
// size where there is room, keeps every control of the column in view, draws
// its frame at the screen's device resolution, and the drawing area shows
// that frame pixel for pixel, also while the animation runs.
#include "app/lesson_window.h"
#include "render/device_frame.h"
#include "render/frame_file.h"
#include "test_main.h"
#include "window/desktop_citizen.h"
#include "window/lesson_actions.h"
#include "window_fixture.h"

#include <QAction>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

using namespace zyk;
using namespace zyk::test;

class TestScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWholeOnTheScreen();
    void drawingAreaShowsTheFrame();
};

namespace {

// Where the drawing area on the screen differs from the window's frame; empty
// when it shows the frame exactly.
QString ScreenDiffers(TFInter &window)
{
    const QImage shown =
        Form(window).PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage frame = window.Frame().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != frame.size())
        return QStringLiteral("the drawing area is %1 x %2, the frame %3 x %4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(frame.width())
            .arg(frame.height());
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (shown.pixel(x, y) != frame.pixel(x, y))
                return QStringLiteral("first difference at device pixel (%1, %2)").arg(x).arg(y);
    return {};
}

} // namespace

void TestScreens::startsWholeOnTheScreen()
{
    TFInter window;
    PlaceOnScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QScreen *screen = window.screen();
    const QRect available = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    qInfo("screen %dx%d logical, ratio %.2f: window %dx%d", available.width(), available.height(),
          ratio, window.width(), window.height());

    QVERIFY(available.contains(window.frameGeometry()));
    const QMargins frame = window.windowHandle()->frameMargins();
    if (available.width() >= DesignedClientSize.width() + frame.left() + frame.right() &&
        available.height() >= DesignedClientSize.height() + frame.top() + frame.bottom())
        QCOMPARE(window.size(), DesignedClientSize);
    QVERIFY(window.width() >= MinimumClientSize.width() &&
            window.height() >= MinimumClientSize.height());

    // Every control of the lesson stays in view and the reset pass ran for
    // the size the window got.
    Form ui(window);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.TB1, ui.TB2, ui.TB3, ui.TB4, ui.Rx1,
                                                       ui.D2, ui.R3, ui.CB1, ui.CB2})
        QVERIFY2(IsOnScreen(w), qPrintable(w->objectName()));
    QCOMPARE(window.State().Scale, ScaleFor(ui.PaintBox1->width(), ui.PaintBox1->height()));
    // Where the description has to scroll, it shows its beginning.
    QCOMPARE(ui.M2->verticalScrollBar()->value(), 0);

    // The frame has the screen's device pixels.
    const QImage &image = window.Frame();
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), (QSizeF(ui.P12->size()) * ratio).toSize());
    // The very pixels QPainter draws at this ratio, whichever canvas drew them.
    {
        QImage painted;
        LessonState state = window.State();
        ComposeAtDeviceRatio(painted, ui.P12->size(), ratio, state,
                             FrameSize{ui.P12->width(), ui.P12->height(), ui.PaintBox1->width(),
                                       ui.PaintBox1->height()},
                             SceneSwitches{});
        QVERIFY(image == painted);
    }
    if (ratio == 1.0)
        return;
    // No dark line along the right and bottom edges, where this frame has
    // nothing to draw.
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(QColor(image.pixel(x, image.height() - 1)), QColor(Qt::white));
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(QColor(image.pixel(image.width() - 1, y)), QColor(Qt::white));
    // Not a magnified small frame: the same picture, drawn finer.
    QImage logical(ui.P12->size(), QImage::Format_RGB32);
    {
        QPainter painter(&logical);
        LessonState state = window.State();
        PaintFrame(painter, state, FrameSize::Uniform(logical.width(), logical.height()),
                   SceneSwitches{});
    }
    const QImage doubled =
        logical.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    qint64 same = 0;
    const QImage device = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            same += device.pixel(x, y) == doubled.pixel(x, y);
    const double share = double(same) / (qint64(device.width()) * device.height());
    qInfo("pixels equal to the magnified frame: %.4f", share);
    QVERIFY(share > 0.97);
    QVERIFY(share < 1.0);
}

void TestScreens::drawingAreaShowsTheFrame()
{
    TFInter window;
    PlaceOnScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString differs = ScreenDiffers(window);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("first frame: ") + differs));

    // While the animation runs, each tick's frame reaches the screen whole,
    // with both curves on gear wheels and with the curve facts' text.
    Form ui(window);
    ui.R3->click();
    ui.CB2->click();
    window.Actions().Action(QStringLiteral("facts"))->trigger();
    ui.D2->click();
    for (int tick = 1; tick <= 40; ++tick) {
        window.Timer1Timer(&window.Timer1());
        if (tick % 10 != 0)
            continue;
        QApplication::processEvents();
        differs = ScreenDiffers(window);
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("tick %1: ").arg(tick) + differs));
    }
    ui.D2->click();
}

ZYK_WIDGET_TEST_MAIN(TestScreens)
#include "test_screens.moc"
