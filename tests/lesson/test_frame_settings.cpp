// SPDX-License-Identifier: GPL-3.0-or-later
// The picture description: every field written and read back unchanged in each
// form (page address, lesson file; the command line's own table is in
// tests/app), the refused values with their German messages and the settings
// left alone, the shell quoting of the copied command, and the words of a
// worksheet.
#include "lesson/frame_settings.h"
#include "settings_rows.h"

#include <QtTest>

using namespace zyk;
using namespace zyk::test;

// Runs picture descriptions through the writers and readers of each text form and compares the
// result with exact equality, or with the start or a part of the expected message. Tables come
// from the _data slots, whose rows are fetched by the test slot of the same name. Each test builds
// its own settings, so the order of the tests does not matter. The declaration here lets a
// FrameSettings be stored in a table column; it has to stand outside any namespace and before the
// first addColumn that uses the type.
Q_DECLARE_METATYPE(zyk::FrameSettings)

namespace {

// A readable name of the first field in which two settings differ.
QString FirstDifference(const FrameSettings &a, const FrameSettings &b)
{
    // Compares the option lists rather than the fields, so that the message shows the names and
    // values a user would write.
    const std::vector<SettingOption> x = OptionsOf(a), y = OptionsOf(b);
    // Stopping at the shorter list keeps the index valid when the counts differ.
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        if (!(x[i] == y[i]))
            return QString::fromStdString(x[i].Name + " " + x[i].Value.value_or("") + " / " +
                                          y[i].Name + " " + y[i].Value.value_or(""));
    // "(none)" means only that the written options agree. If the settings still compare unequal,
    // the difference lies in something OptionsOf does not show.
    return x.size() == y.size() ? QStringLiteral("(none)") : QStringLiteral("option count");
}

} // namespace

// QtTest calls a slot ending in _data to build the table, then runs the slot without that ending
// once per row. The pairing is by name alone, so both must be renamed together.
class TestFrameSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void addressSkipsWhatItRefuses();
    void lessonFileNamesTheLine();
    void lessonFileRefused_data();
    void lessonFileRefused();
    void shellWords_data();
    void shellWords();
    void worksheetWords();
};

void TestFrameSettings::roundTrip_data()
{
    // QFETCH finds the column by this name and needs the same type; a mismatch shows only when the
    // test runs.
    QTest::addColumn<FrameSettings>("settings");
    for (const auto &[name, settings] : SettingsRows())
        QTest::newRow(name) << settings;
}

void TestFrameSettings::roundTrip()
{
    QFETCH(FrameSettings, settings);
    // Checked first, so that a row outside the limits fails here and not as a puzzling round-trip
    // error.
    QCOMPARE(QString::fromStdString(CheckSettings(settings)), QString());

    // ToAddress writes no "#" of its own, which the character check below would refuse; the test
    // adds it as a page address would carry it.
    const ParsedSettings address = FromAddress("#" + ToAddress(settings));
    QCOMPARE(QString::fromStdString(address.Error), QString());
    QVERIFY2(address.Settings == settings, qPrintable(FirstDifference(address.Settings, settings)));

    const ParsedSettings file = FromLessonFile(ToLessonFile(settings));
    QCOMPARE(QString::fromStdString(file.Error), QString());
    QVERIFY2(file.Settings == settings, qPrintable(FirstDifference(file.Settings, settings)));

    // An address keeps its characters as they are: no escaping needed.
    for (const char c : ToAddress(settings))
        QVERIFY2(std::isalnum(static_cast<unsigned char>(c)) ||
                     std::string_view("=&.-x").find(c) != std::string_view::npos,
                 qPrintable(QString::fromStdString(ToAddress(settings))));
}

