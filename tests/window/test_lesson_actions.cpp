// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the drawing area and its keys on the real window: the
// entries and shortcuts, save compared with --render of the same state, copy,
// the printed worksheet, the curve examples, the two views, and the keys for
// the animation, full screen and quitting.
#include "app/command_line.h"
#include "core/curve_examples.h"
#include "core/curve_facts.h"
#include "output/printer_target.h"
#include "render/file_size_limit.h"
#include "render/frame_file.h"
#include "script/embedded_script.h"
#include "test_main.h"
#include "window/lesson_actions.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zyk;
using namespace zyk::test;

namespace {

// Turns the lines of a script held as std::string into the QStringList that OpenWindow takes,
// reading the bytes as UTF-8. Order and empty lines are kept, since positions in a script matter
// to the test that edits one.
QStringList Lines(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result << QString::fromStdString(line);
    return result;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration; a slot with a partner named
// like it plus _data runs once per row of that table. init and cleanup surround each such run, so
// a row starts from a newly opened window and may leave sliders, views and size as they are. The
// clipboard is shared by the whole process, which is why the copy tests clear it themselves.
class TestLessonActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first window exists: the test mode moves the writable standard
    // locations to test folders, so files the program keeps there do not mix with the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { window = OpenWindow(); }
    // Runs after a failed row too, so a window left running or in full screen does not reach into
    // the next row.
    void cleanup() { window.reset(); }

    void entriesAndShortcuts_data();
    void entriesAndShortcuts();
    void menuOrder();
    void viewsFromAnyFocus_data();
    void viewsFromAnyFocus();
    void saveMatchesRender_data();
    void saveMatchesRender();
    void saveRefusesAndKeepsNothing();
    void copiedCommandDrawsTheWindowsFrame_data();
    void copiedCommandDrawsTheWindowsFrame();
    void copiedCommandNamesTheProgramAndRefusesWhatItCannotSay();
    void copyImageAndSvg();
    void copyKeyTakesChosenTextElsePicture_data();
    void copyKeyTakesChosenTextElsePicture();
    void printWorksheetToPdf();
    void failedPrintKeepsOldFile();
    void examplesSetTheControls_data();
    void examplesSetTheControls();
    void animationKeys();
    void fullScreenKeepsSettings();
    void quitKey();
    void manualPageNamesEveryKeyAndOption();

private:
    // Both helpers look at the current window at each call. A test that puts another window into
    // the pointer must not go on using a Form or a LessonActions reference taken before.
    Form ui() { return Form(*window); }
    LessonActions &actions() { return window->Actions(); }
    // Sends the keys to a widget that has been given the focus first, as Qt looks for a shortcut
    // starting from where the key event arrives. Without a focus argument the slider TB2 gets
    // them, so the keys are tried away from the drawing area that owns the menu.
    void Press(const QKeySequence &keys, QWidget *focus = nullptr)
    {
        QWidget *target = focus ? focus : ui().TB2;
        target->setFocus();
        QTest::keySequence(target, keys);
    }
    std::unique_ptr<TFInter> window;
};

void TestLessonActions::entriesAndShortcuts_data()
{
    // The name is what LessonActions::Action takes and, as menuOrder shows, also the object name
    // of the entry. The other two columns are read by QTEST under their names, so they must be
    // called "text" and "keys" there as well.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("save") << "save"
                          << "Bild speichern …" << QKeySequence("Ctrl+S");
    QTest::newRow("command") << "command"
                             << "Befehl kopieren" << QKeySequence("Ctrl+Shift+C");
    QTest::newRow("copy") << "copy"
                          << "Bild kopieren" << QKeySequence("Ctrl+C");
    QTest::newRow("print") << "print"
                           << "Drucken …" << QKeySequence("Ctrl+P");
    QTest::newRow("worksheet") << "worksheet"
                               << "Arbeitsblatt …" << QKeySequence("Ctrl+Shift+P");
    QTest::newRow("animation") << "animation"
                               << "Animation speichern …" << QKeySequence("Ctrl+Shift+A");
    QTest::newRow("openLesson") << "openLesson"
                                << "Lektion öffnen …" << QKeySequence("Ctrl+O");
    QTest::newRow("saveLesson") << "saveLesson"
                                << "Lektion speichern …" << QKeySequence("Ctrl+Shift+S");
    // An empty key sequence is an expectation too: the entry must have no key of its own. The same
    // goes for the examples, whose keys belong to the entries of their submenu.
    QTest::newRow("recent") << "recent"
                            << "Zuletzt geöffnet" << QKeySequence();
    QTest::newRow("examples") << "examples"
                              << "Beispiele" << QKeySequence();
    QTest::newRow("facts") << "facts"
                           << "Kurveninfo" << QKeySequence("Ctrl+I");
    QTest::newRow("projector") << "projector"
                               << "Projektoransicht" << QKeySequence("Ctrl+L");
    QTest::newRow("fit") << "fit"
                         << "Einpassen" << QKeySequence("Ctrl+0");
    QTest::newRow("simulation") << "simulation"
                                << "Simulation starten/anhalten" << QKeySequence("F5");
    QTest::newRow("stop") << "stop"
                          << "Simulation anhalten" << QKeySequence("Esc");
    QTest::newRow("fullscreen") << "fullscreen"
                                << "Vollbild" << QKeySequence("F11");
    QTest::newRow("quit") << "quit"
                          << "Beenden" << QKeySequence("Ctrl+Q");
}

void TestLessonActions::entriesAndShortcuts()
{
    QFETCH(QString, name);
    QAction *action = actions().Action(name);
    QVERIFY(action);
    // With this policy Qt builds the context menu from the widget's own action list, so being in
    // PaintBox1->actions() is what makes an action an entry of the menu.
    QCOMPARE(ui().PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(ui().PaintBox1->actions().contains(action));
    QTEST(action->text(), "text");
    QTEST(action->shortcut(), "keys");
    // The window context lets a key work whichever control of the window has the focus. With a
    // widget context the keys would fail from a slider or a button, where viewsFromAnyFocus and
    // animationKeys press them.
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    // The submenu's texts are compared as one list, so their order counts as well;
    // examplesSetTheControls finds its entries by that order.
    if (name == QLatin1String("examples")) {
        QVERIFY(action->menu());
        QStringList names;
        for (QAction *entry : action->menu()->actions()) {
            names << entry->text();
            QVERIFY(!entry->shortcut().isEmpty());
            QVERIFY(!ui().PaintBox1->actions().contains(entry)); // only in the submenu
        }
        QCOMPARE(names, (QStringList{"Kardioide", "Nephroide", "Deltoide", "Astroide", "Gerade",
                                     "Ellipse", "Rosette (8 : 3)"}));
    }
}

void TestLessonActions::menuOrder()
{
    // One menu, built in one place: the views together, quitting last.
    QStringList names;
    // Separators are actions with names of their own and so take part in the comparison. A new
    // entry, a moved one or a lost separator changes the list and has to be entered here.
    for (const QAction *action : ui().PaintBox1->actions())
        names << action->objectName();
    QCOMPARE(names, (QStringList{"save",       "command",          "copy",
                                 "print",      "worksheet",        "animation",
                                 "separator1", "openLesson",       "saveLesson",
                                 "recent",     "separatorLessons", "examples",
                                 "facts",      "projector",        "fit",
                                 "separator2", "simulation",       "stop",
                                 "fullscreen", "separator3",       "quit"}));
}

void TestLessonActions::viewsFromAnyFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Kurveninfo") << "facts" << QKeySequence("Ctrl+I");
    QTest::newRow("Projektoransicht") << "projector" << QKeySequence("Ctrl+L");
    QTest::newRow("Einpassen") << "fit" << QKeySequence("Ctrl+0");
}

// Switches one view on from a slider and off again from the button. The picture before the first
// key serves as the reference for both ways back: by the key and by SetViews with default options.
void TestLessonActions::viewsFromAnyFocus()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QAction *action = actions().Action(name);
    QVERIFY(!action->isChecked()); // off by default
    // A deep copy, so the reference keeps its pixels whatever the window later draws into its own
    // frame.
    const QImage before = window->Frame().copy();
    const int frames = window->FrameCount();

