// SPDX-License-Identifier: GPL-3.0-or-later
// Frames rendered for real: the pixel rules of the painter canvas, the worked
// example as pixels, SVG output, and how picture files are written: whole or
// not at all, never over something that is not a regular file.
#include "render/file_size_limit.h"
#include "render/frame_file.h"
#include "render/output_loader.h"
#include "render/painter_canvas.h"
#include "render/worksheet.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zyk;
using namespace zyk::test;

namespace {

// Checks the renderer in three ways: Render paints a frame straight into a bitmap, RenderToFile
// writes a picture within the test process and returns a message that is empty on success, and the
// built program is started with --render and judged by its exit code and error output. The tests
// of file writing set up a folder, remember its state through Contents or Entries, provoke a
// refusal or a failed write, and compare again. Slots ending in _data supply the rows for the slot
// of the same name, and the tests share no state, so their order does not matter.
QImage Render(const FrameSettings &o)
{
    FrameInput frame = FrameInputOf(o);
    // A new QImage holds undefined pixels and is not filled here, so PaintFrame has to cover the
    // background itself; the corner checks in workedExamplePixels depend on that.
    QImage image(o.Width, o.Height, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintFrame(painter, frame.State, frame.Size, frame.Switches);
    return image;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Without the fill the pixels are undefined, and the checks for untouched white pixels would
    // mean nothing.
    image.fill(Qt::white);
    return image;
}

// Outcome of one program run. The exit code stays -1 when the run did not end normally, so a
// comparison with 0 or 1 fails then.
struct Result
{
    int exitCode = -1;
    QString err;
};

// Runs the built program to its end and keeps its error output. A program that cannot be started,
// or is still running after 60 seconds, gives the default Result: -1 and no text.
Result RunProgram(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZYK_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        return {};
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into
    // -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// An unreadable file and an empty one both give an empty array. A test that compares old and new
// contents therefore needs to know that the old ones were not empty.
QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each entry of a folder with its type as lstat sees it: a link replaced by a
// file keeps its name but not its type.
QStringList Entries(const QString &folder)
{
    QStringList entries;
    // QDir::System adds pipes and links without a target, which a plain listing leaves out. The
    // default order by name makes two lists of the same folder comparable.
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::System)) {
        struct stat info
        {
        };
        lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &info);
        // Only the type bits are kept, in octal: a regular file named a.png gives "a.png 100000",
        // a link "a.png 120000", a pipe "a.png 10000". Changes of permissions or size do not show.
        entries << QStringLiteral("%1 %2").arg(name).arg(info.st_mode & S_IFMT, 0, 8);
    }
    return entries;
}

// A tmpfs of 64 KiB mounted on a fresh folder and then filled to the last
// byte: the disk that is full when a picture is written. Needs root and the
// right to mount; Available() says whether it could be made.
class FullDisk
{
public:
    // Without root the mount is not tried and the object stays unavailable, so the test can skip
    // instead of fail.
    FullDisk()
    {
        mountPoint_ = dir_.filePath(QStringLiteral("disk"));
        QDir().mkpath(mountPoint_);
        if (geteuid() != 0)
            return;
        // Only exit status 0 from mount counts; a missing mount command or a refused mount gives
        // another value and leaves mounted_ false.
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint_}) == 0;
    }
    // The body of the destructor runs before the members are destroyed, so the tmpfs is unmounted
    // before dir_ removes the folder beneath it. Files on the disk must be closed by then, or
    // umount finds it busy.
    ~FullDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {mountPoint_});
    }
    bool Available() const { return mounted_; }
    QString Path(const QString &name) const { return mountPoint_ + QLatin1Char('/') + name; }

    // Fills what is left with one file; says whether the disk is full now.
    bool Fill() const
    {
        QFile filler(Path(QStringLiteral("filler")));
        // Unbuffered, so that each write reaches the file system at once and its result shows
        // whether there was room.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'x');
        // Blocks of 512 bytes fill the disk quickly until one fails or is cut short; the single
        // bytes after that take up whatever is smaller than a block. The filler file stays in
        // place, so the room stays taken after it is closed.
        while (filler.write(block) == block.size()) {
        }
        QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    QString mountPoint_;
    bool mounted_ = false;
};

