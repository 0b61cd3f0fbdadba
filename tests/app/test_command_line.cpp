// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: a table of good and bad arguments through ParseCommandLine
// in-process, and a few runs of the real program that check what only the
// program can show (exit status, standard error, the file on disk).
#include "app/command_line.h"
#include "app/lesson_window.h"
#include "lesson/settings_rows.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zyk;
using namespace zyk::test;

// Checks how arguments become a CommandLine, and how the built program behaves when it is started
// with them. Slots whose names begin with "program" start ZYK_PROGRAM through RunProgram or
// RunInShell and judge the returned Result; the other slots call the functions under test in this
// process. A slot ending in _data fills a table, and QTest runs the slot of the same name once for
// each row. Slots that need files on disk make their own QTemporaryDir, so they do not see each
// other's files. The declaration here lets FrameSettings be a column of such a table.
Q_DECLARE_METATYPE(zyk::FrameSettings)

namespace zyk {
// For QCOMPARE of the options as given.
char *toString(const SettingOption &option)
{
    // A switch without a value prints like one with an empty value, "gear=" for example. This
    // affects only the failure message, not the comparison. QTest frees the returned text.
    return QTest::toString(QString::fromStdString(option.Name + "=" + option.Value.value_or("")));
}
} // namespace zyk

namespace {

// The -1 stands for a run without a usable exit status. The tests expect 0, 1 or 2, so a run that
// hung or crashed cannot pass for an expected one.
struct Result
{
    int exitCode = -1;
    QString err;
    QString out;
};

Result Finished(QProcess &process)
{
    // Waits at most one minute. A program that did not start or is still running yields the
    // default Result, and the QProcess destructor ends a process left over.
    if (!process.waitForFinished(60000))
        return {};
    // After a crash the exit code means nothing, so it is replaced by -1; the output is still
    // returned and can explain the failure.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

// The arguments go to the program as separate words with no shell between, so blanks and quotes in
// a path need no escaping. Without env the program inherits the test's environment.
Result RunProgram(const QStringList &arguments,
                  const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZYK_PROGRAM), arguments);
    return Finished(process);
}

// The program started by a shell command, for what QProcess cannot pass on:
// bytes that are no UTF-8, redirections. The command names the program "$0".
Result RunInShell(const QString &command, const QString &folder = QString())
{
    QProcess process;
    // An empty folder leaves the program in the test's own working directory.
    process.setWorkingDirectory(folder);
    // The shell takes the word after the command text as $0, so the program's path need not be
    // quoted into the command.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), command, QStringLiteral(ZYK_PROGRAM)});
    return Finished(process);
}

// The test's environment with changes: "NAME=value" sets, "-NAME" removes.
QProcessEnvironment EnvironmentWith(const QStringList &changes)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The changes apply in order to a copy, so the test's own environment stays as it is. Only the
    // first "=" separates: "A=b=c" sets A to "b=c".
    for (const QString &change : changes) {
        if (change.startsWith(QLatin1Char('-')))
            env.remove(change.mid(1));
        else
            env.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
    }
    return env;
}

// A file that cannot be opened gives the same empty result as an empty file. Whoever compares two
// contents must first make sure that one of them is not empty.
QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QTest runs these private slots in the order of their declaration. The class has no fields, so no
// slot passes anything on to the next.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesGoodArguments();
    void readsBackEveryField_data();
    void readsBackEveryField();
    void refusesBadArguments_data();
    void refusesBadArguments();
    void lessonFilesAnimationAndWorksheet();
    void copiedCommandReadsBack_data();
    void copiedCommandReadsBack();
    void programWritesFiles_data();
    void programWritesFiles();
    void programRefusesAndKeepsFiles();
    void programReadsLessonFiles();
    void programReportsFailedOutput_data();
    void programReportsFailedOutput();
    void programSpeaksOnlyForItself();
    void germanQtTexts();
};