    Press(keys, ui().TB2); // the focus on a slider
    QVERIFY(action->isChecked());
    // Exactly one more frame: a second one would mean that the action and the lesson each redraw
    // for the same change.
    QCOMPARE(window->FrameCount(), frames + 1);
    QVERIFY(window->Frame() != before);

    Press(keys, ui().D2); // and on the button
    QVERIFY(!action->isChecked());
    QCOMPARE(window->Frame(), before); // off again: not one pixel differs

    // Views the lesson sets (a lesson file, say) show as the menu's marks.
    window->TheLesson().SetViews(ViewOptions{true, true, true});
    QVERIFY(action->isChecked());
    window->TheLesson().SetViews(ViewOptions{});
    QVERIFY(!action->isChecked());
    QCOMPARE(window->Frame(), before);
}

void TestLessonActions::saveMatchesRender_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("views");
    QTest::newRow("PNG") << "bild.png" << false;
    QTest::newRow("SVG with both views") << "bild.svg" << true;
    // A blank, a single quote and a dollar sign in one name: unquoted, the shell would split it at
    // the blank, take the quote as the start of a string and replace $1. It must come back from
    // the shell as one unchanged word.
    QTest::newRow("name with blank and quote") << "O'Neils Bild $1.png" << true;
}

// Saves one state in two ways and compares the results: directly through SaveFrame, and by parsing
// the copied command and handing its settings to RenderToFile within this process.
// copiedCommandDrawsTheWindowsFrame is the one that starts the real program.
void TestLessonActions::saveMatchesRender()
{
    QFETCH(QString, fileName);
    QFETCH(bool, views);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // A state away from the start: hypocycloid, gear wheels, moved sliders and
    // a rolled angle.
    ui().R2->setChecked(true);
    ui().CB2->setChecked(true);
    ui().TB1->SetPosition(170);
    ui().TB3->SetPosition(-15);
    // 437.5 degrees is one full turn and 77.5 degrees more, so both the count of turns and the
    // half degree must survive being written into the command and read back.
    SetRollAngle(*window, 437.5);
    if (views) {
        actions().Action(QStringLiteral("facts"))->trigger();
        actions().Action(QStringLiteral("projector"))->trigger();
    }
    window->Darstellung(nullptr);

    // SaveFrame answers with an empty string on success and with a message otherwise. Only a
    // successful save sets the folder; saveRefusesAndKeepsNothing holds the other half of this
    // rule.
    QCOMPARE(actions().SaveFrame(path), QString());
    QCOMPARE(actions().LastFolder(), dir.path());

    // The copied command, run by a shell, renders the same file.
    QProcess shell;
    // A shell function takes the name of the program and prints its arguments one per line, so the
    // output shows the words as the program would receive them after the shell has removed the
    // quotes. This relies on the command starting with the default name "zykloide" and on no
    // argument holding a line break.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("zykloide() { printf '%s\\n' \"$@\"; }; ") +
                                           actions().RenderCommand(path)});
    QVERIFY(shell.waitForFinished());
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'));
    words.removeLast(); // after the last line break
    QCOMPARE(words.value(0), QStringLiteral("--render"));
    QCOMPARE(words.value(1), path);
    CommandLine command = ParseCommandLine(words);
    QCOMPARE(command.error, QString());
    QCOMPARE(command.mode, CommandLine::Mode::Render);
    // The rendering goes to a second file, or it would overwrite the saved one and the comparison
    // would be of a file with itself. The suffix is kept so that both have the same format.
    command.file = dir.filePath(QStringLiteral("render.") + QFileInfo(path).suffix());
    QCOMPARE(RenderToFile(command.file, command.settings), QString());

    // An SVG is text and is compared byte by byte; looking for "<svg" first keeps two empty files
    // from passing as equal. PNG files are compared by their pixels, after a conversion to the
    // frame's format, because a loaded image may come in another one.
    if (path.endsWith(QLatin1String(".svg"))) {
        QFile saved(path), rendered(command.file);
        QVERIFY(saved.open(QIODevice::ReadOnly) && rendered.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.contains("<svg"));
        QCOMPARE(bytes, rendered.readAll());
    } else {
        const QImage saved(path);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window->Frame());
        QCOMPARE(QImage(command.file).convertToFormat(QImage::Format_RGB32), window->Frame());
    }
}

