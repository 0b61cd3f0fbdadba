// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration pass over one section of the lesson script, run against a
// recording stand-in for the window.
#include "embedded_script.h"
#include "recording_target.h"
#include "script/lesson_script.h"
#include "script/script_reader.h"
#include "script_test_helpers.h"

#include <QtTest>

using namespace zyk;
using zyk::test::EmbeddedScript;
using zyk::test::RecordingTarget;
using zyk::test::ToLines;
using zyk::test::ToQt;

namespace {

// A script of one section for kind 37 whose lines after the mask are given.
LessonState SectionState(const QStringList &afterMask, const QString &mask = "0000000000000")
{
    LessonState state;
    state.KindNumber = 37;
    // The given lines start at index 4, behind the opening bracket, title, header and mask. The
    // default mask of 13 zeros hides the panels, so tests of the tags need not care about them.
    // afterMask has to bring its own "[" and "[#]", or the pass runs out of lines.
    state.ScriptLines = ToLines(QStringList{"[", "Titel", "[37", mask} + afterMask);
    return state;
}

} // namespace

// Runs ApplyLessonSection on small scripts and compares the recorded calls, the control state and
// the LessonState with literal expectations. QtTest calls the slots in turn and feeds the rows of
// a slot named with _data to the slot of the same name without it. Each test function builds its
// own state and window, so no row depends on an earlier one; where a second pass matters, the test
// makes it itself on the same pair.
class LessonSectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embeddedScript();
    void laterPassOnlyFindsTheSection();
    void panelMask_data();
    void panelMask();
    void tagList_data();
    void tagList();
    void displayFlags_data();
    void displayFlags();
    void sliderRange_data();
    void sliderRange();
    void sliderRows_data();
    void sliderRows();
    void degreeSign_data();
    void degreeSign();
    void linesRunOut_data();
    void linesRunOut();
    void missingSection();
};