void TestCommandLine::parsesGoodArguments()
{
    // The list holds the arguments alone, without the program's name; an empty one asks for the
    // window.
    CommandLine c = ParseCommandLine({});
    QCOMPARE(c.mode, CommandLine::Mode::Window);
    QCOMPARE(ParseCommandLine({"--help"}).mode, CommandLine::Mode::Help);
    QCOMPARE(ParseCommandLine({"-h"}).mode, CommandLine::Mode::Help);

    c = ParseCommandLine({"--render", "a.png"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QCOMPARE(c.file, QStringLiteral("a.png"));
    // Only the file was given, so these are the defaults of the picture. programWritesFiles
    // expects the same 826 by 665 from the real program.
    QCOMPARE(c.settings.Width, 826);
    QCOMPARE(c.settings.Height, 665);
    QCOMPARE(c.settings.Inner, 150);
    QCOMPARE(c.settings.Outer, 50);
    QCOMPARE(c.settings.Offset, 0);
    QCOMPARE(c.settings.Angle, 0.0);
    QCOMPARE(c.settings.Curve, CurveMode::Epicycloid);
    QCOMPARE(c.settings.Grid, GridChoice::None);

    // Several values lie on the edge of their range: inner 20, offset -100 and angle 5760, which
    // is 16 turns of 360 degrees. refusesBadArguments tries 19, -101 and 5760.5, just beyond them.
    // The ending is in upper case on purpose.
    c = ParseCommandLine({"--render", "b.SVG", "--size", "300x200", "--inner", "20", "--outer",
                          "200", "--offset", "-100", "--angle", "5760", "--curve", "both", "--pure",
                          "--gear", "--grid", "paper"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QCOMPARE(c.settings.Width, 300);
    QCOMPARE(c.settings.Height, 200);
    QCOMPARE(c.settings.Inner, 20);
    QCOMPARE(c.settings.Outer, 200);
    QCOMPARE(c.settings.Offset, -100);
    QCOMPARE(c.settings.Angle, 5760.0);
    QVERIFY(c.settings.Curve == CurveMode::BothCurves && c.settings.Pure && c.settings.Gear);
    QCOMPARE(c.settings.Grid, GridChoice::Paper);

    // A decimal comma is as good as a point; the upper-case X too.
    c = ParseCommandLine({"--render", "c.png", "--angle", "90,5", "--curve", "hypo", "--grid",
                          "dots", "--size", "8192X1"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QCOMPARE(c.settings.Angle, 90.5);
    QCOMPARE(c.settings.Curve, CurveMode::Hypocycloid);
    QCOMPARE(c.settings.Grid, GridChoice::Dots);
    QCOMPARE(c.settings.Width, 8192);

    // The facts and the turns are options of the picture like the others; 7 lies inside the range,
    // whose ends 0 and 17 are refused in the table below.
    c = ParseCommandLine({"--render", "d.png", "--projector", "--facts", "--turns", "7"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QVERIFY(c.settings.Projector && c.settings.Facts);
    QCOMPARE(c.settings.Turns, 7);

    c = ParseCommandLine({"--render", "e.png", "--fit"});
    QVERIFY(c.settings.Fit);
    QCOMPARE(ParseCommandLine({"--version"}).mode, CommandLine::Mode::Version);

    // A value may begin with a dash or follow a "="; one dash is as good as two.
    c = ParseCommandLine(
        {"-render", "-f.png", "--offset", "-10", "--inner=300", "-outer", "60", "--grid=none"});
    // The error is compared first, so that a failure shows the parser's message and not just a
    // wrong value. "-f.png" and "-10" stand where a value is due and must not be taken for
    // options.
    QCOMPARE(c.error, QString());
    QCOMPARE(c.file, QStringLiteral("-f.png"));
    QCOMPARE(c.settings.Offset, -10);
    QCOMPARE(c.settings.Inner, 300);
    QCOMPARE(c.settings.Outer, 60);
    QCOMPARE(c.settings.Grid, GridChoice::None);
}

void TestCommandLine::readsBackEveryField_data()
{
    QTest::addColumn<FrameSettings>("settings");
    // The rows come from a shared list of settings, each with a name that QTest prints when that
    // row fails.
    for (const auto &[name, settings] : SettingsRows())
        QTest::newRow(name) << settings;
}

// A round trip: ToArguments writes the settings as options and the parser must arrive at equal
// settings. A field that either side forgets shows up in a row where it differs from its default.
void TestCommandLine::readsBackEveryField()
{
    QFETCH(FrameSettings, settings);
    QStringList words{"--render", "bild.png"};
    for (const std::string &word : ToArguments(settings))
        words << QString::fromStdString(word);
    const CommandLine c = ParseCommandLine(words);
    QCOMPARE(c.error, QString());
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QVERIFY(c.settings == settings);
}

void TestCommandLine::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A part of the message that must appear, usually the option at fault or the one that would
    // help.
    QTest::addColumn<QString>("mentions");
    QTest::addColumn<QString>("avoids"); // nothing to avoid when empty
    // A command that is good by itself, so in the rows built on it the refusal comes from what is
    // appended.
    const QStringList r{"--render", "bild.png"};
    // 19 is one below the smallest accepted radius, and 301 in the next row is one above the 300
    // that parsesGoodArguments accepts.
    QTest::newRow("inner too small") << r + QStringList{"--inner", "19"} << "--inner" << QString();
    QTest::newRow("inner too large") << r + QStringList{"--inner", "301"} << "--inner" << QString();
    QTest::newRow("outer too small") << r + QStringList{"--outer", "1"} << "--outer" << QString();
    QTest::newRow("offset too low")
        << r + QStringList{"--offset", "-101"} << "--offset" << QString();
    QTest::newRow("radius not whole")
        << r + QStringList{"--inner", "150.5"} << "--inner" << QString();
    // Too large for a 32-bit int, whose maximum is 2147483647. A reader that let the number wrap
    // around could end up with a radius inside the range.
    QTest::newRow("radius overflows")
        << r + QStringList{"--inner", "99999999999"} << "--inner" << QString();
    QTest::newRow("offset not a number")
        << r + QStringList{"--offset", "zehn"} << "--offset" << QString();
    QTest::newRow("angle negative") << r + QStringList{"--angle", "-1"} << "--angle" << QString();
    QTest::newRow("angle above 16 turns")
        << r + QStringList{"--angle", "5760.5"} << "--angle" << QString();
    // Every comparison with NaN is false, so a check that only asks "below the minimum or above
    // the maximum" would let it through.
    QTest::newRow("angle not a number")
        << r + QStringList{"--angle", "nan"} << "--angle" << QString();
    QTest::newRow("angle infinite") << r + QStringList{"--angle", "inf"} << "--angle" << QString();
    QTest::newRow("size zero") << r + QStringList{"--size", "0x100"} << "--size" << QString();
    QTest::newRow("size side too long")
        << r + QStringList{"--size", "32768x100"} << "--size" << QString();
    // Each side is shorter than the 32768 refused in the row before; here it is the 100 million
    // pixels together that are too many.
    QTest::newRow("size too many pixels")
        << r + QStringList{"--size", "10000x10000"} << "8192" << QString();
    QTest::newRow("size malformed")
        << r + QStringList{"--size", "400*400"} << "--size" << QString();
    QTest::newRow("unknown curve") << r + QStringList{"--curve", "cyclo"} << "--curve" << QString();
    QTest::newRow("unknown grid") << r + QStringList{"--grid", "lines"} << "--grid" << QString();
    QTest::newRow("unknown option")
        << r + QStringList{"--colour", "red"} << "--colour" << QString();
    QTest::newRow("missing value") << r + QStringList{"--inner"} << "--inner" << QString();
    QTest::newRow("stray argument") << r + QStringList{"extra"} << "extra" << QString();
    QTest::newRow("bad ending") << QStringList{"--render", "bild.jpg"} << ".png" << QString();
    // An empty name is a value that was given, but it counts as no file.
    QTest::newRow("no file name") << QStringList{"--render", ""} << "--render" << QString();
    // The option itself is good; the message has to name what is lacking, which is --render.
    QTest::newRow("option without --render")
        << QStringList{"--inner", "100"} << "--render" << QString();
    QTest::newRow("stray argument, window") << QStringList{"extra"} << "extra" << QString();
    QTest::newRow("turns zero") << r + QStringList{"--facts", "--turns", "0"} << "--turns"
                                << QString();
    QTest::newRow("turns above 16") << r + QStringList{"--turns", "17"} << "--turns" << QString();
    // The true end of a number: a line break after it is not accepted.
    QTest::newRow("radius with a line break after it")
        << r + QStringList{"--inner", "150\n"} << "--inner" << QString();
    // In Perl-style patterns "$" also matches before a final line break, so a number checked that
    // way would pass here as 90.
    QTest::newRow("angle with a line break after it")
        << r + QStringList{"--angle", "90\n"} << "--angle" << QString();
    QTest::newRow("size with a line break after it")
        << r + QStringList{"--size", "400x400\n"} << "--size" << QString();
    // Each message names the true cause in German, and the option as given.
    QTest::newRow("switch given a value")
        << r + QStringList{"--pure=1"} << QStringLiteral("--pure steht allein, ohne Wert")
        << "value";
    // The quotation marks belong to the expected text: "-abc" alone would also be found in
    // "--abc", the spelling that the message must avoid.
    QTest::newRow("unknown word with one dash")
        << r + QStringList{"-abc"} << QStringLiteral("\u201E-abc\u201C") << "--abc";
    QTest::newRow("value of --help") << QStringList{"--help=yes"} << "--help"
                                     << "";
    // Lesson files, the animation and the worksheet.
    QTest::newRow("stray word after --") << QStringList{"--", "extra"} << "extra" << QString();
    // The window opens one lesson, so the message names the second file, the one that is too many.
    QTest::newRow("two lessons for the window")
        << QStringList{"a.zykloide", "b.zykloide"} << "b.zykloide" << QString();
    // One picture has one lesson as its base; the message points to --worksheet, which takes
    // several.
    QTest::newRow("two lessons for --render")
        << r + QStringList{"a.zykloide", "b.zykloide"} << "--worksheet" << QString();
    QTest::newRow("--frames for a png")
        << r + QStringList{"--frames", "50"} << "--frames" << QString();
    QTest::newRow("--delay without --render")
        << QStringList{"--delay", "50"} << ".gif" << QString();
    // The same kind of base for an animation, whose ending .gif makes --frames and --delay
    // allowed.
    const QStringList g{"--render", "film.gif"};
    QTest::newRow("frames 1") << g + QStringList{"--frames", "1"} << "2 bis 1000" << QString();
    // A GIF stores its delays in hundredths of a second, so 45 milliseconds would be four and a
    // half units.
    QTest::newRow("delay not a hundredth")
        << g + QStringList{"--delay", "45"} << "Schritten von 10" << QString();
    QTest::newRow("delay missing") << g + QStringList{"--delay"} << "--delay" << QString();
    QTest::newRow("bad ending, with gif named")
        << QStringList{"--render", "film.mp4"} << ".gif" << QString();
    const QStringList w{"--worksheet", "blatt.pdf"};
    QTest::newRow("worksheet not a pdf")
        << QStringList{"--worksheet", "blatt.png"} << ".pdf" << QString();
    // On a worksheet a bare --inner would not say which curve it means, so the message leads to
    // --curve-of.
    QTest::newRow("worksheet with a picture option")
        << w + QStringList{"--inner", "100"} << "--curve-of" << QString();
    QTest::newRow("worksheet and render") << w + r << "schließen einander aus" << QString();
    // inner=300 is accepted and outer=0 is not; the message must name the field inside the value,
    // not just --curve-of.
    QTest::newRow("curve-of with a bad value") << w + QStringList{"--curve-of", "inner=300&outer=0"}
                                               << QStringLiteral("\u201Eouter\u201C") << QString();
    QTest::newRow("curve-of with an unknown name")
        << w + QStringList{"--curve-of", "farbe=rot"} << QStringLiteral("\u201Efarbe\u201C")
        << QString();
    QTest::newRow("curve-of without --worksheet")
        << r + QStringList{"--curve-of", "inner=100"} << "--worksheet" << QString();
    // Lesson files and --curve-of count together: six files and one curve make 7, one more than
    // the page holds.
    QTest::newRow("seven curves") << w + QStringList{"a.zykloide", "--curve-of", "inner=100",
                                                     "b.zykloide", "c.zykloide", "d.zykloide",
                                                     "e.zykloide", "f.zykloide"}
                                  << "nicht 7" << QString();
    QTest::newRow("heading over two lines")
        << w + QStringList{"--heading", "Klasse\n10b"} << "--heading" << QString();
}

void TestCommandLine::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    QFETCH(QString, avoids);
    const CommandLine c = ParseCommandLine(arguments);
    QCOMPARE(c.mode, CommandLine::Mode::Invalid);
    QVERIFY2(c.error.contains(mentions), qPrintable(c.error));
    // Any text contains the empty string, so without the isEmpty test each row that has nothing to
    // avoid would fail.
    QVERIFY2(avoids.isEmpty() || !c.error.contains(avoids), qPrintable(c.error));
}

void TestCommandLine::lessonFilesAnimationAndWorksheet()
{
    // A lesson file opens the window with it; after "--" a name may begin
    // with a dash.
    CommandLine c = ParseCommandLine({"Rosette.ZYKLOIDE"});
    // The ending of a lesson file is recognised in upper case too, and the name is kept as it was
    // typed.
    QCOMPARE(c.mode, CommandLine::Mode::Window);
    QCOMPARE(c.lessonFiles, QStringList{"Rosette.ZYKLOIDE"});
    c = ParseCommandLine({"--", "-x.zykloide"});
    QCOMPARE(c.lessonFiles, QStringList{"-x.zykloide"});

    // With --render the lesson is the base; the options as given, over it.
    c = ParseCommandLine({"--render", "a.png", "--outer=60", "l.zykloide", "--gear"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    // The test creates none of these files: parsing only notes their names, and reading them comes
    // later.
    QCOMPARE(c.lessonFiles, QStringList{"l.zykloide"});
    // The options are kept in their order with their values as text, so they can be laid over a
    // lesson that is not read yet. The switch --gear has no value, which differs from an empty
    // one.
    QCOMPARE(c.pictureOptions, (std::vector<SettingOption>{{"outer", "60"}, {"gear", {}}}));

    // An animation takes its frames and delay.
    c = ParseCommandLine({"--render", "film.GIF", "--frames", "250", "--delay=30"});
    QCOMPARE(c.mode, CommandLine::Mode::Render);
    QCOMPARE(c.plan, (AnimationPlan{250, 30}));
    // Without --frames and --delay the plan is the default one.
    QCOMPARE(ParseCommandLine({"--render", "film.gif"}).plan, AnimationPlan{});

    // A worksheet: its curves in the order given, lesson files among them.
    c = ParseCommandLine({"--worksheet", "blatt.pdf", "a.zykloide", "--curve-of",
                          "inner=300&outer=200&curve=both", "--heading", "Rollkurven",
                          "b.zykloide"});
    QCOMPARE(c.error, QString());
    QCOMPARE(c.mode, CommandLine::Mode::Worksheet);
    QCOMPARE(c.title, QStringLiteral("Rollkurven"));
    // Two files and one --curve-of make three entries. An empty LessonFile marks the entry whose
    // curve is in Settings.
    QCOMPARE(c.curves.size(), std::size_t(3));
    QCOMPARE(c.curves[0].LessonFile, QStringLiteral("a.zykloide"));
    QVERIFY(c.curves[1].LessonFile.isEmpty());
    QCOMPARE(c.curves[1].Settings.Inner, 300);
    QCOMPARE(c.curves[1].Settings.Curve, CurveMode::BothCurves);
    QCOMPARE(c.curves[2].LessonFile, QStringLiteral("b.zykloide"));
    // A worksheet without any curve named is accepted by the parser.
    QCOMPARE(ParseCommandLine({"--worksheet", "b.pdf"}).mode, CommandLine::Mode::Worksheet);
}

void TestCommandLine::copiedCommandReadsBack_data()
{
    QTest::addColumn<QString>("file");
    // The rows after this one hold what a shell would split, expand or end a quotation at; this
    // name needs no quoting.
    QTest::newRow("plain") << "bilder/kreis-1.png";
    QTest::newRow("blank and quote") << "O'Neils Bild.png";
    QTest::newRow("dollar and backquote") << "$HOME `x`.svg";
    QTest::newRow("line break at the end") << "bild.png\n";
    QTest::newRow("umlaut") << QStringLiteral("Übung.png");
    // The name has to arrive as the value of --render although it looks like an option.
    QTest::newRow("begins with a dash") << "-bild.png";
}

void TestCommandLine::copiedCommandReadsBack()
{
    // The copied command, read by a shell, gives the program exactly the words
    // it was made from: the file's name and the picture's options.
    QFETCH(QString, file);
    // Fields that differ from the defaults, among them an angle with a fraction, so that the
    // command has options to carry.
    FrameSettings settings;
    settings.Curve = CurveMode::BothCurves;
    settings.Angle = 437.5;
    settings.Gear = true;
    const QString command =
        QString::fromStdString(RenderCommand("zykloide", file.toStdString(), settings));
    QProcess shell;
    // A shell function takes the place of the program called zykloide and prints each word it
    // receives, followed by a NUL. No argument can contain a NUL, so the words can be told apart
    // even when one of them holds a line break.
    shell.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("zykloide() { for w; do printf '%s\\0' \"$w\"; done; }; ") + command});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), 0);
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
    words.removeLast(); // after the last NUL
    QStringList expected{"--render", file};
    for (const std::string &word : ToArguments(settings))
        expected << QString::fromStdString(word);
    QCOMPARE(words, expected);
    if (file.endsWith(QLatin1Char('\n')))
        return; // not a picture's name, but it arrives whole
    // The words now go through the parser as well, which closes the circle from the settings to
    // the command and back.
    const CommandLine c = ParseCommandLine(words);
    QCOMPARE(c.error, QString());
    QCOMPARE(c.file, file);
    QVERIFY(c.settings == settings);
}

void TestCommandLine::programWritesFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("environment"); // as EnvironmentWith takes it
    // Takes away both ways to reach a display, X11 and Wayland.
    const QStringList noDisplay{"-DISPLAY", "-WAYLAND_DISPLAY"};
    QTest::newRow("png with defaults") << QStringList{} << QStringLiteral("a.png") << QStringList{};
    QTest::newRow("svg, upper-case ending")
        << QStringList{"--curve", "both", "--gear"} << QStringLiteral("b.SVG") << QStringList{};
    // These belong to Qt, not to the program, which has to let them through and not refuse them as
    // unknown. They come with one dash and with two, with and without a value.
    QTest::newRow("fit, with Qt's own arguments")
        << QStringList{"--fit", "-style", "fusion", "-reverse", "--platform", "offscreen"}
        << QStringLiteral("e.png") << QStringList{};
    // 16 turns is the most that --turns accepts; the angle of 720 degrees is two turns.
    QTest::newRow("projector and facts")
        << QStringList{"--projector", "--facts", "--turns", "16", "--angle", "720"}
        << QStringLiteral("d.png") << QStringList{};
    // A picture needs no display, whatever platform is named for windows.
    QTest::newRow("xcb named, no display") << QStringList{} << QStringLiteral("f.png")
                                           << noDisplay + QStringList{"QT_QPA_PLATFORM=xcb"};
    QTest::newRow("wayland named, no display")
        << QStringList{} << QStringLiteral("g.svg")
        << noDisplay + QStringList{"QT_QPA_PLATFORM=wayland"};
    QTest::newRow("unknown platform named")
        << QStringList{} << QStringLiteral("h.png") << QStringList{"QT_QPA_PLATFORM=nonexistent"};
    // The same unknown platform as in the row before, but named by an argument and not by the
    // environment.
    QTest::newRow("-platform nonexistent")
        << QStringList{"-platform", "nonexistent"} << QStringLiteral("i.png") << QStringList{};
}

void TestCommandLine::programWritesFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QStringList, environment);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const Result r =
        RunProgram(QStringList{"--render", path} + arguments, EnvironmentWith(environment));
    // Only messages that carry the program's own name count here; other text on standard error,
    // such as a warning from Qt, is let pass. It is checked before the exit code so that a failure
    // shows the reason.
    QVERIFY2(!r.err.contains(QLatin1String("zykloide:")), qPrintable(r.err));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{file}); // no leftovers
    // The comparison respects case, so "b.SVG" takes the other branch as it should. No row gives
    // --size, so a PNG must have the default size; a picture that cannot be read would have the
    // size 0 by 0.
    if (file.endsWith(QLatin1String(".png")))
        QCOMPARE(QImage(path).size(), QSize(826, 665));
    else
        QVERIFY(Contents(path).contains("<svg"));
}