constexpr const char *FullDiskSkip =
    "needs root and a tmpfs mount to make a full disk (run the tests as root, as CI does)";

} // namespace

// Qt Test finds the tests through the private slots and calls them one by one. A slot with a _data
// partner runs once for each row of that partner's table.
class TestRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineToLeavesOutEndPoint();
    void boxesExcludeRightAndBottom();
    void workedExamplePixels();
    void pureCurveIsBlackOnWhite();
    void svgHoldsVertices();
    void svgMatchesPixelSizeAndEdges();
    void moduleBesideProgram_data();
    void moduleBesideProgram();
    void refusedTargets_data();
    void refusedTargets();
    void linkToFileIsWrittenThrough();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
};

// Draws a corner of two connected lines and checks which end points receive a pixel.
void TestRender::lineToLeavesOutEndPoint()
{
    QImage image = WhiteImage(10, 10);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.MoveTo(1, 1);
        canvas.LineTo(5, 1);
        canvas.LineTo(5, 4);
    }
    // The first line covers x 1 to 4 and leaves out its end at 5; pixel (5, 1) is black because
    // the second line starts there.
    for (int x = 1; x <= 5; ++x)
        QCOMPARE(image.pixel(x, 1), qRgb(0, 0, 0)); // the corner is painted
    QCOMPARE(image.pixel(6, 1), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(5, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 4), qRgb(255, 255, 255)); // the last end point is not
}

// Boxes are given by left, top, right and bottom, with the last two outside the shape.
// Rectangle(2, 2, 6, 6) thus covers pixels 2 to 5 each way: a black outline at 2 and 5, red at 3
// and 4, nothing at 6.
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
    // Row 9 is the middle of the ellipse's rows 7 to 11, where it is widest, so its right edge
    // must show at x = 10.
    QCOMPARE(image.pixel(11, 9), qRgb(255, 255, 255)); // ellipse spans x 1 ... 10
    QCOMPARE(image.pixel(10, 9), qRgb(0, 0, 0));
}

// Checks one pixel for each part of the scene, so a wrong colour, position or painting order shows
// up by itself. The rolling centre lies 200 pixels below the fixed one, and the tracing point 50
// pixels to the left of the rolling centre.
void TestRender::workedExamplePixels()
{
    FrameSettings o;
    o.Width = o.Height = 400;
    o.Angle = 90;
    const QImage image = Render(o);
    QCOMPARE(image.pixel(391, 331), qRgb(255, 0, 0));     // on the red epicycloid
    QCOMPARE(image.pixel(150, 390), qRgb(0, 0, 255));     // tracing-point marker
    QCOMPARE(image.pixel(200, 190), qRgb(255, 0, 0));     // fixed-centre marker
    QCOMPARE(image.pixel(200, 390), qRgb(255, 0, 0));     // rolling-centre marker
    // A point 50 right of and 40 above the fixed centre (200, 190), about 64 pixels away and clear
    // of the marker.
    QCOMPARE(image.pixel(250, 150), qRgb(240, 240, 240)); // inside the fixed circle
    QCOMPARE(image.pixel(220, 370), qRgb(255, 255, 128)); // inside the rolling circle
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(399, 399), qRgb(255, 255, 255));
}

// Collects every colour in the picture. The set must hold exactly two, so a marker, a filled wheel
// or a smoothed grey edge would fail the test, and so would a blank picture.
void TestRender::pureCurveIsBlackOnWhite()
{
    FrameSettings o;
    o.Angle = 1440;
    o.Pure = true;
    o.Curve = CurveMode::BothCurves;
    const QImage image = Render(o);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

// Looks for known vertices in the SVG text, which ties the file to the same geometry as the
// pixels: 391,331 is also the curve point that workedExamplePixels checks.
void TestRender::svgHoldsVertices()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frame.svg"));
    FrameSettings o;
    o.Width = o.Height = 400;
    o.Angle = 90;
    o.Gear = true;
    QCOMPARE(RenderToFile(file, o), QString());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    QVERIFY(svg.contains("<polyline"));
    // The spaces are part of the check: a space after the pair means another vertex follows, and
    // one before it keeps a longer number such as 1391 from matching.
    QVERIFY(svg.contains("350,190 "));
    QVERIFY(svg.contains(" 391,331 "));
    QVERIFY(svg.contains("M360,192 L350,188 L350,181 L359,177")); // the fixed wheel
}