void LessonSectionTest::embeddedScript()
{
    LessonState state;
    state.ScriptLines = EmbeddedScript();
    // Guards the fixture: the cursor check after the pass relies on the same 51 lines. The long
    // description line is written as two adjacent literals but is one element.
    QCOMPARE(state.ScriptLines.size(), 51u);
    TitleList titles;
    // Starts outside the list, so the title lookup below works only with an index that
    // listeerstellen has stored.
    std::int32_t titleIndex = -1;
    listeerstellen(state, titles, titleIndex);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(ToQt(titles.At(titleIndex)), QString("Epizykloide und Hypozykloide"));

    state.KindNumber = 37;
    RecordingTarget window;
    ApplyLessonSection(state, window);

    // The cursor equals the number of lines: the pass has read everything up to and including the
    // closing "[#]" at index 50.
    QCOMPARE(state.ScriptCursor, 51);
    QCOMPARE(ToQt(state.ConfiguredKind), QString("37"));

    // Mask 111001011111: the zeros at positions 4, 5 and 7 hide P29, P27 and P25, and P15 is
    // hidden because the mask has no 13th character. Positions 1 and 8 belong to no panel.
    const QStringList panels{"Visible P23 1", "Visible P24 1", "Visible P21 1", "Visible P20 1",
                             "Visible P28 1", "Visible P29 0", "Visible P27 0", "Visible P25 0",
                             "Visible P13 1", "Visible P15 0", "Visible P19 1"};
    // Comparing the head of the log, not just the final state, pins the order: panels are switched
    // before the first tag acts.
    QCOMPARE(ToQt(window.log).mid(0, panels.size()), panels);

    struct Expected
    {
        Slider slider;
        int min, max, frequency, position;
        Caption caption;
        const char *captionText;
        Caption valueLabel;
        const char *valueText;
        // A copy of the state's value, taken when the table is built, so the table has to come
        // after the pass.
        std::int32_t pos;
    };
    // The script gives Max before Min: "300", "20", "10", "150" after #1 becomes range 20 to 300,
    // frequency 10, position 150. The value label shows the position as text.
    const Expected sliders[] = {
        {Slider::TB1, 20, 300, 10, 150, Caption::L2, "Innenkreis", Caption::L7, "150", state.Pos1},
        {Slider::TB2, 2, 200, 10, 50, Caption::L3, "Außenkreis", Caption::L8, "50", state.Pos2},
        {Slider::TB3, -100, 100, 10, 0, Caption::L9, "Verschiebung", Caption::L10, "0", state.Pos3},
        {Slider::TB4, 1, 16, 1, 4, Caption::L11, "Kurvenlänge", Caption::L12, "4", state.Pos4},
    };
    for (const Expected &e : sliders) {
        const auto &s = window.sliders[e.slider];
        QCOMPARE(s.range.Min, e.min);
        QCOMPARE(s.range.Max, e.max);
        QCOMPARE(s.frequency, e.frequency);
        QCOMPARE(s.range.Position, e.position);
        QCOMPARE(e.pos, e.position);
        QCOMPARE(ToQt(window.captions[e.caption]), QString::fromUtf8(e.captionText));
        QCOMPARE(ToQt(window.captions[e.valueLabel]), QString::fromUtf8(e.valueText));
    }
    // The first operand of #4 is a row count, here 1, at 48 for each row; with a single row TB6 is
    // hidden.
    QCOMPARE(window.panelHeight[Panel::P20], 48);
    QVERIFY(!window.sliders[Slider::TB6].visible);
    QCOMPARE(window.sliders[Slider::TB6].changeEvents, 0);
    // count() shows that the pass made no call for this slider; operator[] would insert an entry
    // and spoil the check.
    QCOMPARE(window.sliders.count(Slider::TB7), 0u);
    QCOMPARE(window.sliders.count(Slider::TB8), 0u);

    QCOMPARE(ToQt(window.captions[Caption::CB1]), QString("reine Kurve"));
    QCOMPARE(ToQt(window.captions[Caption::CB2]), QString("Zahnrad"));
    // The operand "39" stands behind the caption of #5 but sets the height of P19, not anything on
    // the check box.
    QCOMPARE(window.panelHeight[Panel::P19], 39);
    // at() throws if the box was not set, so this proves that #C1a made a call with false. CB2 got
    // a caption from #6 but no check call, hence the count of 0 below.
    QCOMPARE(window.checked.at(Check::CB1), false);
    QCOMPARE(window.checked.count(Check::CB2), 0u);
    // Unchecking a box that was already clear is no click.
    QCOMPARE(window.checkClicks, 0);

    QCOMPARE(window.panelHeight[Panel::P13], 57);
    QCOMPARE(ToQt(window.captions[Caption::r1]), QString("Epizykloide"));
    QCOMPARE(ToQt(window.captions[Caption::R2]), QString("Hypozykloide"));
    QCOMPARE(ToQt(window.captions[Caption::R3]), QString("beide Kurven"));
    QCOMPARE(ToQt(window.captions[Caption::R4]), QString(" "));
    QCOMPARE(ToQt(window.captions[Caption::R5]), QString(" "));
    QCOMPARE(window.selected, std::optional<Radio>(Radio::r1));
    QCOMPARE(window.helpContext, std::optional<int>(652));

    // The memo receives the lines between the bare "[" and "[#]", with neither bracket line in it.
    // The line of two blanks is kept as it is.
    QCOMPARE(ToQt(window.memo),
             QStringList({"Epizykloide und Hypozykloide", "  ",
                          QString::fromUtf8("Radius des In- und Außenkreises sowie Verschiebung "
                                            "des Punktes am Rollbalken einstellen."),
                          QString::fromUtf8("Anzahl der vollständigen Kurvenzüge am Rollbalken "
                                            "\"Kurvenlänge\" einstellen.")}));

    // The script holds none of the grid, axes or TB6 to TB8 tags, so these fields must still have
    // their initial values.
    QVERIFY(!state.DotGrid);
    QVERIFY(!state.PaperGrid);
    QVERIFY(!state.AxesFlag);
    QVERIFY(!window.axesButtonShown);
    QCOMPARE(state.Pos6, 0);
    QCOMPARE(state.Pos7, 0);
    QCOMPARE(state.Pos8, 0);
}