void TestCommandLine::programRefusesAndKeepsFiles()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    QCOMPARE(RunProgram({"--render", kept}).exitCode, 0);
    // The bytes of a good picture are kept for comparison. They must not be empty, since two
    // failed reads would also compare equal.
    const QByteArray before = Contents(kept);
    QVERIFY(!before.isEmpty());

    // A bad option: exit 2, a German message naming it, the old picture unchanged.
    Result r = RunProgram({"--render", kept, "--outer", "0"});
    // Exit status 2 means that the command line was refused, 1 that a good command could not be
    // carried out.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QLatin1String("--outer")), qPrintable(r.err));
    QCOMPARE(Contents(kept), before);
    // Refused before any window opens, also without --render.
    QCOMPARE(RunProgram({"--outer", "0"}).exitCode, 2);

    // A file that cannot be written is a failure, exit 1, and leaves nothing.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    r = RunProgram({"--render", dir.filePath(QStringLiteral("folder.png"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QLatin1String("folder.png")));
    // The folder "nowhere" does not exist, and the program is not expected to create it.
    r = RunProgram({"--render", dir.filePath(QStringLiteral("nowhere/bild.svg"))});
    QCOMPARE(r.exitCode, 1);
    // The listing holds files only, so folder.png, being a folder, does not appear in it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")});

    // A name that is no valid UTF-8 would come back as another name: refused.
    r = RunInShell(QStringLiteral("exec \"$0\" --render \"$(printf 'bad\\377.png')\""), dir.path());
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QLatin1String("UTF-8")), qPrintable(r.err));
    // The shell ran inside this folder and the refused name was relative, so a picture written
    // under a changed name would be found here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")});
}

