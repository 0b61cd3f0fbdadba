// SPDX-License-Identifier: GPL-3.0-or-later
// The new entries of the drawing area's menu on the real window: lesson files
// opened and saved (a bad one changes nothing and says why, naming the line),
// the last files in the menu, the animation saved with its plan remembered,
// and the worksheet dialog's page. The dialogs that choose files are Qt's
// own; the tests call what they lead to.
#include "core/curve_examples.h"
#include "output/printer_target.h"
#include "render/lesson_file.h"
#include "test_main.h"
#include "window/animation_dialog.h"
#include "window/lesson_files.h"
#include "window/worksheet_dialog.h"
#include "window_fixture.h"

#include <QAction>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zyk;
using namespace zyk::test;

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

} // namespace

class TestLessonFilesWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QSettings(QStringLiteral("zykloide"), QStringLiteral("zykloide")).clear();
        window = OpenWindow();
    }
    void cleanup() { window.reset(); }

    void savedLessonOpensAsItWas();
    void badLessonChangesNothing_data();
    void badLessonChangesNothing();
    void recentFilesInTheMenu();
    void animationSavedWithItsPlan();
    void worksheetDialogGathersThePage();

private:
    LessonFiles &lessons() { return window->Actions().Lessons(); }
    std::unique_ptr<TFInter> window;
};

void TestLessonFilesWindow::savedLessonOpensAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rosette.zykloide"));
    ChangePicture(*window, [](FrameSettings &s) {
        s.Inner = 240;
        s.Outer = 90;
        s.Offset = -30;
        s.Curve = CurveMode::BothCurves;
        s.Gear = true;
        s.Angle = 500;
        s.Fit = true;
    });
    const FrameSettings saved = window->TheLesson().Settings();
    const QImage frame = window->Frame().copy();
    QCOMPARE(lessons().Save(path), QString());
    QCOMPARE(ReadLessonFile(path).Settings, saved);

    // Back to the start, then the lesson again: the same picture; opening
    // stops a running animation.
    window->TheLesson().Apply(FrameSettings{});
    window->TheLesson().S2C();
    QVERIFY(window->State().Running);
    QCOMPARE(lessons().Open(path), QString());
    QVERIFY(!window->State().Running);
    QCOMPARE(Form(*window).D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(window->TheLesson().Settings(), saved);
    QCOMPARE(window->Frame(), frame);
    QVERIFY(window->Actions().Action(QStringLiteral("fit"))->isChecked());
}

void TestLessonFilesWindow::badLessonChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    QTest::newRow("a wrong value in line 3")
        << QByteArray("# zykloide\ninner 200\nouter 0\n") << "Zeile 3: „outer“ erwartet";
    QTest::newRow("an unknown key")
        << QByteArray("inner 200\nfarbe rot\n") << "Zeile 2: „farbe“ gibt es nicht";
    QTest::newRow("binary") << QByteArray("inner 200\n\xff\xfe\0\0", 14) << "Zeile 2: enthält";
    QTest::newRow("a value the sliders refuse")
        << QByteArray("angle 6000\n") << "Zeile 1: „angle“ erwartet";
}

void TestLessonFilesWindow::badLessonChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.zykloide"));
    WriteFile(path, contents);
    SetRollAngle(*window, 123);
    const FrameSettings before = window->TheLesson().Settings();
    const QImage frame = window->Frame().copy();
    const int frames = window->FrameCount();

    lessons().OpenAndReport(path);
    QVERIFY2(lessons().LastMessage().contains(message), qPrintable(lessons().LastMessage()));
    QVERIFY(lessons().LastMessage().contains(path));
    QCOMPARE(window->TheLesson().Settings(), before);
    QCOMPARE(window->Frame(), frame);
    QCOMPARE(window->FrameCount(), frames);
    QVERIFY(lessons().Recent().isEmpty()); // not remembered either
    // The message is shown in a box that does not block the window.
    QTRY_VERIFY(window->findChild<QMessageBox *>());
    QVERIFY(window->findChild<QMessageBox *>()->text().contains(message));
}

