// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files on the disk: written whole and read back; every path that names
// no lesson (missing, a folder, a pipe, a device, a link to one, a link loop,
// a huge, binary or damaged file) is refused with a German message naming the
// file, and without waiting or reading more than a lesson's size.
#include "render/lesson_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zyk;

// Takes settings to disk and back, then points the reader at a table of good and bad paths.
// Success is an empty text: WriteLessonFile returns its message, ReadLessonFile puts it in Error
// beside the settings. A row that runs builds the full set of files, links and special files in a
// temporary folder of its own and then reads the one path it names, so rows share no state. Row
// and fixture meet by file name alone.
class TestLessonFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenAndReadBack();
    void refused_data();
    void refused();
};

void TestLessonFile::writtenAndReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rosette.zykloide"));
    FrameSettings settings;
    settings.Inner = 240;
    settings.Outer = 90;
    settings.Angle = 1080.5;
    settings.Curve = CurveMode::BothCurves;
    settings.Grid = GridChoice::Paper;
    settings.Fit = true;
    QCOMPARE(WriteLessonFile(path, settings), QString());
    const LessonFileContents read = ReadLessonFile(path);
    QCOMPARE(read.Error, QString());
    QVERIFY(read.Settings == settings);

    // Settings no option accepts are not written, and the old file stays.
    FrameSettings wide = settings;
    // 900 lies outside what the writer accepts. Its message has to quote the number, and reading
    // the file afterwards must still give the 240 written before.
    wide.Inner = 900;
    const QString error = WriteLessonFile(path, wide);
    QVERIFY2(error.contains(QStringLiteral("900")), qPrintable(error));
    QVERIFY(ReadLessonFile(path).Settings == settings);
}

void TestLessonFile::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // a regular expression; empty: read
    QTest::newRow("a lesson") << "gut.zykloide"
                              << "";
    QTest::newRow("a link to a lesson") << "link-gut.zykloide"
                                        << "";
    QTest::newRow("missing") << "fehlt.zykloide"
                             << "die Datei gibt es nicht";
    QTest::newRow("in a missing folder") << "fehlt/gut.zykloide"
                                         << "die Datei gibt es nicht";
    QTest::newRow("a folder") << "ordner.zykloide"
                              << "ein Ordner, keine Datei";
    // Nobody holds the pipe's writing end, so a plain blocking open for reading would wait for
    // ever.
    QTest::newRow("a FIFO") << "pipe.zykloide"
                            << "keine gewöhnliche Datei";
    QTest::newRow("a link to a FIFO") << "link-pipe.zykloide"
                                      << "keine gewöhnliche Datei";
    QTest::newRow("a device") << "/dev/zero"
                              << "keine gewöhnliche Datei";
    QTest::newRow("a link to a device") << "link-geraet.zykloide"
                                        << "keine gewöhnliche Datei";
    QTest::newRow("a link loop") << "kreis-a.zykloide"
                                 << "führt im Kreis";
    QTest::newRow("huge (a sparse gigabyte)") << "riesig.zykloide"
                                              << "mit 1073741824 Bytes zu groß";
    QTest::newRow("binary") << "bild.zykloide"
                            << "Zeile 1: enthält Bytes, die kein UTF-8";
    QTest::newRow("a wrong value") << "falsch.zykloide"
                                   << "Zeile 2: „inner“ erwartet";
    QTest::newRow("unreadable") << "gesperrt.zykloide"
                                << "keine Berechtigung zum Lesen";
}

void TestLessonFile::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Permission bits do not stop root, who would read the file and get no message.
    if (name.startsWith(QLatin1String("gesperrt")) && geteuid() == 0)
        QSKIP("root may read any file");
    QTemporaryDir dir;
    const QString folder = dir.path();
    auto write = [&](const char *file, const QByteArray &bytes) {
        QFile f(folder + u'/' + QLatin1String(file));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    write("gut.zykloide", "# zykloide\ninner 250\n");
    write("bild.zykloide", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    write("falsch.zykloide", "# zykloide\ninner 2500\n");
    write("gesperrt.zykloide", "inner 250\n");
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/gesperrt.zykloide"), {}));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("ordner.zykloide")));
    QCOMPARE(mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.zykloide")).constData(), 0600),
             0);
    {
        QFile huge(folder + QStringLiteral("/riesig.zykloide"));
        // resize() sets the length without writing data: 1 << 30 is the 1073741824 bytes the row's
        // message quotes, and where the file system knows sparse files they take next to no room.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(1LL << 30));
    }
    // Target first, then link name. Relative targets count from the link's own folder, and a link
    // may be made before its target exists, so the last two can point at each other.
    const std::pair<const char *, const char *> links[] = {
        {"gut.zykloide", "link-gut.zykloide"},
        {"pipe.zykloide", "link-pipe.zykloide"},
        {"/dev/zero", "link-geraet.zykloide"},
        {"kreis-b.zykloide", "kreis-a.zykloide"},
        {"kreis-a.zykloide", "kreis-b.zykloide"}};
    for (const auto &[to, from] : links)
        QVERIFY(QFile::link(QLatin1String(to), folder + u'/' + QLatin1String(from)));

    const QString path = name.startsWith(u'/') ? name : folder + u'/' + name;
    const LessonFileContents read = ReadLessonFile(path);
    if (reason.isEmpty()) {
        QCOMPARE(read.Error, QString());
        QCOMPARE(read.Settings.Inner, 250);
        return;
    }
    QVERIFY2(QRegularExpression(reason).match(read.Error).hasMatch(), qPrintable(read.Error));
    // The message names the path that was asked for, even when that is a link to something else.
    QVERIFY2(read.Error.startsWith(
                 QStringLiteral("Die Lektion „%1“ kann nicht geöffnet werden: ").arg(path)),
             qPrintable(read.Error));
    // A refused file leaves default settings behind, none of its own values.
    QVERIFY(read.Settings == FrameSettings{});
}

QTEST_GUILESS_MAIN(TestLessonFile)
#include "test_lesson_file.moc"
