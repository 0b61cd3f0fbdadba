// SPDX-License-Identifier: GPL-3.0-or-later
// Number lines, reading past the end of the script, and the title list.
#include "script/lesson_script.h"
#include "script/script_reader.h"
#include "script/title_list.h"
#include "script_test_helpers.h"

#include <QtTest>

using namespace zyk;
using zyk::test::ToLines;
using zyk::test::ToQt;

// Checks how script lines turn into numbers, raw text and a sorted title list. Data rows feed
// ParseNumberLine and listeerstellen; other tests fill a LessonState by hand, where ScriptLines
// holds the lines and ScriptCursor the next one to read. A successful read moves the cursor on by
// one, and a cursor outside the lines raises ListIndexError. The TitleList tests cover order,
// merging of repeated titles, bad indexes and the fixed address of stored strings.
class ScriptReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberLine_data();
    void numberLine();
    void readingPastTheEnd();
    void readNumberSetsLineUnderTest();
    void titleList_data();
    void titleList();
    void titleAtBadIndex();
    void titlesStayInPlace();
    void titleBlockWithoutEnd();
};

// 0 is the result both for the number zero and for a line that is no number. A row expecting 0
// therefore shows that no partial result gets out: "12ab" must not give 12.
void ScriptReaderTest::numberLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "150" << 150;
    QTest::newRow("negative") << "-100" << -100;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("leading zeros") << "0000012" << 12;
    QTest::newRow("int32 max") << "2147483647" << 2147483647;
    // 2147483648 does not fit a 32-bit int, so the literal would take a wider type before the
    // minus applies. The subtraction stays within int.
    QTest::newRow("int32 min") << "-2147483648" << int(-2147483647 - 1);
    // One beyond the range gives 0: the value is neither wrapped to -2147483648 nor held at the
    // maximum.
    QTest::newRow("above int32") << "2147483648" << 0;
    QTest::newRow("below int32") << "-2147483649" << 0;
    QTest::newRow("very long") << "123456789012345678901234567890" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    // Blanks are skipped only in front of the number; one behind it spoils the whole line.
    QTest::newRow("trailing blank") << "150 " << 0;
    QTest::newRow("text after digits") << "12ab" << 0;
    QTest::newRow("letters") << "Innenkreis" << 0;
    QTest::newRow("bracket") << "[" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("two signs") << "--5" << 0;
    QTest::newRow("blank after sign") << "- 5" << 0;
    QTest::newRow("tab is no blank") << "\t5" << 0;
    QTest::newRow("decimal point") << "1.5" << 0;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("X hex") << "Xff" << 255;
    QTest::newRow("0x hex") << "0x10" << 16;
    QTest::newRow("0X hex") << "0XaB" << 171;
    QTest::newRow("hex after blanks") << "  $10" << 16;
    QTest::newRow("sign before hex") << "-$10" << -16;
    QTest::newRow("plus before 0x") << "+0x10" << 16;
    // Hex digits give a 32-bit pattern that is then read as signed, so values above $7FFFFFFF come
    // out negative where the same decimal value would give 0.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
    QTest::newRow("hex sign bit") << "$80000000" << int(-2147483647 - 1);
    // The sign is applied after the pattern has become a signed number: $FFFFFFFF is -1, and its
    // negation is 1.
    QTest::newRow("negated hex pattern") << "-$FFFFFFFF" << 1;
    QTest::newRow("nine hex digits") << "$100000000" << 0;
    // The limit of eight hex digits counts digits, not value: this line would be 1 but has nine.
    QTest::newRow("nine hex digits, leading zero") << "$000000001" << 0;
    QTest::newRow("dollar alone") << "$" << 0;
    QTest::newRow("0x alone") << "0x" << 0;
    QTest::newRow("sign after prefix") << "$-1" << 0;
    QTest::newRow("bad hex digit") << "$1G" << 0;
    QTest::newRow("hex trailing blank") << "$10 " << 0;
    QTest::newRow("zero") << "0" << 0;
    // A leading zero does not mean octal, which would give 10 here.
    QTest::newRow("zero then digits") << "012" << 12;
}

void ScriptReaderTest::numberLine()
{
    QFETCH(QString, line);
    QFETCH(int, value);
    QCOMPARE(ParseNumberLine(line.toStdString()), value);
}

void ScriptReaderTest::readingPastTheEnd()
{
    LessonState state;
    state.ScriptLines = {"a", "b", "c"};
    // Index 2 is the last of three lines, so the first read succeeds and the second is the first
    // one out of range.
    state.ScriptCursor = 2;
    QCOMPARE(ToQt(ReadText(state)), QString("c"));
    QCOMPARE(state.ScriptCursor, 3);
    try {
        ReadText(state);
        QFAIL("reading line 3 of 3 did not throw");
    } catch (const ListIndexError &e) {
        QCOMPARE(ToQt(e.what()), QString::fromUtf8("Listenindex überschreitet das Maximum (3)"));
        QCOMPARE(e.Index(), 3);
    }
    // The failed read leaves the cursor where it was, so a further read would fail at the same
    // index.
    QCOMPARE(state.ScriptCursor, 3);

    // The cursor is signed, so a test against the line count alone would let -1 through.
    state.ScriptCursor = -1;
    QVERIFY_THROWS_EXCEPTION(ListIndexError, ReadText(state));
}