void TestRender::svgMatchesPixelSizeAndEdges()
{
    // The default picture, whose scene keeps well away from the edges.
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("frame.svg"));
    FrameSettings o;
    const int w = o.Width, h = o.Height;
    QCOMPARE(RenderToFile(svgPath, o), QString());
    const QByteArray svg = Contents(svgPath);
    // Cuts out the opening svg tag alone, so that sizes given on inner elements cannot satisfy the
    // checks.
    const qsizetype start = svg.indexOf("<svg");
    const QByteArray header = svg.mid(start, svg.indexOf('>', start) - start);
    // The space before width and height keeps attributes that merely end in these words, such as
    // stroke-width, from matching.
    QVERIFY2(header.contains(QStringLiteral(" width=\"%1\"").arg(w).toUtf8()) &&
                 header.contains(QStringLiteral(" height=\"%1\"").arg(h).toUtf8()),
             header.constData());
    QVERIFY(header.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(w).arg(h).toUtf8()));

    // Drawn at its own size, the picture's outermost columns and rows are as
    // white as the bitmap's: the frame's outline lies outside both.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(w, h));
    QImage image(w, h, QImage::Format_RGB32);
    // Green shows whatever the SVG leaves unpainted; the white edges below must come from the file
    // and not from the image's own background.
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    for (int y = 0; y < h; ++y) {
        QCOMPARE(image.pixel(0, y), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(w - 1, y), qRgb(255, 255, 255));
    }
    for (int x = 0; x < w; ++x) {
        QCOMPARE(image.pixel(x, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(x, h - 1), qRgb(255, 255, 255));
    }
}

void TestRender::moduleBesideProgram_data()
{
    // A copy of the program in a folder of its own, with the output module
    // where the package puts it, missing, or unreadable; run from another
    // folder, so that only the program's own place can lead to the module.
    QTest::addColumn<QString>("module"); // "real", "none" or "broken"
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // a pattern, empty for none
    // The last row shows that a PNG does without the module: the same folder that makes the SVG
    // fail with exit code 1 gives a picture and exit code 0.
    QTest::newRow("SVG with the module") << "real"
                                         << "bild.svg" << 0 << QString();
    QTest::newRow("SVG without it")
        << "none"
        << "bild.svg" << 1 << "Modul für SVG und Drucken „.*zykloide-output.so“ fehlt";
    QTest::newRow("SVG with a broken one")
        << "broken"
        << "bild.svg" << 1 << "Modul für SVG und Drucken „.*“ lässt sich nicht laden";
    QTest::newRow("PNG without it") << "none"
                                    << "bild.png" << 0 << QString();
}

// Builds the program folder for one row, runs the copy, and checks exit code, error output and
// target file together.
void TestRender::moduleBesideProgram()
{
    QFETCH(QString, module);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString programFolder = dir.filePath(QStringLiteral("bin"));
    const QString program = programFolder + QStringLiteral("/zykloide");
    QVERIFY(QDir().mkpath(programFolder));
    // QFile::copy carries the permissions over, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(ZYK_PROGRAM), program));
    // The same function gives the place of the module for the original and for the copy, so the
    // test holds no path of its own that could drift from the program's.
    const QString modulePath = OutputModulePath(programFolder);
    QVERIFY(QDir().mkpath(QFileInfo(modulePath).path()));
    if (module == QLatin1String("real")) {
        QVERIFY(QFile::copy(OutputModulePath(QFileInfo(QStringLiteral(ZYK_PROGRAM)).path()),
                            modulePath));
    } else if (module == QLatin1String("broken")) {
        QFile broken(modulePath);
        // The file exists but is no shared library, so finding it succeeds and loading it fails;
        // this gives a different message from a missing module.
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no ELF file") > 0);
    }
    const QString target = dir.filePath(file);
    QProcess process;
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, {QStringLiteral("--render"), target});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), exitCode);
    // A row without a message expects silence on the error output and a picture of more than 100
    // bytes. The other rows expect that no target file was created.
    if (message.isEmpty()) {
        QCOMPARE(err, QString());
        QVERIFY(Contents(target).size() > 100);
    } else {
        QVERIFY2(QRegularExpression(message).match(err).hasMatch(), qPrintable(err));
        QVERIFY(!QFileInfo::exists(target));
    }
}