void TestLessonFilesWindow::recentFilesInTheMenu()
{
    QTemporaryDir dir;
    QMenu *menu = window->Actions().Action(QStringLiteral("recent"))->menu();
    QVERIFY(menu);
    QVERIFY(!menu->isEnabled()); // nothing opened yet
    QStringList paths;
    for (int i = 1; i <= LessonFiles::RecentMax + 1; ++i) {
        paths << dir.filePath(QStringLiteral("l%1.zykloide").arg(i));
        WriteFile(paths.last(), QStringLiteral("inner %1\n").arg(100 + i).toUtf8());
        QCOMPARE(lessons().Open(paths.last()), QString());
    }
    // The latest first, the oldest dropped beyond the few the menu keeps.
    QStringList expected;
    for (int i = LessonFiles::RecentMax + 1; i >= 2; --i)
        expected << paths[i - 1];
    QCOMPARE(lessons().Recent(), expected);
    QCOMPARE(menu->actions().size(), LessonFiles::RecentMax);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&1 l6.zykloide"));

    // A file opened again moves to the top; saving remembers as well.
    QCOMPARE(lessons().Open(paths[2]), QString());
    QCOMPARE(lessons().Recent().first(), paths[2]);
    QCOMPARE(window->State().Pos1, 103);
    const QString saved = dir.filePath(QStringLiteral("neu.zykloide"));
    QCOMPARE(lessons().Save(saved), QString());
    QCOMPARE(lessons().Recent().first(), saved);

    // An entry whose file is gone is dropped with a note, and nothing changes.
    QVERIFY(QFile::remove(paths[3]));
    const FrameSettings before = window->TheLesson().Settings();
    QAction *gone = nullptr;
    for (QAction *entry : menu->actions())
        if (entry->toolTip() == paths[3])
            gone = entry;
    QVERIFY(gone);
    gone->trigger();
    QVERIFY2(lessons().LastMessage().contains(QStringLiteral("gibt es nicht mehr")),
             qPrintable(lessons().LastMessage()));
    QVERIFY(!lessons().Recent().contains(paths[3]));
    QCOMPARE(menu->actions().size(), LessonFiles::RecentMax - 1);
    QCOMPARE(window->TheLesson().Settings(), before);

    // An entry whose file is there opens it: the oldest left is l5.
    menu->actions().last()->trigger();
    QCOMPARE(window->State().Pos1, 105);
}

void TestLessonFilesWindow::animationSavedWithItsPlan()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("film.gif"));
    QCOMPARE(window->Actions().LastAnimationPlan(), AnimationPlan{});
    const AnimationPlan plan{12, 60};
    int calls = 0;
    QCOMPARE(window->Actions().SaveAnimation(path, plan,
                                             [&calls](int done, int total) {
                                                 ++calls;
                                                 return done <= total;
                                             }),
             QString());
    QCOMPARE(calls, 12);
    QImageReader reader(path);
    QCOMPARE(reader.imageCount(), 12);
    // The dialog offers the plan saved last next time.
    QCOMPARE(window->Actions().LastAnimationPlan(), plan);
    AnimationDialog ask(window->TheLesson().Settings(), plan, window.get());
    QCOMPARE(ask.Plan(), plan);
    QCOMPARE(ask.Summary(), QStringLiteral("12 Bilder zu 60 ms: eine Runde dauert 0,7 s und zeigt "
                                           "die Kurve von 0° bis 360° (die Kurve schließt sich "
                                           "nach 1 Umlauf)."));
    // A delay typed between the hundredths is put on one.
    QSpinBox *delay = ask.findChild<QSpinBox *>(QStringLiteral("delay"));
    delay->setValue(45);
    Q_EMIT delay->editingFinished();
    QCOMPARE(ask.Plan().Delay, 50);

    // Stopped by its progress, nothing is written.
    const QString stopped = dir.filePath(QStringLiteral("halb.gif"));
    const QString message =
        window->Actions().SaveAnimation(stopped, plan, [](int done, int) { return done < 5; });
    QVERIFY(message.contains(QStringLiteral("abgebrochen")));
    QVERIFY(!QFile::exists(stopped));
}