void TestLessonActions::saveRefusesAndKeepsNothing()
{
    QTemporaryDir dir;
    const QString folder = actions().LastFolder();
    const QString jpeg = dir.filePath(QStringLiteral("bild.jpg"));
    // Two failures of different kinds: a suffix that is refused, with a message naming a format
    // that works, and a folder that does not exist, where the writing itself fails. Neither may
    // leave a file or create the folder.
    QVERIFY(actions().SaveFrame(jpeg).contains(QStringLiteral("PNG")));
    const QString missing = dir.filePath(QStringLiteral("fehlt/bild.png"));
    QVERIFY(actions().SaveFrame(missing).startsWith(QStringLiteral("Die Datei")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(actions().LastFolder(), folder); // a failure is not remembered
}

void TestLessonActions::copiedCommandDrawsTheWindowsFrame_data()
{
    QTest::addColumn<QString>("view");
    for (const char *view :
         {"plain", "reine Kurve", "Zahnrad", "Hypozykloide", "beide Kurven", "Punktraster",
          "Millimeterpapier", "Projektoransicht", "Kurveninfo", "Einpassen", "odd size",
          "very wide window", "Rosette (8 : 3)", "everything at once"})
        QTest::newRow(view) << view;
}

void TestLessonActions::copiedCommandDrawsTheWindowsFrame()
{
    // The copied command, run by a shell, makes the program write exactly the
    // frame the window shows.
    QFETCH(QString, view);
    // Passes an edit of the FrameSettings on to ChangePicture for this window, for settings that
    // this test does not reach through a control or a menu entry.
    auto change = [&](auto edit) { ChangePicture(*window, edit); };
    // Set before the view is chosen, so most rows show a partly rolled curve. The rosette and
    // "everything at once" bring an angle of their own, which replaces this one.
    SetRollAngle(*window, 437.5);
    if (view == QLatin1String("reine Kurve"))
        ui().CB1->click();
    else if (view == QLatin1String("Zahnrad"))
        ui().CB2->click();
    else if (view == QLatin1String("Hypozykloide"))
        ui().R2->click();
    else if (view == QLatin1String("beide Kurven"))
        ui().R3->click();
    else if (view == QLatin1String("Punktraster"))
        change([](FrameSettings &s) { s.Grid = GridChoice::Dots; });
    else if (view == QLatin1String("Millimeterpapier"))
        change([](FrameSettings &s) { s.Grid = GridChoice::Paper; });
    else if (view == QLatin1String("Projektoransicht"))
        actions().Action(QStringLiteral("projector"))->trigger();
    else if (view == QLatin1String("Kurveninfo"))
        actions().Action(QStringLiteral("facts"))->trigger();
    else if (view == QLatin1String("Einpassen"))
        actions().Action(QStringLiteral("fit"))->trigger();
    else if (view == QLatin1String("odd size"))
        window->resize(777, 531);
    else if (view == QLatin1String("very wide window")) // full screen on a row of wide screens
        window->resize(9001, 694);
    else if (view == QLatin1String("Rosette (8 : 3)"))
        window->TheLesson().ApplyExample(CurveExamples().back());
    else if (view == QLatin1String("everything at once"))
        change([](FrameSettings &s) {
            // Width and height are read from the old settings before the assignment, so the
            // picture keeps the window's size. The values are given by position and follow the
            // order of the members of FrameSettings: a member inserted there shifts the ones after
            // it.
            s = FrameSettings{
                s.Width, s.Height,          120,  40,   15,  1000.5, 7, CurveMode::BothCurves, true,
                true,    GridChoice::Paper, true, true, true};
        });
    // A resize may take effect only when events are handled, so this waits until the frame has the
    // size of its panel. Taken too early, the command would name the old size.
    QTRY_COMPARE(window->Frame().size(), Form(*window).P12->size());
    if (view == QLatin1String("very wide window"))
        QVERIFY(window->Frame().width() > 8192); // wider than the old limit of --size

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("befehl.png"));
    // The first word of the command becomes the path of the built program, so the shell starts
    // that one and not whatever is installed as "zykloide".
    actions().SetCommandName(QStringLiteral(ZYK_PROGRAM));
    QString problem;
    const QString command = actions().RenderCommand(path, &problem);
    QCOMPARE(problem, QString());
    QVERIFY(command.startsWith(QStringLiteral(ZYK_PROGRAM " --render ")));
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    // A minute instead of the 30 seconds QProcess waits by default, since the rows include a
    // picture more than 9000 pixels wide.
    QVERIFY(shell.waitForFinished(60000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), window->Frame());
}

void TestLessonActions::copiedCommandNamesTheProgramAndRefusesWhatItCannotSay()
{
    // A new window uses the plain program name and the frame size of the start, 826 x 665.
    // SetCommandName then replaces the first word only; the options after it stay the same.
    QVERIFY(actions()
                .RenderCommand(QStringLiteral("a.png"))
                .startsWith(QStringLiteral("zykloide --render a.png --size 826x665 ")));
    actions().SetCommandName(QStringLiteral("./run"));
    QVERIFY(actions()
                .RenderCommand(QStringLiteral("a.png"))
                .startsWith(QStringLiteral("./run --render a.png ")));

    // A lesson script may give "Innenkreis" a wider range than the program's
    // options accept: no command then, but a message that says why.
    std::vector<std::string> script = EmbeddedScript();
    // The edit counts lines from the mark "#1", so it depends on the order of the lines that
    // follow. 500 widens the range and 400 becomes the starting position, as the check of Pos1
    // below confirms; 400 lies inside the script's range but outside the 20 to 300 of the options.
    const auto inner = std::find(script.begin(), script.end(), std::string("#1"));
    *(inner + 1) = "500";
    *(inner + 4) = "400";
    window = OpenWindow(Lines(script));
    QCOMPARE(window->State().Pos1, 400);
    QString problem;
    // A refusal shows in two ways: the command is empty and the message is filled in. It must name
    // both the permitted range and the value found.
    QCOMPARE(window->Actions().RenderCommand(QStringLiteral("a.png"), &problem), QString());
    QVERIFY2(problem.contains(QStringLiteral("20 bis 300")) &&
                 problem.contains(QStringLiteral("\u201E400\u201C")),
             qPrintable(problem));
}

// One press of the key puts three forms of the picture on the clipboard: an image, PNG data and
// SVG data. The clipboard is emptied first, so nothing an earlier test copied can pass for the
// result.
void TestLessonActions::copyImageAndSvg()
{
    // The clipboard gets the very picture that "Bild speichern" writes: the
    // same pixels, the same SVG declaring the size in pixels.
    QGuiApplication::clipboard()->clear();
    Press(QKeySequence("Ctrl+C"), ui().TB1);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QCOMPARE(qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32),
             window->Frame());
    QCOMPARE(QImage::fromData(mime->data(QStringLiteral("image/png")))
                 .convertToFormat(QImage::Format_RGB32),
             window->Frame());
    // The bytes are fetched before SaveFrame runs and kept in an own array, so the comparison does
    // not depend on the clipboard's object staying as it was.
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("bild.svg"));
    QCOMPARE(actions().SaveFrame(saved), QString());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(svg, file.readAll());
    // The start of a new window again: its panel is 826 x 665, and the SVG must declare the same
    // numbers without a unit.
    QVERIFY(svg.contains(" width=\"826\" height=\"665\""));
}