void LessonSectionTest::laterPassOnlyFindsTheSection()
{
    LessonState state;
    state.ScriptLines = EmbeddedScript();
    state.KindNumber = 37;
    RecordingTarget window;
    ApplyLessonSection(state, window);

    // What the learner changed afterwards must survive a resize.
    state.Pos1 = 200;
    // Taken after the first pass, so that an equal size later means the second pass made no call
    // whatsoever, panel visibility included.
    const auto callsBefore = window.log.size();
    ApplyLessonSection(state, window);
    QCOMPARE(window.log.size(), callsBefore);
    // The script's own value is 150; a pass that applied #1 again would bring that back.
    QCOMPARE(state.Pos1, 200);
    // Index 4 is the line behind the mask. The first pass ended at 51, so the second one searched
    // for the section anew and stopped there.
    QCOMPARE(state.ScriptCursor, 4);
}

void LessonSectionTest::panelMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");

    QTest::newRow("embedded") << "111001011111"
                              << "P23 P24 P21 P20 P28 P13 P19";
    QTest::newRow("13 ones") << "1111111111111"
                             << "P23 P24 P21 P20 P28 P29 P27 P25 P13 P15 P19";
    QTest::newRow("12 ones hide P15") << "111111111111"
                                      << "P23 P24 P21 P20 P28 P29 P27 P25 P13 P19";
    QTest::newRow("11 ones hide P13 and P15") << "11111111111"
                                              << "P23 P24 P21 P20 P28 P29 P27 P25 P19";
    // The zeros sit at positions 1 and 8, and still all 11 panels show; the next row is the
    // reverse, with ones at just these two positions and nothing shown.
    QTest::newRow("first and eighth unread") << "0111111011111"
                                             << "P23 P24 P21 P20 P28 P29 P27 P25 P13 P15 P19";
    QTest::newRow("only first and eighth") << "1000000100000"
                                           << "";
    // Thirteen zeros come first, so the four ones at positions 14 to 17 have no panel to act on.
    QTest::newRow("after 13 unread") << "00000000000001111"
                                     << "";
    // Only the character 1 shows a panel; the leading 1 here falls on the unread first position.
    QTest::newRow("other characters hide") << "1222222222222"
                                           << "";
    QTest::newRow("empty") << ""
                           << "";
    // The umlaut takes two bytes in UTF-8. Counted by bytes, the 1 would land on position 3 and
    // P23, which reads position 2, would stay hidden.
    QTest::newRow("umlaut is one position") << QString::fromUtf8("ä1") << "P23";
}

void LessonSectionTest::panelMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, shown);

    // An empty tag list and an empty description let the pass finish normally with just the mask
    // at work.
    LessonState state = SectionState({"[", "[#]"}, mask);
    RecordingTarget window;
    ApplyLessonSection(state, window);

    // A panel is set even when the mask is too short to reach it, so the count is 11 for the empty
    // mask too.
    QCOMPARE(window.panelVisible.size(), 11u);
    QStringList got;
    // The map iterates in the order of the Panel enumerators, so the "shown" column has to list
    // its panels in that order.
    for (const auto &[panel, visible] : window.panelVisible) {
        if (visible)
            got << zyk::ControlName(panel);
    }
    QCOMPARE(got.join(' '), shown);
}