// Table of targets that must be refused, each with a pattern for the reason. rootMayWrite marks
// the rows that rest on permission bits, which do not stop root.
void TestRender::refusedTargets_data()
{
    QTest::addColumn<QString>("target"); // inside a fresh folder, unless absolute
    QTest::addColumn<QString>("reason"); // a pattern
    QTest::addColumn<bool>("rootMayWrite");
    QTest::newRow("missing folder") << "fehlt/bild.svg"
                                    << "Ordner „.*/fehlt“ gibt es nicht" << false;
    QTest::newRow("folder") << "ordner.png"
                            << "Ordner" << false;
    QTest::newRow("pipe") << "pipe.png"
                          << "keine gewöhnliche Datei" << false;
    QTest::newRow("link to a pipe") << "link-pipe.svg"
                                    << "keine gewöhnliche Datei" << false;
    QTest::newRow("link to a folder") << "link-ordner.png"
                                      << "Ordner" << false;
    QTest::newRow("link loop") << "kreis-a.png"
                               << "im Kreis" << false;
    QTest::newRow("link into a missing folder") << "link-fehlt.png"
                                                << "Ordner „.*/fehlt“ gibt es nicht" << false;
    // The name has 304 characters with its ending, more than the 255 bytes that common Linux file
    // systems allow for one name.
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) + ".png"
                                   << "zu lang" << false;
    QTest::newRow("no permission")
        << "gesperrt/bild.png"
        << "Berechtigung zum Schreiben in den Ordner „.*/gesperrt“" << true;
    QTest::newRow("folder inside a closed folder")
        << "verschlossen/innen/bild.png"
        << "keine Berechtigung, den Ordner „.*/verschlossen/innen“ zu öffnen" << true;
    QTest::newRow("read-only file in a writable folder")
        << "schreibgeschuetzt.png"
        << "die Datei ist schreibgeschützt" << true;
    // /proc takes no new files; only root gets as far as trying.
    QTest::newRow("folder that takes no files")
        << "/proc/zykloide.png"
        << "„/proc“ lassen sich keine Dateien anlegen|"
           "Berechtigung zum Schreiben in den Ordner „/proc“"
        << false;
}