void TestCommandLine::programReadsLessonFiles()
{
    // --render with a lesson file draws the lesson's picture, with the
    // options given over it.
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("rosette.zykloide"));
    {
        // The block around the file matters: its end destroys the QFile, which closes it and
        // writes out its buffer before the program reads the lesson.
        QFile file(lesson);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# zykloide\ninner 240\nouter 90\ncurve both\nangle 700\n");
    }
    const QString fromLesson = dir.filePath(QStringLiteral("a.png"));
    const QString plain = dir.filePath(QStringLiteral("b.png"));
    // --gear is not in the lesson, so this picture matches the second one only if the option is
    // really added to the lesson's settings.
    QCOMPARE(RunProgram({"--render", fromLesson, lesson, "--gear"}).exitCode, 0);
    QCOMPARE(RunProgram({"--render", plain, "--inner", "240", "--outer", "90", "--curve", "both",
                         "--angle", "700", "--gear"})
                 .exitCode,
             0);
    // The decoded pictures are compared, not the bytes of the two files.
    QCOMPARE(QImage(fromLesson), QImage(plain));

    // A damaged lesson: exit 1, the message names the file and the line, and
    // nothing is written.
    {
        // Opening for writing empties the file, so the damaged lesson replaces the good one under
        // the same name. The radius of 900 stands in the second line, hence "Zeile 2".
        QFile file(lesson);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("inner 240\nouter 900\n");
    }
    const QString none = dir.filePath(QStringLiteral("c.png"));
    Result r = RunProgram({"--render", none, lesson});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("rosette.zykloide")) &&
                 r.err.contains(QLatin1String("Zeile 2")),
             qPrintable(r.err));
    QVERIFY(!QFile::exists(none));
    // A worksheet reads its lessons too and has to fail in the same way, without leaving a PDF.
    r = RunProgram({"--worksheet", dir.filePath(QStringLiteral("d.pdf")), lesson});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QLatin1String("Zeile 2")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("d.pdf"))));
}