void TestLessonFilesWindow::worksheetDialogGathersThePage()
{
    ChangePicture(*window, [](FrameSettings &s) { s.Inner = 222; });
    WorksheetDialog ask(window->TheLesson().Settings(), window.get());
    // The picture on screen first and chosen, then the examples.
    QCOMPARE(ask.List().count(), 1 + int(CurveExamples().size()));
    TaskSheet sheet = ask.Sheet();
    QCOMPARE(sheet.Curves.size(), std::size_t(1));
    QCOMPARE(sheet.Curves[0].Inner, 222);
    QCOMPARE(sheet.Title, DefaultTaskSheetTitle());
    QCOMPARE(ask.Summary(), QStringLiteral("1 Kurve: eine Seite A4 mit 1 Feld."));

    // Two examples chosen: the shown curve and those, in the list's order.
    ask.List().item(1)->setCheckState(Qt::Checked); // Kardioide
    ask.List().item(4)->setCheckState(Qt::Checked); // Astroide
    sheet = ask.Sheet();
    QCOMPARE(sheet.Curves.size(), std::size_t(3));
    QCOMPARE(sheet.Curves[1].Inner, CurveExamples()[0].Inner);
    QCOMPARE(sheet.Curves[2].Curve, CurveExamples()[3].Curve);
    QCOMPARE(ask.Summary(), QStringLiteral("3 Kurven: eine Seite A4 mit 4 Feldern, eines bleibt "
                                           "frei."));

    // Lesson files join the list, chosen; a bad one is left out with its reason.
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("gut.zykloide"));
    const QString bad = dir.filePath(QStringLiteral("schlecht.zykloide"));
    WriteFile(good, "curve hypo\ninner 180\n");
    WriteFile(bad, "inner 18\n");
    const QString problems = ask.AddLessonFiles({good, bad});
    QVERIFY2(problems.contains(QStringLiteral("schlecht.zykloide")) &&
                 problems.contains(QStringLiteral("Zeile 1")),
             qPrintable(problems));
    QCOMPARE(ask.List().count(), 2 + int(CurveExamples().size()));
    sheet = ask.Sheet();
    QCOMPARE(sheet.Curves.size(), std::size_t(4));
    QCOMPARE(sheet.Curves[3].Inner, 180);

    // Seven: no page; the buttons say so by being off.
    for (int row = 1; row <= 5; ++row)
        ask.List().item(row)->setCheckState(Qt::Checked);
    QVERIFY(ask.Summary().contains(QStringLiteral("höchstens 6")));
    QVERIFY(!ask.findChild<QPushButton *>(QStringLiteral("savePdf"))->isEnabled());

    // The title as typed; the page written as a PDF.
    for (int row = 1; row <= 5; ++row)
        ask.List().item(row)->setCheckState(Qt::Unchecked);
    ask.Title().setText(QStringLiteral("  Rollkurven  "));
    sheet = ask.Sheet();
    QCOMPARE(sheet.Title, QStringLiteral("Rollkurven"));
    const QString pdf = dir.filePath(QStringLiteral("blatt.pdf"));
    QCOMPARE(window->Actions().SaveWorksheet(pdf, sheet), QString());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-");

    // The print dialog's PDF file is the same page, written whole.
    const QString printed = dir.filePath(QStringLiteral("gedruckt.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    QCOMPARE(window->Actions().PrintWorksheet(zyk::PrintTargetOf(printer), sheet), QString());
    QFile printedFile(printed);
    QVERIFY(printedFile.open(QIODevice::ReadOnly) && printedFile.read(5) == "%PDF-");
}

ZYK_WIDGET_TEST_MAIN(TestLessonFilesWindow)
#include "test_lesson_files_window.moc"