// Creates all the obstacles in a fresh folder, tries one target through RenderToFile and then
// through the program, and compares the folder after each attempt.
void TestRender::refusedTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(bool, rootMayWrite);
    if (rootMayWrite && geteuid() == 0)
        QSKIP("root may write into any folder and over any file");
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("ordner.png")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("gesperrt")));
    // Reading and entering remain allowed, writing does not: the folder can be looked into but
    // takes no new file.
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/gesperrt"),
                                  QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("verschlossen/innen")));
    // This must follow mkpath, since a folder without any permission can no longer be entered, not
    // even to create the inner one.
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/verschlossen"), {}));
    const QByteArray pipe = QFile::encodeName(folder + QStringLiteral("/pipe.png"));
    // Opening a pipe for writing normally waits until someone reads from it, so a program that did
    // not refuse it could hang here.
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    // Relative link targets are resolved from the folder that holds the link, so the plain name is
    // enough.
    QVERIFY(QFile::link(QStringLiteral("pipe.png"), folder + QStringLiteral("/link-pipe.svg")));
    QVERIFY(QFile::link(QStringLiteral("ordner.png"), folder + QStringLiteral("/link-ordner.png")));
    // The two links point at each other, so following either never reaches a file.
    QVERIFY(QFile::link(QStringLiteral("kreis-b.png"), folder + QStringLiteral("/kreis-a.png")));
    QVERIFY(QFile::link(QStringLiteral("kreis-a.png"), folder + QStringLiteral("/kreis-b.png")));
    QVERIFY(
        QFile::link(QStringLiteral("fehlt/bild.png"), folder + QStringLiteral("/link-fehlt.png")));
    {
        QFile readOnly(folder + QStringLiteral("/schreibgeschuetzt.png"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly) && readOnly.write("alt") == 3);
        QVERIFY(readOnly.setPermissions(QFile::ReadOwner));
    }
    // Taken after the last obstacle is in place, so any later difference comes from the attempts
    // to write.
    const QStringList before = Entries(folder);

    // An absolute target such as /proc/zykloide.png is used as it stands; the others are put
    // inside the fresh folder.
    const QString path = target.startsWith(QLatin1Char('/')) ? target : folder + u'/' + target;
    const QRegularExpression expected(reason);
    const QString message = RenderToFile(path, FrameSettings{});
    QVERIFY2(expected.match(message).hasMatch(), qPrintable(message));
    QVERIFY(message.startsWith(QStringLiteral("Die Datei")));

    // Nothing replaced, nothing left behind; links are still links, the pipe
    // is still a pipe, the old file keeps its contents.
    QCOMPARE(Entries(folder), before);
    QCOMPARE(Contents(folder + QStringLiteral("/schreibgeschuetzt.png")), QByteArray("alt"));

    // The command line refuses the same way, with exit code 1.
    const Result r = RunProgram({"--render", path});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(expected.match(r.err).hasMatch(), qPrintable(r.err));
    QCOMPARE(Entries(folder), before);
    // Gives the permissions back so that QTemporaryDir can enter both folders and delete them when
    // dir goes out of scope.
    for (const QString &locked : {QStringLiteral("/gesperrt"), QStringLiteral("/verschlossen")})
        QFile::setPermissions(folder + locked,
                              QFile::WriteOwner | QFile::ReadOwner | QFile::ExeOwner);
}

// Writing to a link must replace the contents of the file it points to and leave the link itself
// alone.
void TestRender::linkToFileIsWrittenThrough()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("bild.png"));
    const QString link = dir.filePath(QStringLiteral("verweis.png"));
    QFile old(real);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
    // Closing flushes the old contents to disk before another process works on the file.
    old.close();
    QVERIFY(QFile::link(QStringLiteral("bild.png"), link));

    QCOMPARE(RunProgram({"--render", link, "--size", "120x80"}).exitCode, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    // The old text is no picture, so a size of 120 by 80 shows that the new one arrived in the
    // linked file.
    QCOMPARE(QImage(real).size(), QSize(120, 80));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System),
             (QStringList{"bild.png", "verweis.png"}));
}

void TestRender::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("throughProgram"); // --render, or the window's RenderToFile
    QTest::newRow("svg by --render") << "keep.svg" << true;
    QTest::newRow("png by --render") << "keep.png" << true;
    QTest::newRow("svg by RenderToFile") << "keep.svg" << false;
    QTest::newRow("png by RenderToFile") << "keep.png" << false;
}

// Writes a small picture while there is room, fills the disk, then tries a large one over it. The
// small picture must survive byte for byte.
void TestRender::fullDiskKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(bool, throughProgram);
    FullDisk disk;
    if (!disk.Available())
        QSKIP(FullDiskSkip);
    const QString path = disk.Path(name);
    QCOMPARE(RunProgram({"--render", path, "--size", "60x40"}).exitCode, 0);
    const QByteArray before = Contents(path);
    // Contents gives the same empty array for an unreadable file, so without this check the later
    // comparison could hold between two empty results.
    QVERIFY(!before.isEmpty());
    QVERIFY(disk.Fill());

    // A picture far larger than any room left.
    const QStringList heavy{"--size", "3000x3000", "--grid",  "paper", "--curve",
                            "both",   "--gear",    "--angle", "5760"};
    QString message;
    if (throughProgram) {
        const Result r = RunProgram(QStringList{"--render", path} + heavy);
        QCOMPARE(r.exitCode, 1);
        message = r.err;
    } else {
        // The same settings as the words in heavy, so both ways face the same task; a change to
        // one belongs in the other too.
        FrameSettings o;
        o.Width = o.Height = 3000;
        o.Angle = 5760;
        o.Grid = GridChoice::Paper;
        o.Gear = true;
        o.Curve = CurveMode::BothCurves;
        message = RenderToFile(path, o);
    }
    QVERIFY2(message.contains(QStringLiteral("nicht genug Platz")), qPrintable(message));
    QCOMPARE(Contents(path), before);
    // The filler and the old picture are all that may be there; an unfinished file under another
    // name would appear as a third entry.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
             (QStringList{"filler", name}));
}