void TestLessonActions::copyKeyTakesChosenTextElsePicture_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before"); // what the learner did there first
    QTest::addColumn<bool>("keepsText"); // else Ctrl+C copies the picture
    QTest::newRow("description, text selected") << "M2"
                                                << "select" << true;
    QTest::newRow("description, nothing selected") << "M2"
                                                   << "" << false;
    QTest::newRow("editable field, text selected") << "E1"
                                                   << "select" << true;
    // The spin fields select their number by themselves on every step.
    QTest::newRow("Verzögerung after a step") << "Rx1"
                                              << "step" << false;
    QTest::newRow("Schrittweite after a step") << "rx2"
                                               << "step" << false;
}

// A focused text widget can claim Ctrl+C in Qt before the window's shortcut sees it. The rows
// settle who gets the key: text the learner has selected wins, while an empty selection or the
// number a spin field marks by itself leaves the key to the picture.
void TestLessonActions::copyKeyTakesChosenTextElsePicture()
{
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(bool, keepsText);
    // A hidden widget cannot hold the focus, and the field E1 needs some text before selecting all
    // of it has an effect.
    ui().P25->show(); // the text fields, which this lesson keeps hidden
    ui().E1->setText(QStringLiteral("150"));
    QWidget *w = window->findChild<QWidget *>(control);
    QVERIFY(w);
    w->setFocus();
    QVERIFY(w->hasFocus());
    // The control is known here only as a QWidget, so its selectAll slot is called by name;
    // invokeMethod returns false when there is no such slot, and the check reports it.
    if (before == QLatin1String("select"))
        QVERIFY(QMetaObject::invokeMethod(w, "selectAll"));
    else if (before == QLatin1String("step"))
        QTest::keyClick(w, Qt::Key_Up);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QTest::keySequence(w, QKeySequence::Copy);
    const QMimeData *mime = clipboard->mimeData();
    QVERIFY(mime);
    if (keepsText) {
        // Both halves are needed: no image shows that the picture was not copied, and non-empty
        // text shows that the selection was.
        QVERIFY(!mime->hasImage());
        QVERIFY(!clipboard->text().isEmpty());
    } else {
        QVERIFY2(mime->hasImage(), qPrintable(clipboard->text()));
        QCOMPARE(qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32),
                 window->Frame());
    }
}

