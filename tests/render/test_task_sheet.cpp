// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet page of several curves as poppler's tools read the PDF that
// --worksheet writes: one A4 portrait page, the title, each curve's heading
// with plain numbers and its facts, the pictures drawn as vectors in their
// cells; and the file written whole or not at all.
#include "render/file_size_limit.h"
#include "render/task_sheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace zyk;
using namespace zyk::test;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run Execute(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

} // namespace

class TestTaskSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cellsForCurves_data();
    void cellsForCurves();
    void pageAsPopplerReadsIt_data();
    void pageAsPopplerReadsIt();
    void writtenWholeOrNotAtAll();

private:
    QString pdfinfo_, pdftotext_, pdfimages_, pdftoppm_;
};

void TestTaskSheet::initTestCase()
{
    pdfinfo_ = Tool("pdfinfo");
    pdftotext_ = Tool("pdftotext");
    pdfimages_ = Tool("pdfimages");
    pdftoppm_ = Tool("pdftoppm");
}

void TestTaskSheet::cellsForCurves_data()
{
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("cells");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three: one cell free") << 3 << 4;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("five") << 5 << 6;
    QTest::newRow("six") << 6 << 6;
    QTest::newRow("seven: no page") << 7 << 0;
}

void TestTaskSheet::cellsForCurves()
{
    QFETCH(int, curves);
    QTEST(TaskSheetCells(curves), "cells");
}

void TestTaskSheet::pageAsPopplerReadsIt_data()
{
    QTest::addColumn<QStringList>("curves"); // --curve-of words, or lesson files
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("texts"); // beside the title line's
    const QString lesson = QStringLiteral("Hypozykloide: R = 200, r = 75, e = 25");
    const QString lessonFacts = QStringLiteral("Hypozykloide: 200 : 75 = 8 : 3, 8 Schleifen");
    QTest::newRow("one curve") << QStringList{"inner=240&outer=90&offset=-30"} << 1 << 1
                               << QStringList{"1 Epizykloide: R = 240, r = 90, e = -30",
                                              "Epizykloide: 240 : 90 = 8 : 3, ohne Spitzen und "
                                              "Schleifen",
                                              "geschlossen nach 3 Umläufen"};
    QTest::newRow("two, one a lesson file")
        << QStringList{"inner=300&outer=200&curve=both", "hypo.zykloide"} << 1 << 2
        << QStringList{"1 Epi- und Hypozykloide: R = 300, r = 200, e = 0",
                       "Epizykloide: 300 : 200 = 3 : 2, 3 Spitzen",
                       "Hypozykloide: 300 : 200 = 3 : 2, 3 Spitzen", "2 " + lesson, lessonFacts};
    QTest::newRow("three on four cells")
        << QStringList{"inner=100&outer=100", "hypo.zykloide", "curve=hypo&inner=200&outer=50"} << 2
        << 2
        << QStringList{"1 Epizykloide: R = 100, r = 100, e = 0", "2 " + lesson,
                       "3 Hypozykloide: R = 200, r = 50, e = 0", "4"};
    QTest::newRow("six") << QStringList{"inner=100&outer=100",
                                        "inner=100&outer=50",
                                        "curve=hypo&inner=150&outer=50",
                                        "hypo.zykloide",
                                        "curve=hypo&inner=100&outer=50&offset=20",
                                        "inner=240&outer=90&gear"}
                         << 2 << 3 << QStringList{"4 " + lesson, "6 Epizykloide: R = 240"};
}