void LessonSectionTest::tagList_data()
{
    QTest::addColumn<QStringList>("afterMask");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("no tags") << QStringList{"[", "Beschreibung", "[#]"}
                             << QStringList{"ClearMemo", "Memo Beschreibung"};
    QTest::newRow("line that is no tag") << QStringList{"Innenkreis", "#C1", "[", "[#]"}
                                         << QStringList{"Checked CB1 1", "ClearMemo"};
    // Tags match as whole lines: a blank before or behind, or a letter in the other case, makes
    // the line an ordinary one that is skipped.
    QTest::newRow("tag with trailing blank")
        << QStringList{"#C1 ", "[", "[#]"} << QStringList{"ClearMemo"};
    QTest::newRow("tag with leading blank")
        << QStringList{" #C1", "[", "[#]"} << QStringList{"ClearMemo"};
    QTest::newRow("tag in other case")
        << QStringList{"#c1", "#sA", "[", "[#]"} << QStringList{"ClearMemo"};
    // Since #rx is unknown, "57" is not taken as a height and "Hypozykloide" not as a caption;
    // reading goes on line by line until #C2 matches.
    QTest::newRow("misspelt tag's operands read as lines")
        << QStringList{"#rx", "57", "#C2", "Hypozykloide", "[", "[#]"}
        << QStringList{"Checked CB2 1", "ClearMemo"};
    // Inside the tag list both "[12" and "[#]" are passed over; it takes a bare "[" to end it.
    QTest::newRow("another section's header is no end")
        << QStringList{"[12", "[#]", "#C1", "[", "[#]"}
        << QStringList{"Checked CB1 1", "ClearMemo"};
    // The "[" is read as the number 0 and then also ends the tag list. What follows is
    // description, so #C1 lands in the memo as text and checks nothing.
    QTest::newRow("number operand [ ends the tag list")
        << QStringList{"#H", "[", "#C1", "[", "[#]"}
        << QStringList{"Help 0", "ClearMemo", "Memo #C1"};
    // The remaining operand is still read before the list ends: "[" gives position 0, "Titel"
    // becomes the caption of L3, and the description starts after that.
    QTest::newRow("slider position [ ends the tag list")
        << QStringList{"#2", "200", "2", "10", "[", "Titel", "[", "[#]"}
        << QStringList{"Min TB2 0",      "Max TB2 200",  "Min TB2 2",        "Frequency TB2 10",
                       "Position TB2 0", "Caption L8 0", "Caption L3 Titel", "ClearMemo"};
    QTest::newRow("text operand [ does not end")
        << QStringList{"#6", "[", "#C1", "[", "Text", "[#]"}
        << QStringList{"Caption CB2 [", "Checked CB1 1", "ClearMemo", "Memo Text"};
    // The operand line is looked at twice: as a number it gives height 0, then it is matched
    // against the tags tested after #9, and #C1 is one of them. The next row shows #H, tested
    // before #9, being lost. The order of the tests in the reader is thus part of its behaviour.
    QTest::newRow("number operand runs a later tag")
        << QStringList{"#9", "#C1", "[", "[#]"}
        << QStringList{"Height P29 0", "Checked CB1 1", "ClearMemo"};
    QTest::newRow("number operand skips an earlier tag")
        << QStringList{"#9", "#H", "[", "[#]"} << QStringList{"Height P29 0", "ClearMemo"};
    QTest::newRow("text operand runs no tag")
        << QStringList{"#6", "#C1", "[", "[#]"} << QStringList{"Caption CB2 #C1", "ClearMemo"};
    QTest::newRow("#5 text then number")
        << QStringList{"#5", "reine Kurve", "39", "[", "[#]"}
        << QStringList{"Caption CB1 reine Kurve", "Height P19 39", "ClearMemo"};
    // The three edits get their geometry before the height and the texts are applied. #14 is a tag
    // of its own for L13 and E4.
    QTest::newRow("#13 edit block")
        << QStringList{"#13", "80", "a", "b", "c", "d", "e", "f", "#14", "g", "h", "[", "[#]"}
        << QStringList{"EditGeometry E1 48 116",
                       "EditGeometry E2 64 100",
                       "EditGeometry E3 64 100",
                       "Height P25 80",
                       "Caption L4 a",
                       "EditText E1 b",
                       "Caption L5 c",
                       "EditText E2 d",
                       "Caption L19 e",
                       "EditText E3 f",
                       "Caption L13 g",
                       "EditText E4 h",
                       "ClearMemo"};
    // #R takes five captions and no height line; P13 gets the fixed 90, whereas #RX reads the
    // height from the script.
    QTest::newRow("#R radio captions")
        << QStringList{"#R", "a", "b", "c", "d", "e", "#R6", "f", "#R2", "[", "[#]"}
        << QStringList{"Height P13 90", "Caption r1 a", "Caption R2 b",
                       "Caption R3 c",  "Caption R4 d", "Caption R5 e",
                       "Caption R6 f",  "Select R2",    "ClearMemo"};
    // Repeated entries for CB4 and CB5 are expected, as the log also keeps calls that leave a box
    // as it was.
    QTest::newRow("check box tags")
        << QStringList{"#C2", "#C2a", "#C3", "#C4a", "#C4b", "#C4", "#C5", "#C6", "[", "[#]"}
        << QStringList{"Checked CB2 1", "Checked CB2 0", "Checked CB3 1", "Checked CB4 1",
                       "Checked CB4 0", "Checked CB4 1", "Checked CB5 1", "Checked CB5 1",
                       "Checked CB6 1", "ClearMemo"};
    QTest::newRow("check box captions")
        << QStringList{"#7", "c", "#8", "d", "#8b", "e", "#8c", "f", "[", "[#]"}
        << QStringList{"Caption CB3 c", "Caption CB4 d", "Caption CB5 e", "Caption CB6 f",
                       "ClearMemo"};
    // These tags write a value label without touching a slider. #L6 and #12S share L18, so the
    // later one wins.
    QTest::newRow("value label tags")
        << QStringList{"#L1", "1", "#L2", "2", "#L3",  "3", "#L4", "4",
                       "#L5", "5", "#L6", "6", "#12S", "7", "[",   "[#]"}
        << QStringList{"Caption L7 1",  "Caption L8 2",  "Caption L10 3", "Caption L12 4",
                       "Caption L15 5", "Caption L18 6", "Caption L18 7", "ClearMemo"};
    // #1S makes no call of its own on the window, and the line behind it still acts as the tag
    // #C1a.
    QTest::newRow("#1S consumes its number")
        << QStringList{"#1S", "#C1a", "[", "[#]"} << QStringList{"Checked CB1 0", "ClearMemo"};
    // An empty description line reaches the memo as one blank: "Memo " plus that blank gives two
    // spaces, while the line of two blanks gives three.
    QTest::newRow("empty and blank description lines")
        << QStringList{"[", "", "  ", "[#]"} << QStringList{"ClearMemo", "Memo  ", "Memo   "};
}