// Prints into a PDF file and judges it from outside: pdfimages shows whether it holds bitmaps,
// pdftoppm turns it into pixels, and a search by colour shows where the scene and the parameters
// lie.
void TestLessonActions::printWorksheetToPdf()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdftoppm.isEmpty() || pdfimages.isEmpty())
        QSKIP("poppler-utils (pdftoppm, pdfimages) are not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("blatt.pdf"));
    SetRollAngle(*window, 200);
    {
        // The printer lives in a block of its own, so it is gone and has let go of the file before
        // the tools read it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QCOMPARE(actions().PrintTo(zyk::PrintTargetOf(printer)), QString());
    }

    // Drawn, not pasted: the page holds no bitmap.
    QProcess images;
    images.start(pdfimages, {QStringLiteral("-list"), pdf});
    QVERIFY(images.waitForFinished());
    QCOMPARE(images.exitCode(), 0);
    // The output ends in a line break, so splitting it leaves an empty last piece, which is not
    // counted. A bitmap in the PDF would add a row below the header.
    int rows = 0;
    for (const QByteArray &line : images.readAllStandardOutput().split('\n'))
        rows += line.trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(rows, 2); // the two header lines only

    // One page; at 50 pixels per inch an A4 page is 413 x 585.
    QCOMPARE(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"),
                                          QStringLiteral("-png"), pdf, dir.filePath("page")}),
             0);
    // pdftoppm adds the page number to the given name, hence the pattern; a second page would show
    // up as a second file.
    const QStringList pages =
        QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.first()));
    QVERIFY(!page.isNull());

    // Find the frame's border and look inside and beneath it.
    // Thin lines come out smoothed: reddish is red enough.
    auto isRed = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 150 && qBlue(c) < 150; };
    // Pure red has a qGray of 87 and therefore counts as dark too. That is why the loop below asks
    // for red first and takes a row as dark only if no red was found in it.
    auto isDark = [](QRgb c) { return qGray(c) < 100; };
    int redRows = 0, lowestRed = 0, darkBelow = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool red = false, dark = false;
        for (int x = 0; x < page.width(); ++x) {
            red = red || isRed(page.pixel(x, y));
            dark = dark || isDark(page.pixel(x, y));
        }
        if (red) {
            ++redRows;
            lowestRed = y;
        } else if (dark && lowestRed > 0) {
            // Counts rows with something dark and nothing red, once a red row has been met;
            // anything dark above the first red row is left out.
            ++darkBelow;
        }
    }
    QVERIFY2(redRows > 20, "the scene's red circle and curve are on the page");
    // The frame spans the page's width, so it is 665/826 of that high.
    const double frameBottom = page.height() * 0.07 + page.width() * 0.86 * 665 / 826;
    QVERIFY(lowestRed < frameBottom);
    QVERIFY2(darkBelow > 10, "the parameters are written beneath the picture");
}