void TestFrameSettings::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // "<none>" for an option given alone
    QTest::addColumn<QString>("accepts");
    // Value and message go through fromUtf8 because some contain umlauts, as in "HÖHE".
    auto row = [](const char *tag, const char *name, const char *value, const char *accepts) {
        QTest::newRow(tag) << name << QString::fromUtf8(value) << QString::fromUtf8(accepts);
    };
    // 19 and 301 lie directly outside the accepted 20 to 300, so a bound that is off by one is
    // caught.
    row("inner too small", "inner", "19", "20 bis 300");
    row("inner too large", "inner", "301", "20 bis 300");
    row("inner not whole", "inner", "150.5", "ganze Zahl");
    // The number must fill the whole value: white space before or after it is refused, not
    // trimmed.
    row("inner with a line break after it", "inner", "150\n", "ganze Zahl");
    row("inner with a blank before it", "inner", " 150", "ganze Zahl");
    // Too large for a 32-bit int, and therefore expected to fail as a number and not as a value
    // out of range.
    row("inner overflowing", "inner", "99999999999", "ganze Zahl");
    row("outer too small", "outer", "1", "2 bis 200");
    row("offset too low", "offset", "-101", "-100 bis 100");
    row("offset a word", "offset", "zehn", "ganze Zahl");
    row("turns zero", "turns", "0", "1 bis 16");
    row("turns above 16", "turns", "17", "1 bis 16");
    row("angle negative", "angle", "-1", "0 bis 5760");
    row("angle above 16 turns", "angle", "5760.5", "0 bis 5760");
    row("angle with a line break after it", "angle", "90\n", "Grad");
    // 1e3 would be 1000 and within range, so it is the notation that is refused. A nan compares
    // false with both bounds, so a check for "below or above" alone would let it through.
    row("angle in exponent form", "angle", "1e3", "Grad");
    row("angle two points", "angle", "1.2.3", "Grad");
    row("angle not a number", "angle", "nan", "Grad");
    row("angle infinite", "angle", "inf", "Grad");
    row("size zero", "size", "0x100", "BREITExHÖHE");
    // Two separate limits: 40000x10 has only 400,000 pixels but a side above 32767, whereas
    // 10000x10000 has permitted sides but 100,000,000 pixels, more than 8192 x 8192 = 67,108,864.
    row("size side too long", "size", "40000x10", "32767");
    row("size too many pixels", "size", "10000x10000", "8192");
    row("size with a line break after it", "size", "826x665\n", "BREITExHÖHE");
    row("size with blanks", "size", "826 x 665", "BREITExHÖHE");
    row("size malformed", "size", "400*400", "BREITExHÖHE");
    row("curve unknown", "curve", "cyclo", "epi, hypo oder both");
    row("curve in capitals", "curve", "EPI", "epi, hypo oder both");
    row("grid unknown", "grid", "lines", "dots, paper oder none");
    // An option that needs a value and a switch that takes none are refused in opposite cases;
    // this row and the next cover both.
    row("value missing", "inner", "<none>", "20 bis 300");
    row("switch with a value", "pure", "1", "ohne Wert");
    row("unknown option", "colour", "<none>", "gibt es nicht");
}

void TestFrameSettings::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, accepts);
    // Starts away from the defaults, for instance with Inner 120 and not 150, so that a refusal
    // which resets the settings is caught as well as one which half applies the value.
    FrameSettings settings{400, 300, 120, 40, 15, 90.0, 3, CurveMode::Hypocycloid, true};
    const FrameSettings before = settings;
    const std::optional<std::string> given =
        value == QLatin1String("<none>") ? std::nullopt : std::optional(value.toStdString());
    // The last argument is the subject with which the message must begin, so each caller can name
    // the option in its own way.
    const QString error = QString::fromStdString(
        TakeOption(settings, name.toStdString(), given, "Die Option --" + name.toStdString()));
    QVERIFY2(error.startsWith(QStringLiteral("Die Option --") + name), qPrintable(error));
    QVERIFY2(error.contains(accepts), qPrintable(error));
    if (given)
        QVERIFY2(error.contains(QStringLiteral("\u201E%1\u201C").arg(value)), qPrintable(error));
    QVERIFY(settings == before); // a refused value changes nothing
}

void TestFrameSettings::addressSkipsWhatItRefuses()
{
    // Every good option is taken, the bad ones are skipped and the first is
    // named; empty parts between "&" do no harm.
    const ParsedSettings parsed =
        FromAddress("#inner=300&&outer=0&curve=both&gear&angle=5760&colour=red");
    // Both outer=0 and colour=red are refused, but the message has to name the earlier one.
    QVERIFY(QString::fromStdString(parsed.Error).contains(QStringLiteral("\u201Eouter\u201C")));
    QCOMPARE(parsed.Settings.Inner, 300);
    // The refused 0 leaves the default of 50 in place.
    QCOMPARE(parsed.Settings.Outer, 50);
    QCOMPARE(parsed.Settings.Curve, CurveMode::BothCurves);
    QVERIFY(parsed.Settings.Gear);
    // This option follows the refused one, so it shows that reading goes on; 5760 itself still
    // belongs to the range.
    QCOMPARE(parsed.Settings.Angle, 5760.0);
    QVERIFY(FromAddress("").Error.empty());
    QVERIFY(FromAddress("").Settings == FrameSettings{});
}