void LessonSectionTest::tagList()
{
    QFETCH(QStringList, afterMask);
    QFETCH(QStringList, calls);

    LessonState state = SectionState(afterMask);
    RecordingTarget window;
    ApplyLessonSection(state, window);
    QCOMPARE(ToQt(window.TagLog()), calls);
}

void LessonSectionTest::displayFlags_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<bool>("dotGrid");
    QTest::addColumn<bool>("paperGrid");
    QTest::addColumn<bool>("axes");

    QTest::newRow("#G") << QStringList{"#G"} << true << false << false;
    QTest::newRow("#G #M") << QStringList{"#G", "#M"} << true << true << false;
    // Order counts: #G turns the paper grid off again, whereas #M after #G leaves both flags on.
    QTest::newRow("#M #G") << QStringList{"#M", "#G"} << true << false << false;
    QTest::newRow("#G #M #U") << QStringList{"#G", "#M", "#U"} << false << false << false;
    QTest::newRow("#G #D10") << QStringList{"#G", "#D10"} << false << false << false;
    QTest::newRow("#M #D16") << QStringList{"#M", "#D16"} << false << false << false;
    QTest::newRow("#Sa") << QStringList{"#Sa"} << false << false << true;
    // #Sb clears the flag that #Sa set, yet the axes button is shown for this row as well.
    QTest::newRow("#Sa #Sb") << QStringList{"#Sa", "#Sb"} << false << false << false;
}