void TestCommandLine::programReportsFailedOutput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("cause");
    // On Linux each write to /dev/full fails as if the disk were full. Because output is buffered,
    // the error may show only when the buffer is flushed.
    QTest::newRow("help to a full disk") << "exec \"$0\" --help >/dev/full"
                                         << "Die Hilfe konnte nicht ausgegeben werden: auf dem "
                                            "Datenträger ist nicht genug Platz";
    QTest::newRow("version to a full disk")
        << "exec \"$0\" --version >/dev/full"
        << "Die Versionsnummer konnte nicht ausgegeben werden: auf dem Datenträger ist nicht "
           "genug Platz";
    // The shell closes standard output before the program starts, so there is nothing to write to;
    // the cause differs from that of a full disk.
    QTest::newRow("help to a closed output") << "exec \"$0\" -h >&-"
                                             << "die Ausgabe ist geschlossen";
}

void TestCommandLine::programReportsFailedOutput()
{
    QFETCH(QString, command);
    QFETCH(QString, cause);
    const Result r = RunInShell(command);
    // Help and version have no other result than their text, so failing to print it is a failure
    // of the run.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(cause), qPrintable(r.err));
}

void TestCommandLine::programSpeaksOnlyForItself()
{
    // A good --render prints nothing, also without a runtime folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt may warn on standard error when this variable is missing. The comparison with an empty
    // text below is stricter than the one in programWritesFiles and would catch such a warning.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QTemporaryDir dir;
    Result r = RunProgram({"--render", dir.filePath(QStringLiteral("a.png"))}, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());

    r = RunProgram({"--version"});
    QCOMPARE(r.exitCode, 0);
    // Only the form is fixed, three numbers and a line break after the name, so a new version
    // number does not break the test.
    QVERIFY2(QRegularExpression(QStringLiteral("^zykloide [0-9]+\\.[0-9]+\\.[0-9]+\n$"))
                 .match(r.out)
                 .hasMatch(),
             qPrintable(r.out));

    // Without a display the hint names the command that started the program.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform such as offscreen, inherited from the test's environment, would let the window
    // open without a display, and the run would last until the time limit in Finished.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("ZYK_COMMAND"), QStringLiteral("./run"));
    r = RunProgram({}, env);
    // No arguments ask for the window, which cannot open here; that is a failure of the run and
    // not of the command line.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("  ./run --render bild.png")), qPrintable(r.err));
    // Without ZYK_COMMAND the hint falls back to the program's own path, which the compiler joins
    // here with the rest of the expected text.
    env.remove(QStringLiteral("ZYK_COMMAND"));
    r = RunProgram({}, env);
    QVERIFY2(r.err.contains(QStringLiteral(ZYK_PROGRAM " --render bild.png")), qPrintable(r.err));
}

void TestCommandLine::germanQtTexts()
{
    // Debian's qt6-translations-l10n: Qt's own menus and dialogs in German.
    QVERIFY(InstallGermanQtTranslations());
    // translate() returns the English source when it finds no translation, so a missing catalogue
    // shows up as a difference. The two texts come from different contexts, one of a widget and
    // one of the platform's dialogs.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

int main(int argc, char **argv)
{
    // Must exist before the slots run: translators are installed on it. No graphical application
    // is needed, because windows and pictures are made in the started program.
    QCoreApplication app(argc, argv);
    TestCommandLine test;
    // The result is the number of failed tests, so 0 tells the caller that all of them passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_command_line.moc"