void TestLessonActions::failedPrintKeepsOldFile()
{
    // Printing into a PDF file that cannot be written whole: the old file
    // stays as it was and the failure is reported, not success.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("blatt.pdf"));
    const QByteArray before("the old worksheet, kept whole");
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString message;
    {
        // 1024 bytes are too few for the worksheet, so the writing breaks off partway. The limit
        // lives only in this block; the message is declared outside to be checked after it.
        const FileSizeLimit limit(1024);
        message = actions().PrintTo(zyk::PrintTargetOf(printer));
    }
    QVERIFY2(message.startsWith(QStringLiteral("Die Datei")), qPrintable(message));
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    // The old file must be the only one: a partly written or temporary file beside it would show
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"blatt.pdf"});
}

void TestLessonActions::examplesSetTheControls_data()
{
    QTest::addColumn<int>("index");
    int i = 0;
    for (const CurveExample &e : CurveExamples())
        QTest::newRow(e.Name) << i++;
}

void TestLessonActions::examplesSetTheControls()
{
    // One index picks both the example and its submenu entry, so the menu must list the examples
    // in the order of CurveExamples; the comparison of the texts catches a difference before the
    // controls are checked.
    QFETCH(int, index);
    const CurveExample &e = CurveExamples()[std::size_t(index)];
    QAction *entry = actions().Action(QStringLiteral("examples"))->menu()->actions().at(index);
    QCOMPARE(entry->text(), QString::fromUtf8(e.Name));
    ui().D2->click(); // running: an example stops the animation first
    Press(entry->shortcut());

    // The lesson's rule for examples is tested on the lesson; here its key
    // reaches it and the widgets and the screen show the result.
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(ui().TB1->Position(), e.Inner);
    QCOMPARE(ui().TB2->Position(), e.Outer);
    QCOMPARE(ui().TB3->Position(), e.Offset);
    QCOMPARE(ui().L7->text(), QString::number(e.Inner));
    QCOMPARE(ui().L8->text(), QString::number(e.Outer));
    QCOMPARE(ui().L10->text(), QString::number(e.Offset));
    QCOMPARE(ui().r1->isChecked(), e.Curve == CurveMode::Epicycloid);
    QCOMPARE(ui().R2->isChecked(), e.Curve == CurveMode::Hypocycloid);
    QCOMPARE(ui().TB4->Position(), window->State().Pos4);
    // An example leaves the curve fully drawn: the angle stands where the curve meets its start.
    // One that closes after 3 turns ends at 3 * 360 = 1080 degrees.
    QCOMPARE(window->State().RollAngle,
             360.0 * ClosingTurnsOf(e.Curve, e.Inner, e.Outer, e.Offset));

    // The picture is the frame of exactly this description.
    FrameInput frame = FrameInputOf(window->TheLesson().Settings());
    QImage expected(window->Frame().size(), QImage::Format_RGB32);
    {
        // The block ends the painter before the image is compared; a painter still active may not
        // have finished its drawing.
        QPainter painter(&expected);
        PaintFrame(painter, frame.State, frame.Size, frame.Switches);
    }
    QCOMPARE(window->Frame(), expected);
}