void ScriptReaderTest::readNumberSetsLineUnderTest()
{
    LessonState state;
    state.ScriptLines = {"#H", " -12"};
    state.ScriptCursor = 1;
    std::string lineUnderTest = "#H";
    // The number is parsed from " -12", while lineUnderTest receives the raw line with its leading
    // blank.
    QCOMPARE(ReadNumber(state, lineUnderTest), -12);
    QCOMPARE(ToQt(lineUnderTest), QString(" -12"));
    QCOMPARE(state.ScriptCursor, 2);

    // The old text is put back so that a write during the failing read would show: the line is
    // handed over only once it has been read.
    lineUnderTest = "#H";
    QVERIFY_THROWS_EXCEPTION(ListIndexError, ReadNumber(state, lineUnderTest));
    QCOMPARE(ToQt(lineUnderTest), QString("#H"));
}

void ScriptReaderTest::titleList_data()
{
    QTest::addColumn<QStringList>("titleBlock");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("one title") << QStringList{"Epizykloide und Hypozykloide"}
                               << QStringList{"Epizykloide und Hypozykloide"};
    QTest::newRow("sorted without case")
        << QStringList{"Zykloide", "epizykloide", "Hypozykloide", "apfel"}
        << QStringList{"apfel", "epizykloide", "Hypozykloide", "Zykloide"};
    // The spelling met first is kept, so "Rad" stays and "RAD" and "rad" are dropped.
    QTest::newRow("repeated in other case")
        << QStringList{"Rad", "RAD", "rad", "Kreis"} << QStringList{"Kreis", "Rad"};
    // "ß" has no upper-case partner of one letter, so "äUSSERE" stays a title
    // of its own, sorted before "äuß..." as "s" comes before "ß".
    QTest::newRow("umlauts fold") << QStringList{"Äußere Kurve", "äUSSERE kURVE", "äußere kurve",
                                                 "Über", "über"}
                                  << QStringList{"äUSSERE kURVE", "Äußere Kurve", "Über"};
    // "Ö" sorts behind "Z", not next to "O" as in a dictionary.
    QTest::newRow("umlaut after z")
        << QStringList{"Öl", "Zahn", "ober"} << QStringList{"ober", "Zahn", "Öl"};
    // An empty title is stored as a single blank, which is why the next row ends with one entry.
    QTest::newRow("empty title") << QStringList{"", "B"} << QStringList{" ", "B"};
    QTest::newRow("blank and empty are one") << QStringList{" ", ""} << QStringList{" "};
    QTest::newRow("no titles") << QStringList{} << QStringList{};
}

void ScriptReaderTest::titleList()
{
    QFETCH(QStringList, titleBlock);
    QFETCH(QStringList, titles);

    LessonState state;
    // "[37" shows that the closing line only has to begin with a bracket. The two lines after it
    // must stay unread.
    state.ScriptLines = ToLines(QStringList{"["} + titleBlock + QStringList{"[37", "1", "["});
    TitleList list;
    // The old entry and the index 5 make it visible that the list is emptied and the index set to
    // 0.
    list.Add("left over from before");
    std::int32_t titleIndex = 5;
    listeerstellen(state, list, titleIndex);

    QStringList got;
    for (std::int32_t i = 0; i < list.size(); ++i)
        got << ToQt(list.At(i));
    QCOMPARE(got, titles);
    QCOMPARE(titleIndex, 0);
    // The opening and the closing line are consumed along with the titles: one title leaves the
    // cursor at 3.
    QCOMPARE(state.ScriptCursor, titleBlock.size() + 2);
}

void ScriptReaderTest::titleAtBadIndex()
{
    TitleList list;
    try {
        list.At(0);
        QFAIL("an empty list gave a title");
    } catch (const ListIndexError &e) {
        QCOMPARE(ToQt(e.what()), QString::fromUtf8("Listenindex überschreitet das Maximum (0)"));
    }
    list.Add("A");
    QCOMPARE(ToQt(list.At(0)), QString("A"));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.At(1));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list.At(-1));
}

void ScriptReaderTest::titlesStayInPlace()
{
    // Adding a title moves none already in the list. A list that shifted its
    // later entries on every insertion needed quadratic time: minutes at start
    // for a title block of 100,000 lines.
    TitleList list;
    list.Add("zz");
    // The address is kept, not a copy: "zz" goes from index 0 to 1000 while its string has to stay
    // at the same place in memory.
    const std::string *last = &list.At(0);
    for (int i = 0; i < 1000; ++i)
        list.Add("a" + std::to_string(i)); // all sort before "zz"
    QCOMPARE(list.size(), 1001);
    QCOMPARE(&list.At(1000), last);
    // "a0" sorts first although it was added after "zz"; all names are distinct, so none was
    // merged away.
    QCOMPARE(ToQt(list.At(0)), QString("a0"));
}

void ScriptReaderTest::titleBlockWithoutEnd()
{
    LessonState state;
    state.ScriptLines = {"[", "Titel"};
    TitleList list;
    std::int32_t titleIndex = 3;
    try {
        listeerstellen(state, list, titleIndex);
        QFAIL("a title block without end did not throw");
    } catch (const ListIndexError &e) {
        // Indexes 0 and 1 are read, and the search for the closing line fails at 2. The title
        // already read stays in the list, and titleIndex keeps its 3 because it is reset only
        // after a complete block.
        QCOMPARE(e.Index(), 2);
    }
    QCOMPARE(list.size(), 1);
    QCOMPARE(titleIndex, 3);
}

// No application object is created; these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(ScriptReaderTest)
#include "test_script_reader.moc"
