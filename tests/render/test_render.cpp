// Frames rendered for real: the pixel rules of the painter canvas, the worked
// example as pixels, SVG output, and the command line with good and bad input.
#include "app/command_line.h"
#include "app/lesson_window.h"
#include "render/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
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

struct Result
{
    int exitCode = -1;
    QString err;
    QString out;
};

Result RunProgram(const QStringList &arguments,
                  const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZYK_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput())};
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
    void commandLineWritesFiles_data();
    void commandLineWritesFiles();
    void commandLineRefusesBadInput_data();
    void commandLineRefusesBadInput();
    void unwritableFile();
    void programSpeaksOnlyForItself();
    void germanQtTexts();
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

void TestRender::commandLineWritesFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("png with defaults") << QStringList{} << QStringLiteral("a.png");
    QTest::newRow("svg, every option")
        << QStringList{"--size",   "300x200", "--inner", "20",   "--outer", "200",
                       "--offset", "-100",    "--angle", "5760", "--curve", "both",
                       "--pure",   "--gear",  "--grid",  "paper"}
        << QStringLiteral("b.SVG");
    QTest::newRow("decimal comma angle")
        << QStringList{"--angle", "90,5", "--curve", "hypo", "--grid", "dots"}
        << QStringLiteral("c.png");
    QTest::newRow("fit, with Qt's own arguments")
        << QStringList{"--fit", "-style", "fusion", "-reverse", "--platform", "offscreen"}
        << QStringLiteral("d.png");
}

void TestRender::commandLineWritesFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const Result r = RunProgram(QStringList{"--render", path} + arguments);
    QVERIFY2(!r.err.contains(QLatin1String("zykloide:")), qPrintable(r.err));
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{file}); // no leftovers
    if (file.endsWith(QLatin1String(".png"))) {
        const QImage image(path);
        QCOMPARE(image.size(), QSize(826, 665));
    }
}

void TestRender::commandLineRefusesBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("inner too small") << QStringList{"--inner", "19"} << "--inner";
    QTest::newRow("inner too large") << QStringList{"--inner", "301"} << "--inner";
    QTest::newRow("outer too small") << QStringList{"--outer", "1"} << "--outer";
    QTest::newRow("offset too low") << QStringList{"--offset", "-101"} << "--offset";
    QTest::newRow("radius not whole") << QStringList{"--inner", "150.5"} << "--inner";
    QTest::newRow("offset not a number") << QStringList{"--offset", "zehn"} << "--offset";
    QTest::newRow("angle negative") << QStringList{"--angle", "-1"} << "--angle";
    QTest::newRow("angle above 16 turns") << QStringList{"--angle", "5760.5"} << "--angle";
    QTest::newRow("angle not a number") << QStringList{"--angle", "nan"} << "--angle";
    QTest::newRow("size zero") << QStringList{"--size", "0x100"} << "--size";
    QTest::newRow("size too large") << QStringList{"--size", "8193x100"} << "--size";
    QTest::newRow("size malformed") << QStringList{"--size", "400*400"} << "--size";
    QTest::newRow("unknown curve") << QStringList{"--curve", "cyclo"} << "--curve";
    QTest::newRow("unknown grid") << QStringList{"--grid", "lines"} << "--grid";
    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << "--colour";
    QTest::newRow("missing value") << QStringList{"--inner"} << "--inner";
    QTest::newRow("stray argument") << QStringList{"extra"} << "extra";
}

void TestRender::commandLineRefusesBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.png"));
    const Result r = RunProgram(QStringList{"--render", path} + arguments);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(mentions), qPrintable(r.err));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).isEmpty());

    // Without --render, the same words are refused before any window opens.
    QCOMPARE(RunProgram(arguments).exitCode, 2);
}

void TestRender::unwritableFile()
{
    QTemporaryDir dir;
    // Bad endings are input errors; a file that cannot be written is a failure.
    Result r = RunProgram({"--render", dir.filePath(QStringLiteral("bild.jpg"))});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains(QLatin1String(".png")));

    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    r = RunProgram({"--render", dir.filePath(QStringLiteral("folder.png"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QLatin1String("folder.png")));

    r = RunProgram({"--render", dir.filePath(QStringLiteral("nowhere/bild.svg"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});

    // An existing picture survives a refused call.
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    QVERIFY(RunProgram({"--render", kept}).exitCode == 0);
    const QByteArray before = [&] {
        QFile f(kept);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QCOMPARE(RunProgram({"--render", kept, "--outer", "0"}).exitCode, 2);
    QFile after(kept);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestRender::programSpeaksOnlyForItself()
{
    // A good --render prints nothing, also without a runtime folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QTemporaryDir dir;
    Result r = RunProgram({"--render", dir.filePath(QStringLiteral("a.png"))}, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());

    r = RunProgram({"--version"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^zykloide [0-9]+\\.[0-9]+\\.[0-9]+\n$"))
                 .match(r.out)
                 .hasMatch(),
             qPrintable(r.out));

    // Without a display the hint names the command that started the program.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("ZYK_COMMAND"), QStringLiteral("./run"));
    r = RunProgram({}, env);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("  ./run --render bild.png")), qPrintable(r.err));
    env.remove(QStringLiteral("ZYK_COMMAND"));
    r = RunProgram({}, env);
    QVERIFY2(r.err.contains(QStringLiteral(ZYK_PROGRAM " --render bild.png")), qPrintable(r.err));
}

void TestRender::germanQtTexts()
{
    // Debian's qt6-translations-l10n: Qt's own menus and dialogs in German.
    QVERIFY(InstallGermanQtTranslations());
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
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