void TestFrameSettings::lessonFileNamesTheLine()
{
    // Windows line ends, comments, blank lines and tabs are fine.
    ParsedSettings parsed =
        FromLessonFile("# Rosette\r\n\r\ninner\t200\r\nouter 75  \r\ncurve hypo\r\nfit\r\n");
    // The text separates key and value once by a tab and otherwise by a blank, and leaves blanks
    // after 75. The line reader has to strip these, because TakeOption refuses a value with white
    // space around it.
    QCOMPARE(QString::fromStdString(parsed.Error), QString());
    QCOMPARE(parsed.Settings.Inner, 200);
    QCOMPARE(parsed.Settings.Outer, 75);
    QCOMPARE(parsed.Settings.Curve, CurveMode::Hypocycloid);
    QVERIFY(parsed.Settings.Fit);

    parsed = FromLessonFile("inner 200\n\nouter 75 80\n");
    // The blank second line counts, so the number matches what an editor shows.
    QVERIFY2(QString::fromStdString(parsed.Error).startsWith(QStringLiteral("Zeile 3:")),
             parsed.Error.c_str());
    QCOMPARE(parsed.Settings.Outer, 50);
    parsed = FromLessonFile("inner 200\ngear on\n");
    // A switch followed by a word is refused, just as --pure with a value is.
    QVERIFY2(QString::fromStdString(parsed.Error).startsWith(QStringLiteral("Zeile 2:")),
             parsed.Error.c_str());

    // A long comment, a byte order mark and UTF-8 in comments are a lesson's.
    parsed = FromLessonFile("\xEF\xBB\xBF# Übung für Klasse 10: " + std::string(1000, '.') +
                            "\ninner 200\n");
    // The comment has more than 1000 bytes, yet an option's line of 306 bytes is refused further
    // down: the length limit spares comments.
    QCOMPARE(QString::fromStdString(parsed.Error), QString());
    QCOMPARE(parsed.Settings.Inner, 200);
}

void TestFrameSettings::lessonFileRefused_data()
{
    // A file that is damaged, foreign or hostile: refused as a whole, with the
    // line named where a line is at fault.
    QTest::addColumn<QByteArray>("text");
    // Holds only the beginning of the message, since the test compares with startsWith.
    QTest::addColumn<QString>("message");
    const QByteArray good = "# zykloide\ninner 200\n";
    QTest::newRow("wrong value") << good + "outer 999\n"
                                 << "Zeile 3: \u201Eouter\u201C erwartet";
    QTest::newRow("unknown key") << good + "radius 20\n"
                                 << "Zeile 3: \u201Eradius\u201C gibt es nicht";
    QTest::newRow("a foreign settings file")
        << QByteArray("[General]\nsize=3\n") << "Zeile 1: \u201E[General]\u201C gibt es nicht";
    // The explicit length of 6 is needed: without it QByteArray would end the text at the NUL.
    QTest::newRow("NUL byte in a comment")
        << good + QByteArray("# a\0b\n", 6) << "Zeile 3: enthält ein Nullbyte";
    QTest::newRow("binary: a PNG's start") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                           << "Zeile 1: enthält Bytes, die kein UTF-8";
    // The literal is split because a hex escape takes every hex digit that follows; "\xDFe" would
    // be read as a single escape.
    QTest::newRow("Latin-1, not UTF-8") << QByteArray("# Gr\xF6\xDF"
                                                      "e\ninner 200\n")
                                        << "Zeile 1: enthält Bytes, die kein UTF-8";
    // C0 AF spells "/" in two bytes although it fits in one, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8 slash") << good + "inner \xC0\xAF\n"
                                          << "Zeile 3: enthält Bytes, die kein UTF-8";
    // These three bytes would give U+D800, half of a surrogate pair and not a character by itself.
    QTest::newRow("UTF-8 surrogate") << good + "# \xED\xA0\x80\n"
                                     << "Zeile 3: enthält Bytes, die kein UTF-8";
    // C3 announces a second byte, but the file ends there; the check must not read beyond the end.
    QTest::newRow("cut-off UTF-8 at the end") << good + "# \xC3"
                                              << "Zeile 3: enthält Bytes";
    QTest::newRow("escape sequence in a value") << good + "curve \x1b[2Jepi\n"
                                                << "Zeile 3: enthält ein Steuerzeichen";
    // "inner " has 6 bytes and the digits 300, which makes 306; the line end is not counted.
    QTest::newRow("an option's line too long") << good + "inner " + QByteArray(300, '1') + "\n"
                                               << "Zeile 3: ist mit 306 Bytes zu lang";
    // The two good lines take 21 bytes, "#" and the line end 2 more. With LessonFileMax at 65536
    // that gives the expected 65559.
    QTest::newRow("huge") << good + "#" + QByteArray(int(LessonFileMax), 'x') + "\n"
                          << "Die Datei ist mit 65559 Bytes zu groß";
    QTest::newRow("empty") << QByteArray() << "Die Datei enthält keine Angabe";
    // The file has text but no option, and is refused rather than read as a lesson of defaults.
    QTest::newRow("comments only")
        << QByteArray("# zykloide\n\n# nichts\n") << "Die Datei enthält keine Angabe";
}