void TestRender::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("throughProgram");
    QTest::newRow("png by --render") << "keep.png" << true;
    QTest::newRow("svg by --render") << "keep.svg" << true;
    QTest::newRow("png by RenderToFile") << "keep.png" << false;
    QTest::newRow("svg by RenderToFile") << "keep.svg" << false;
    // The PDF row does not run the program or RenderToFile: the test recognises it by its ending
    // and passes finished bytes to WriteWholeFile.
    QTest::newRow("pdf by WriteWholeFile") << "keep.pdf" << false;
}

// Puts a short text where the picture should go, makes the write fail by a size limit in one of
// three ways, and expects the text to be unchanged.
void TestRender::failedWriteKeepsOldFile()
{
    // Every picture file stops at 4 KiB: the write fails in the middle, as on
    // a disk that fills up while the file is written.
    QFETCH(QString, name);
    QFETCH(bool, throughProgram);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray before("the old file, kept whole");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    FrameSettings heavy;
    heavy.Width = heavy.Height = 1000;
    heavy.Grid = GridChoice::Paper;
    heavy.Angle = 5760;
    QString message;
    if (throughProgram) {
        QProcess shell;
        // In POSIX sh, ulimit -f counts blocks of 512 bytes, so 8 gives 4096. The empty trap
        // ignores SIGXFSZ, and this survives exec, so an oversized write returns an error instead
        // of killing the program. The word sh after the script becomes $0, which makes "$@" start
        // with the program. Through exec, the exit status and error output are the program's own.
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$@\""),
                     QStringLiteral("sh"), QStringLiteral(ZYK_PROGRAM), QStringLiteral("--render"),
                     path, QStringLiteral("--size"), QStringLiteral("1000x1000"),
                     QStringLiteral("--grid"), QStringLiteral("paper"), QStringLiteral("--angle"),
                     QStringLiteral("5760")});
        QVERIFY(shell.waitForFinished(60000));
        // Death by the signal would count as a crash exit, so this shows that the program met the
        // error and ended by itself.
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QCOMPARE(shell.exitCode(), 1);
        message = QString::fromLocal8Bit(shell.readAllStandardError());
    } else if (name.endsWith(QLatin1String(".pdf"))) {
        QString error;
        const QByteArray pdf = WorksheetPdf(
            heavy, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 1200,
            &error);
        // A PDF of 4096 bytes or less would fit under the limit and the write would not fail, so
        // the size is checked first.
        QVERIFY2(pdf.size() > 4096, qPrintable(error));
        // Declared after the PDF is built and inside this branch, so it is in force for
        // WriteWholeFile and gone before the checks below.
        const FileSizeLimit limit(4096);
        message = WriteWholeFile(path, pdf);
    } else {
        const FileSizeLimit limit(4096);
        message = RenderToFile(path, heavy);
    }
    QVERIFY2(message.contains(QStringLiteral("Die Datei")) &&
                 message.contains(QStringLiteral("zu groß")),
             qPrintable(message));
    QCOMPARE(Contents(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name}); // nothing left behind
}

// Written out instead of a QTEST macro because the platform has to be chosen before the
// application object exists. The result is the number of failed tests, so 0 means success.
int main(int argc, char **argv)
{
    // Lets the tests run without a display, while a platform that is already set is kept. The
    // programs started through QProcess inherit the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render.moc"