// F5 toggles the animation, Esc only stops it. The last press shows the difference: with the
// animation already stopped, a toggle would start it again.
void TestLessonActions::animationKeys()
{
    QVERIFY(ui().D2->toolTip().contains(QStringLiteral("F5")));
    Press(QKeySequence("F5"), ui().TB1);
    QVERIFY(window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Stopp"));
    Press(QKeySequence("F5"), ui().D2);
    QVERIFY(!window->State().Running);
    Press(QKeySequence("F5"));
    Press(QKeySequence("Esc"), ui().TB3);
    QVERIFY(!window->State().Running);
    QCOMPARE(ui().D2->text(), QStringLiteral("Simulation"));
    Press(QKeySequence("Esc")); // stopped stays stopped
    QVERIFY(!window->State().Running);
}

void TestLessonActions::fullScreenKeepsSettings()
{
    ui().TB1->SetPosition(120);
    ui().R3->setChecked(true);
    const double scale = window->State().Scale;
    const QSize small = ui().PaintBox1->size();

    Press(QKeySequence("F11"));
    QTRY_VERIFY(window->isFullScreen());
    // The window system answers a request for full screen in its own time, and the state may
    // change before the layout does. Waiting for the drawing area's new size keeps the checks of
    // scale and frame from reading the old one.
    QTRY_VERIFY(ui().PaintBox1->size() != small);
    QVERIFY(actions().Action(QStringLiteral("fullscreen"))->isChecked());
    // The reset pass rescaled the scene to the new size and kept the settings.
    QCOMPARE(window->State().Scale, ScaleFor(ui().PaintBox1->width(), ui().PaintBox1->height()));
    QCOMPARE(window->Frame().size(), ui().P12->size());
    QCOMPARE(window->State().Pos1, 120);
    QVERIFY(ui().R3->isChecked());

    Press(QKeySequence("F11"));
    QTRY_VERIFY(!window->isFullScreen());
    QTRY_COMPARE(ui().PaintBox1->size(), small);
    // Back at the old size the scale must be the old one as well: it follows from the size of the
    // area and does not build up over several changes. In the resize test 926 x 715 gives 715 /
    // 400.
    QCOMPARE(window->State().Scale, scale);
    QCOMPARE(window->State().Pos1, 120);
    QVERIFY(!actions().Action(QStringLiteral("fullscreen"))->isChecked());

    window->showFullScreen(); // as a window manager might
    QTRY_VERIFY(actions().Action(QStringLiteral("fullscreen"))->isChecked());
    window->showNormal();
    QTRY_VERIFY(!actions().Action(QStringLiteral("fullscreen"))->isChecked());
}

void TestLessonActions::quitKey()
{
    QVERIFY(window->isVisible());
    Press(QKeySequence("Ctrl+Q"));
    // The window is asked after it was closed and is destroyed only in cleanup, so closing has to
    // hide it and must not delete it.
    QVERIFY(!window->isVisible());
}

void TestLessonActions::manualPageNamesEveryKeyAndOption()
{
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        QSKIP("man (man-db) is not installed");
    QFile source(QStringLiteral(ZYK_MANUAL_PAGE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The page's source serves as the reference for hyphens: only there can one tell a hyphen that
    // was written from one that man added at a line end.
    const QString roff = QString::fromUtf8(source.readAll());

    // The page as man shows it on a narrow and on a common terminal.
    for (const int width : {50, 80}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale lets the umlauts and typographic signs of the German page come through,
        // and MANWIDTH fixes the line width whatever terminal the test runs in.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MANWIDTH"), QString::number(width));
        process.setProcessEnvironment(env);
        process.start(man, {QStringLiteral("-l"), QStringLiteral(ZYK_MANUAL_PAGE)});
        QVERIFY(process.waitForFinished(60000));
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        // In this C++ string \b is the backspace character, not the word boundary of regular
        // expressions. Bold "B" arrives as B, backspace, B; removing a character together with the
        // backspace after it leaves one B.
        text.remove(QRegularExpression(QStringLiteral(".\b"))); // bold by overstriking
        // Makes sure that a page was shown at all: an empty output has no broken words and would
        // pass the next loop.
        QVERIFY2(text.contains(QStringLiteral("BESCHREIBUNG")), qPrintable(text));

        // No word is broken across lines; a line may end in a hyphen only
        // where the page itself writes one before a blank ("Epi- und").
        static const QRegularExpression broken(QStringLiteral("(\\S*\\p{L})[-\u2010]$"));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            // A line ending in "Epi-" captures "Epi", and the source must contain "Epi- ". A line
            // ending in "Kurven-" out of a longer word finds no "Kurven- " in the source and
            // fails.
            const QRegularExpressionMatch m = broken.match(line);
            QVERIFY2(!m.hasMatch() || roff.contains(m.captured(1) + QStringLiteral("- ")),
                     qPrintable(QStringLiteral("width %1: %2").arg(width).arg(line)));
        }

        // Every option of --help, every key of the window with its entry.
        const QString flat = text.simplified();
        static const QRegularExpression option(QStringLiteral("--[a-z]+"));
        // The options come from the program's own help text, so one added there without a mention
        // in the manual page fails here.
        for (const QRegularExpressionMatch &m : option.globalMatch(UsageText()))
            QVERIFY2(flat.contains(m.captured()), qPrintable(m.captured()));
        int keys = 0;
        // The search goes through all levels below the window, so it also reaches actions that are
        // not in the drawing area's own list. Separators and entries that only open a submenu have
        // no key and are passed over.
        for (const QAction *action : window->findChildren<QAction *>()) {
            if (action->shortcut().isEmpty())
                continue;
            // The portable form does not depend on the language of the system, so the replacement
            // always starts from the same names: "Ctrl+Shift+S" becomes "Strg+Umschalt+S", as the
            // German page writes it.
            QString key = action->shortcut().toString(QKeySequence::PortableText);
            key.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
                .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
            QVERIFY2(flat.contains(key), qPrintable(key));
            QVERIFY2(flat.contains(action->text()), qPrintable(action->text()));
            ++keys;
        }
        // A lower bound against a search that finds too little: with no actions found, the loop
        // would check nothing and still pass.
        QVERIFY(keys >= 18); // the menu's keys, "Einpassen" and the seven examples
    }
}

// The class is declared in this source file, so the code moc generates for it has to be included
// after the declaration, as the line below does.
ZYK_WIDGET_TEST_MAIN(TestLessonActions)
#include "test_lesson_actions.moc"