void LessonSectionTest::displayFlags()
{
    QFETCH(QStringList, tags);
    QFETCH(bool, dotGrid);
    QFETCH(bool, paperGrid);
    QFETCH(bool, axes);

    LessonState state = SectionState(tags + QStringList{"[", "[#]"});
    RecordingTarget window;
    ApplyLessonSection(state, window);
    QCOMPARE(state.DotGrid, dotGrid);
    QCOMPARE(state.PaperGrid, paperGrid);
    QCOMPARE(state.AxesFlag, axes);
    QCOMPARE(window.axesButtonShown, tags.join(' ').contains("#S"));
}

void LessonSectionTest::sliderRange_data()
{
    QTest::addColumn<QStringList>("operands"); // Max, Min, Frequency, Position
    QTest::addColumn<int>("earlierMin");
    QTest::addColumn<int>("earlierMax");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");

    // A fresh track bar runs 0 ... 10.
    QTest::newRow("in range") << QStringList{"300", "20", "10", "150"} << 0 << 10 << 20 << 300
                              << 150 << "150";
    QTest::newRow("negative min") << QStringList{"100", "-100", "10", "-30"} << 0 << 10 << -100
                                  << 100 << -30 << "-30";
    // Min goes to 0 first, so Max -5 lies below it and is refused, leaving 10. Then Min -20 is
    // accepted, and the range ends as -20 to 10.
    QTest::newRow("negative max keeps 10")
        << QStringList{"-5", "-20", "1", "-10"} << 0 << 10 << -20 << 10 << -10 << "-10";
    QTest::newRow("min above max refused")
        << QStringList{"10", "50", "1", "5"} << 0 << 10 << 0 << 10 << 5 << "5";
    // The slider stops at 100 while Pos1 and the label keep the script's 400; the two may differ
    // after a pass.
    QTest::newRow("position above range")
        << QStringList{"100", "20", "10", "400"} << 0 << 10 << 20 << 100 << 100 << "400";
    QTest::newRow("position below range")
        << QStringList{"300", "20", "10", "5"} << 0 << 10 << 20 << 300 << 20 << "5";
    // A trailing blank is enough to spoil a number: "300 " reads as 0, like "x", the empty line
    // and "abc".
    QTest::newRow("bad number lines read 0")
        << QStringList{"300 ", "x", "", "abc"} << 0 << 10 << 0 << 0 << 0 << "0";
    // Setting Min to 0 ahead of Max makes this work: 500 to 600 becomes 0 to 600, then 0 to 300,
    // then 20 to 300. With Max first, 300 would lie below the old Min of 500.
    QTest::newRow("earlier range above Max")
        << QStringList{"300", "20", "10", "150"} << 500 << 600 << 20 << 300 << 150 << "150";
    // Here the first Min of 0 is above the old Max of -500 and is refused; Max 300 then opens the
    // range and Min 20 fits.
    QTest::newRow("earlier range below Min")
        << QStringList{"300", "20", "10", "150"} << -600 << -500 << 20 << 300 << 150 << "150";
    // Numbers beyond what the scene and the controls can hold are kept at the
    // limit, in the position variable and its label too.
    QTest::newRow("32-bit ends kept at the limit")
        << QStringList{"2147483647", "-2147483648", "2147483647", "2147483647"} << 0 << 10
        << -100000 << 100000 << 100000 << "100000";
    QTest::newRow("just beyond the limit") << QStringList{"100001", "-100001", "1", "-100001"} << 0
                                           << 10 << -100000 << 100000 << -100000 << "-100000";
    QTest::newRow("at the limit") << QStringList{"100000", "-100000", "1", "-100000"} << 0 << 10
                                  << -100000 << 100000 << -100000 << "-100000";
}