void TestTaskSheet::pageAsPopplerReadsIt()
{
    QFETCH(QStringList, curves);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, texts);
    if (pdfinfo_.isEmpty() || pdftotext_.isEmpty() || pdfimages_.isEmpty() || pdftoppm_.isEmpty())
        QSKIP("poppler-utils (pdfinfo, pdftotext, pdfimages, pdftoppm) are not installed");
    QTemporaryDir dir;
    {
        QFile lesson(dir.filePath(QStringLiteral("hypo.zykloide")));
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        lesson.write("curve hypo\ninner 200\nouter 75\noffset 25\n");
    }
    const QString pdf = dir.filePath(QStringLiteral("blatt.pdf"));
    QStringList arguments{"--worksheet", pdf, "--heading", "Klasse 10b: Rollkurven"};
    for (const QString &curve : curves) {
        if (curve.endsWith(QLatin1String(".zykloide")))
            arguments << dir.filePath(curve);
        else
            arguments << "--curve-of" << curve;
    }
    const Run program = Execute(QStringLiteral(ZYK_PROGRAM), arguments);
    QVERIFY2(program.exitCode == 0, qPrintable(program.err));

    // One page, A4 portrait.
    const Run info = Execute(pdfinfo_, {pdf});
    QVERIFY(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QVERIFY2(info.out.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info.out));
    QVERIFY(info.out.contains(QStringLiteral("Title:           Klasse 10b: Rollkurven")));

    // The texts: the title line, each curve's heading with plain numbers and
    // its facts, the numbers of the cells left free; nowhere "Pixel".
    const QString text = Execute(pdftotext_, {pdf, QStringLiteral("-")}).out.simplified();
    for (const QString &line : texts + QStringList{"Klasse 10b: Rollkurven", "Name:", "Datum:"})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" is not in: ") + text));
    QVERIFY(!text.contains(QStringLiteral("Pixel")));

    // Drawn, not pasted: the page holds no bitmap.
    const QStringList images =
        Execute(pdfimages_, {QStringLiteral("-list"), pdf}).out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 2); // the two header lines only

    // Each cell with a curve has red in its upper part (the curves and
    // wheels), on the page at 50 pixels per inch (414 x 585); the margins
    // are 15 mm (30 pixels), the title line about 40 pixels high.
    QCOMPARE(Execute(pdftoppm_, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), pdf, dir.filePath("page")})
                 .exitCode,
             0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QCOMPARE(page.size(), QSize(414, 585));
    auto redIn = [&page](const QRect &area) {
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = page.pixel(x, y);
                red += qRed(c) > 180 && qGreen(c) < 150 && qBlue(c) < 150;
            }
        return red;
    };
    const QRect body(30, 70, 414 - 60, 585 - 100);
    for (int cell = 0; cell < columns * rows; ++cell) {
        const int w = body.width() / columns, h = body.height() / rows;
        const QRect upper(body.left() + (cell % columns) * w + 3,
                          body.top() + (cell / columns) * h + 3, w - 6, h / 2 - 10);
        const int red = redIn(upper);
        if (cell < curves.size())
            QVERIFY2(red > 20, qPrintable(QStringLiteral("cell %1: %2 red").arg(cell).arg(red)));
        else
            QCOMPARE(red, 0); // a free cell: a frame and lines, no curve
    }
}

void TestTaskSheet::writtenWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.pdf"));
    const QByteArray old("the old worksheet, kept whole");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    TaskSheet sheet;
    sheet.Curves = {FrameSettings{}, FrameSettings{}};
    QString message;
    {
        // Every file stops at 4 KiB, as on a disk that fills up meanwhile.
        const FileSizeLimit limit(4096);
        message = WriteTaskSheet(path, sheet);
    }
    QVERIFY2(message.contains(QStringLiteral("zu groß")), qPrintable(message));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"alt.pdf"});

    // A page of no curve or of seven, or a curve out of range: nothing written.
    for (const std::size_t count : {std::size_t(0), std::size_t(7)}) {
        sheet.Curves.assign(count, FrameSettings{});
        message = WriteTaskSheet(dir.filePath(QStringLiteral("neu.pdf")), sheet);
        QVERIFY2(message.contains(QStringLiteral("1 bis 6 Kurven")), qPrintable(message));
    }
    sheet.Curves = {FrameSettings{}};
    sheet.Curves[0].Inner = 900;
    QVERIFY(!WriteTaskSheet(dir.filePath(QStringLiteral("neu.pdf")), sheet).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"alt.pdf"});

    // The command line says so with exit status 1, naming the file.
    const Run run = Execute(QStringLiteral(ZYK_PROGRAM),
                            {"--worksheet", dir.filePath(QStringLiteral("fehlt/blatt.pdf"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("fehlt")), qPrintable(run.err));
}

QTEST_MAIN(TestTaskSheet)
#include "test_task_sheet.moc"
