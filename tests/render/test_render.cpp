// Frames rendered for real: the pixel rules of the painter canvas, the worked
// example as pixels, and SVG output.
#include "render/frame_file.h"
#include "render/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace zyk;

namespace {

QImage Render(const RenderOptions &o)
{
    LessonState state = StateFor(o);
    QImage image(o.Width, o.Height, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintFrame(painter, state, FrameSize::Uniform(o.Width, o.Height), o.Switches);
    return image;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineToLeavesOutEndPoint();
    void boxesExcludeRightAndBottom();
    void workedExamplePixels();
    void pureCurveIsBlackOnWhite();
    void svgHoldsVertices();
};

void TestRender::lineToLeavesOutEndPoint()
{
    QImage image = WhiteImage(10, 10);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.MoveTo(1, 1);
        canvas.LineTo(5, 1);
        canvas.LineTo(5, 4);
    }
    for (int x = 1; x <= 5; ++x)
        QCOMPARE(image.pixel(x, 1), qRgb(0, 0, 0)); // the corner is painted
    QCOMPARE(image.pixel(6, 1), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(5, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 4), qRgb(255, 255, 255)); // the last end point is not
}

void TestRender::boxesExcludeRightAndBottom()
{
    QImage image = WhiteImage(12, 12);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.SetBrushColor(colors::Red);
        canvas.Rectangle(2, 2, 6, 6);
        canvas.Ellipse(1, 7, 11, 12);
    }
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(3, 3), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(6, 4), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(4, 6), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(11, 9), qRgb(255, 255, 255)); // ellipse spans x 1 ... 10
    QCOMPARE(image.pixel(10, 9), qRgb(0, 0, 0));
}

void TestRender::workedExamplePixels()
{
    RenderOptions o;
    o.Width = o.Height = 400;
    o.Angle = 90;
    const QImage image = Render(o);
    QCOMPARE(image.pixel(391, 331), qRgb(255, 0, 0));     // on the red epicycloid
    QCOMPARE(image.pixel(150, 390), qRgb(0, 0, 255));     // tracing-point marker
    QCOMPARE(image.pixel(200, 190), qRgb(255, 0, 0));     // fixed-centre marker
    QCOMPARE(image.pixel(200, 390), qRgb(255, 0, 0));     // rolling-centre marker
    QCOMPARE(image.pixel(250, 150), qRgb(240, 240, 240)); // inside the fixed circle
    QCOMPARE(image.pixel(220, 370), qRgb(255, 255, 128)); // inside the rolling circle
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(399, 399), qRgb(255, 255, 255));
}

void TestRender::pureCurveIsBlackOnWhite()
{
    RenderOptions o;
    o.Angle = 1440;
    o.Switches.PureCurve = true;
    o.Switches.BothSelected = true;
    const QImage image = Render(o);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

void TestRender::svgHoldsVertices()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frame.svg"));
    RenderOptions o;
    o.File = file;
    o.Width = o.Height = 400;
    o.Angle = 90;
    o.Switches.GearForm = true;
    QCOMPARE(RenderToFile(o), QString());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    QVERIFY(svg.contains("<polyline"));
    QVERIFY(svg.contains("350,190 "));
    QVERIFY(svg.contains(" 391,331 "));
    QVERIFY(svg.contains("M360,192 L350,188 L350,181 L359,177")); // the fixed wheel
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render.moc"