void TestFrameSettings::lessonFileRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // Passing the size carries NUL bytes through to the reader; a view made from the pointer alone
    // would stop at the first.
    const ParsedSettings parsed = FromLessonFile(std::string_view(text.constData(), text.size()));
    QVERIFY2(QString::fromStdString(parsed.Error).startsWith(message), parsed.Error.c_str());
}

void TestFrameSettings::shellWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "bilder/kreis-1.png"
                           << "bilder/kreis-1.png";
    QTest::newRow("empty") << ""
                           << "''";
    QTest::newRow("blank") << "mein bild.png"
                           << "'mein bild.png'";
    // Nothing can be escaped inside single quotes, so the quoting closes, adds an escaped quote
    // and opens again. The doubled backslash is a single one in the result.
    QTest::newRow("quote") << "O'Neil.png"
                           << "'O'\\''Neil.png'";
    // Single quotes are essential here, as a shell would still replace $HOME inside double quotes.
    QTest::newRow("dollar") << "$HOME.png"
                            << "'$HOME.png'";
    QTest::newRow("line break at the end") << "bild.png\n"
                                           << "'bild.png\n'";
    QTest::newRow("umlaut") << QStringLiteral("Übung.png") << QStringLiteral("'Übung.png'");
}

void TestFrameSettings::shellWords()
{
    QFETCH(QString, word);
    // QTEST fetches the expected value from the named column itself, which is why "quoted" has no
    // QFETCH.
    QTEST(QString::fromStdString(ShellWord(word.toStdString())), "quoted");
}

void TestFrameSettings::worksheetWords()
{
    FrameSettings s;
    s.Curve = CurveMode::BothCurves;
    // Comes out as "437,5", with the decimal comma of German text.
    s.Angle = 437.5;
    s.Gear = true;
    // One turn calls for the singular "Umlauf". The angle may still exceed its 360 degrees, as the
    // two are described independently.
    s.Turns = 1;
    const std::vector<std::string> lines = DescribeSettings(s);
    QCOMPARE(lines.at(0), std::string("Kurve: Epizykloide und Hypozykloide (beide Kurven)"));
    QCOMPARE(lines.at(1),
             std::string("Radius des Innenkreises R = 150 Pixel, Radius des Außenkreises r = 50 "
                         "Pixel"));
    QCOMPARE(lines.at(3),
             std::string("Kurvenlänge: 1 Umlauf, gezeichnet bis zum Rollwinkel 437,5°"));
    QCOMPARE(lines.at(4), std::string("Darstellung: Zahnrad"));
    // Two curves with two lines each make the 4, so 9 in total; an extra line for a switch left
    // off would break the count.
    QCOMPARE(lines.size(), std::size_t(5 + 4)); // and two lines of facts per curve
}

// Starts the tests without creating an application object, which suffices as no window or event
// loop is used.
QTEST_APPLESS_MAIN(TestFrameSettings)
#include "test_frame_settings.moc"