void LessonSectionTest::sliderRange()
{
    QFETCH(QStringList, operands);
    QFETCH(int, earlierMin);
    QFETCH(int, earlierMax);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(QString, label);

    LessonState state =
        SectionState(QStringList{"#1"} + operands + QStringList{"Innenkreis", "[", "[#]"});
    RecordingTarget window;
    // Written straight into the range, past the setters, so the preset leaves no log entry and no
    // change event.
    window.sliders[Slider::TB1].range = TrackBarRange{earlierMin, earlierMax, earlierMin};
    ApplyLessonSection(state, window);

    const auto &tb1 = window.sliders[Slider::TB1];
    QCOMPARE(tb1.range.Min, min);
    QCOMPARE(tb1.range.Max, max);
    QCOMPARE(tb1.range.Position, position);
    QCOMPARE(tb1.frequency, BoundedScriptValue(ParseNumberLine(operands[2].toStdString())));
    // Compared with the bounded script number, not with the slider's position, because the
    // slider's range does not limit Pos1.
    QCOMPARE(state.Pos1, BoundedScriptValue(ParseNumberLine(operands[3].toStdString())));
    QCOMPARE(ToQt(window.captions[Caption::L7]), label);
    QCOMPARE(ToQt(window.captions[Caption::L2]), QString("Innenkreis"));
}

void LessonSectionTest::sliderRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tb6Visible");

    QTest::newRow("one row") << "1" << 48 << false;
    QTest::newRow("two rows") << "2" << 96 << true;
    QTest::newRow("four rows") << "4" << 192 << true;
    QTest::newRow("zero rows") << "0" << 0 << false;
    // 2084 rows at 48 would be 100032, the first product above the limit of 100000; 2083 rows give
    // 99984.
    QTest::newRow("rows beyond the height limit") << "2084" << 100000 << true;
    // Times 48 this row count does not fit in 32 bits; the height must still come out at the
    // negative limit, and TB6 stays hidden as for zero rows.
    QTest::newRow("negative rows at the limit") << "-2147483648" << -100000 << false;
}

void LessonSectionTest::sliderRows()
{
    QFETCH(QString, rows);
    QFETCH(int, height);
    QFETCH(bool, tb6Visible);

    LessonState state = SectionState(
        {"#4", rows, "16", "1", "1", "4", QString::fromUtf8("Kurvenlänge"), "[", "[#]"});
    RecordingTarget window;
    ApplyLessonSection(state, window);

    QCOMPARE(window.panelHeight[Panel::P20], height);
    QCOMPARE(window.sliders[Slider::TB6].visible, tb6Visible);
    QCOMPARE(window.sliders[Slider::TB4].range.Max, 16);
    QCOMPARE(window.sliders[Slider::TB4].range.Position, 4);
    QCOMPARE(state.Pos4, 4);
    QCOMPARE(ToQt(window.captions[Caption::L11]), QString::fromUtf8("Kurvenlänge"));
    QCOMPARE(ToQt(window.captions[Caption::L12]), QString("4"));
}

void LessonSectionTest::degreeSign_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("label");

    QTest::newRow("30") << "30" << QString::fromUtf8("30°");
    QTest::newRow("negative") << "-45" << QString::fromUtf8("-45°");
}

void LessonSectionTest::degreeSign()
{
    QFETCH(QString, position);
    QFETCH(QString, label);

    // Max 90, Min -90 and frequency 15 leave both tested positions inside the range, so slider,
    // Pos8 and label must agree, the label with the degree sign added.
    LessonState state = SectionState({"#15", "90", "-90", "15", position, "Winkel", "[", "[#]"});
    RecordingTarget window;
    ApplyLessonSection(state, window);
    QCOMPARE(ToQt(window.captions[Caption::tb8y]), label);
    QCOMPARE(ToQt(window.captions[Caption::tb8x]), QString("Winkel"));
    QCOMPARE(state.Pos8, position.toInt());
    QCOMPARE(window.sliders[Slider::TB8].range.Position, position.toInt());
}

void LessonSectionTest::linesRunOut_data()
{
    QTest::addColumn<QStringList>("script");
    // The index reported is that of the first line past the end, which equals the number of lines
    // in the script of the row.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("configuredKind");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("empty script") << QStringList{} << 0 << "" << QStringList{};
    // The kind is still empty because the mask could not be read; with a mask line present, as in
    // the rows below, it is recorded even though the pass fails later.
    QTest::newRow("no mask line") << QStringList{"[", "Titel", "[37"} << 3 << "" << QStringList{};
    QTest::newRow("tag list without closing [")
        << QStringList{"[", "Titel", "[37", "0", "#C1", "#H", "652", "[#]", "Text"} << 9 << "37"
        << QStringList{"Checked CB1 1", "Help 652"};
    // Operands take effect as they are read: Min 0, Max 300 and Min 20 are already applied when
    // the frequency line is missing.
    QTest::newRow("slider operands run out")
        << QStringList{"[", "Titel", "[37", "0", "#C2", "#1", "300", "20"} << 8 << "37"
        << QStringList{"Checked CB2 1", "Min TB1 0", "Max TB1 300", "Min TB1 20"};
    QTest::newRow("description without end") << QStringList{"[", "Titel", "[37", "0", "[", "Text"}
                                             << 6 << "37" << QStringList{"ClearMemo", "Memo Text"};
}

void LessonSectionTest::linesRunOut()
{
    QFETCH(QStringList, script);
    QFETCH(int, index);
    QFETCH(QString, configuredKind);
    QFETCH(QStringList, calls);

    LessonState state;
    state.KindNumber = 37;
    state.ScriptLines = ToLines(script);
    RecordingTarget window;
    try {
        ApplyLessonSection(state, window);
        // QFAIL returns from the test function, so the checks below run only after a throw.
        QFAIL("running out of lines did not throw");
    } catch (const ListIndexError &e) {
        QCOMPARE(e.Index(), index);
        QCOMPARE(ToQt(e.what()),
                 QString::fromUtf8("Listenindex überschreitet das Maximum (%1)").arg(index));
    }
    QCOMPARE(ToQt(window.TagLog()), calls);
    QCOMPARE(ToQt(state.ConfiguredKind), configuredKind);

    // Once the kind is recorded, the next pass only finds the section again and
    // keeps what the failed pass applied.
    if (!configuredKind.isEmpty()) {
        const auto callsBefore = window.log.size();
        // This pass does not throw although the script is as short as before, since it stops
        // behind the mask.
        ApplyLessonSection(state, window);
        QCOMPARE(window.log.size(), callsBefore);
        QCOMPARE(state.ScriptCursor, 4);
    }
}

void LessonSectionTest::missingSection()
{
    LessonState state;
    state.KindNumber = 37;
    state.ScriptLines = {"[",  "Titel", "[12", "111111111111", "#C1",
                         "#H", "7",     "[",   "Beschreibung", "[#]"};
    RecordingTarget window;
    ApplyLessonSection(state, window);

    // Line 0 serves as the mask, so every panel is hidden; the first section's
    // tags and description apply.
    QCOMPARE(window.panelVisible.size(), 11u);
    for (const auto &[panel, visible] : window.panelVisible)
        QVERIFY2(!visible, zyk::ControlName(panel));
    QCOMPARE(ToQt(window.TagLog()),
             QStringList({"Checked CB1 1", "Help 7", "ClearMemo", "Memo Beschreibung"}));
    // The kind is recorded although its section was not found.
    QCOMPARE(ToQt(state.ConfiguredKind), QString("37"));
    QCOMPARE(state.ScriptCursor, 10);
}

QTEST_APPLESS_MAIN(LessonSectionTest)
#include "test_lesson_section.moc"
