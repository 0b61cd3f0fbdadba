// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window after creation: the configuration its script gives shown
// on the widgets, the layout of the control column, the first frame, resizing
// and the error report. The lesson's own state after creation and after a
// resize is tested on the lesson (tests/lesson/test_lesson.cpp).
#include "script/embedded_script.h"
#include "test_main.h"
#include "window/form_properties.h"
#include "window_fixture.h"

#include <QImageReader>

using namespace zyk;
using namespace zyk::test;

// Opens a real lesson window for each test and compares its widgets, its lesson state and its
// rendered frame with expected values written out for the designed size of 1001 x 694. The first
// tests only read what creation left behind. The later ones resize, click or press keys, then
// check that state, labels and frame moved together or stayed as the learner set them. Form gives
// the tests the widgets by name, while State() and Frame() give the lesson's side of the same
// facts.
class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so a
    // test may resize, start or replace the window without affecting the next one.
    void init() { window = OpenWindow(); }
    void cleanup() { window.reset(); }

    void formCarriesTheFixtureScript();
    void stateAfterCreation();
    void configuredControls();
    void panels_data();
    void panels();
    void controlColumnStack_data();
    void controlColumnStack();
    void firstFrame();
    void formImagesAsQtReadsThem_data();
    void formImagesAsQtReadsThem();
    void textsKeepTheirLetters();
    void controlsHaveTheirDesignedFonts();
    void resizeKeepsTheLearnersSettings();
    void widerWindowShowsAxesButton();
    void maximiseAndRestore();
    void scriptErrorsAreReported();

private:
    // Owns the window under test. A Form taken from it holds pointers to its widgets, so a test
    // that replaces the window must take its Form afterwards.
    std::unique_ptr<TFInter> window;
};

// Compares the list box on the form with EmbeddedScript() line by line. The counts come first,
// since the loop indexes the fixture by the list's rows.
void TestWindow::formCarriesTheFixtureScript()
{
    // The script tests run on a copy of the form's script; it must not drift.
    const std::vector<std::string> fixture = EmbeddedScript();
    QListWidget *list = Form(*window).ListBox1;
    QCOMPARE(list->count(), int(fixture.size()));
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->text(), QString::fromStdString(fixture[std::size_t(i)]));
}

void TestWindow::stateAfterCreation()
{
    // The lesson was created with the form's script and the drawing area's
    // designed size.
    const LessonState &s = window->State();
    QCOMPARE(s.ScriptLines.size(), std::size_t(51));
    QVERIFY(!s.Configuring);
    // The drawing area is 826 x 665 here, and the divisor 400 goes with its height of 665, not
    // with its width.
    QCOMPARE(s.Scale, 665.0 / 400.0);
    QCOMPARE(s.ShiftX, 50);
    QCOMPARE(window->LastError(), QString());

    QCOMPARE(window->windowTitle(), QStringLiteral("Zirkolan: Epi- und Hypozykloide"));
    QCOMPARE(window->size(), QSize(1001, 694));
    QCOMPARE(window->HelpContext(), 652);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    Form ui(*window);
    // The designed client area adds up from these rectangles: 826 for the drawing panel plus 175
    // for the control column is 1001 wide, and 27 for the title bar plus 665 is 692, which leaves
    // 2 of the 694 pixels below them.
    QCOMPARE(ui.P12->geometry(), QRect(0, 27, 826, 665));
    QCOMPARE(ui.PaintBox1->size(), QSize(826, 665));
    QCOMPARE(ui.P17->geometry(), QRect(826, 27, 175, 665));
    QCOMPARE(ui.P14->Caption(), QStringLiteral("Epizykloide und Hypozykloide"));
    QCOMPARE(ui.D2->text(), QStringLiteral("Simulation"));
    // An interval of 0 means the timer is stopped, which goes with the button reading "Simulation"
    // instead of "Stopp".
    QCOMPARE(window->Timer1().Interval(), 0);
}

// Checks the values the script put on the controls, and that each value label already shows its
// slider's position before anyone has moved it.
void TestWindow::configuredControls()
{
    Form ui(*window);
    struct Row
    {
        TrackBar *bar;
        int min, max, frequency, position;
        QLabel *caption, *value;
        const char *text, *number;
    };
    // Each row holds minimum, maximum, tick frequency and position in that order. The script lists
    // the maximum before the minimum, so its numbers cannot be copied here in sequence.
    const Row rows[] = {
        {ui.TB1, 20, 300, 10, 150, ui.L2, ui.L7, "Innenkreis", "150"},
        {ui.TB2, 2, 200, 10, 50, ui.L3, ui.L8, "Außenkreis", "50"},
        {ui.TB3, -100, 100, 10, 0, ui.L9, ui.L10, "Verschiebung", "0"},
        {ui.TB4, 1, 16, 1, 4, ui.L11, ui.L12, "Kurvenlänge", "4"},
    };
    for (const Row &r : rows) {
        QCOMPARE(r.bar->Min(), r.min);
        QCOMPARE(r.bar->Max(), r.max);
        QCOMPARE(r.bar->Frequency(), r.frequency);
        QCOMPARE(r.bar->Position(), r.position);
        // The expected texts are narrow literals with letters such as "ß" and "ä", so they have to
        // be decoded as UTF-8 before they are compared.
        QCOMPARE(r.caption->text(), QString::fromUtf8(r.text));
        QCOMPARE(r.value->text(), QString::fromUtf8(r.number));
    }
    // isHidden() asks whether the slider itself was hidden. A check of isVisible() would also be
    // satisfied by a slider that merely sits in a hidden panel.
    QVERIFY(ui.TB6->isHidden());
    QCOMPARE(ui.CB1->text(), QStringLiteral("reine Kurve"));
    QVERIFY(!ui.CB1->isChecked());
    QCOMPARE(ui.CB2->text(), QStringLiteral("Zahnrad"));
    QVERIFY(!ui.CB2->isChecked());
    QCOMPARE(ui.r1->text(), QStringLiteral("Epizykloide"));
    QVERIFY(ui.r1->isChecked());
    QCOMPARE(ui.R2->text(), QStringLiteral("Hypozykloide"));
    QCOMPARE(ui.R3->text(), QStringLiteral("beide Kurven"));
    QCOMPARE(ui.R4->text(), QStringLiteral(" "));
    QCOMPARE(ui.R5->text(), QStringLiteral(" "));
    QCOMPARE(ui.r7->text(), QStringLiteral("kepler-galileisch"));
    QCOMPARE(ui.L6->text(), QStringLiteral("Verzögerung    Schrittweite"));
    QCOMPARE(ui.Rx1->Value(), 1);
    QCOMPARE(ui.rx2->Value(), 1);
    QCOMPARE(ui.M2->toPlainText().split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Epizykloide und Hypozykloide"), QStringLiteral("  "),
                          QStringLiteral("Radius des In- und Außenkreises sowie Verschiebung des "
                                         "Punktes am Rollbalken einstellen."),
                          QStringLiteral("Anzahl der vollständigen Kurvenzüge am Rollbalken "
                                         "\"Kurvenlänge\" einstellen.")}));
    QVERIFY(ui.M2->isReadOnly());
    QVERIFY(ui.S14->x() >= ui.P14->width()); // out of sight at the designed size
}

void TestWindow::panels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    for (const char *name : {"P22", "P23", "P24", "P21", "P20", "P28", "P13", "P19", "P30"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    for (const char *name : {"P25", "P15", "P27", "P29"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestWindow::panels()
{
    QFETCH(QString, name);
    QFETCH(bool, shown);
    auto *panel = window->findChild<AlignedPanel *>(name);
    QVERIFY(panel);
    // isVisible() is true only when all ancestors are shown too, so the rows that expect true
    // depend on OpenWindow() having shown the window.
    QCOMPARE(panel->isVisible(), shown);
}

// The rows tile the column without gap or overlap: each bottom is the next row's top, from 0 down
// to 665, the height of P17. The four slider panels take 48 pixels each, and the description gets
// the 289 left between 376 and 665. A change to one panel's height therefore shifts the rows below
// it.
void TestWindow::controlColumnStack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("P22 spacer") << "P22" << 0 << 8;
    QTest::newRow("P23 Innenkreis") << "P23" << 8 << 56;
    QTest::newRow("P24 Außenkreis") << "P24" << 56 << 104;
    QTest::newRow("P21 Verschiebung") << "P21" << 104 << 152;
    QTest::newRow("P20 Kurvenlänge") << "P20" << 152 << 200;
    QTest::newRow("P28 animation") << "P28" << 200 << 280;
    QTest::newRow("P13 radio buttons") << "P13" << 280 << 337;
    QTest::newRow("P19 check boxes") << "P19" << 337 << 376;
    QTest::newRow("P30 description") << "P30" << 376 << 665;
}

void TestWindow::controlColumnStack()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    QFETCH(int, bottom);
    auto *panel = window->findChild<AlignedPanel *>(name);
    QVERIFY(panel);
    QCOMPARE(panel->y(), top);
    QCOMPARE(panel->y() + panel->height(), bottom);
    QCOMPARE(panel->width(), 175);
}

void TestWindow::formImagesAsQtReadsThem_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("window icon, RGBA") << QStringLiteral(":/icons/zykloide-64.png");
    QTest::newRow("axes button, palette with transparency")
        << QStringLiteral(":/icons/axes-glyph.png");
}

// The form's images, decoded without Qt's image reader, have the pixels that
// reader gives them.
void TestWindow::formImagesAsQtReadsThem()
{
    QFETCH(QString, resource);
    // Both images are brought to the same pixel format before the comparison, so that a different
    // storage format does not count as a different picture.
    const QImage expected =
        QImageReader(resource).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without this check a resource that neither decoder could read would compare as two equal
    // null images and pass.
    QVERIFY(!expected.isNull());
    const QImage image = FormPixmap(resource.toUtf8().constData())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(image, expected);
    // An unknown resource name gives a null pixmap.
    QVERIFY(FormPixmap(":/icons/no-such-image.png").isNull());
}

void TestWindow::firstFrame()
{
    // ShiftX 50, Base 333, CenterY 316: the fixed circle around (383, 316) with
    // R 150, the rolling circle around (583, 316) with r 50.
    QCOMPARE(window->Frame().size(), QSize(826, 665));
    // Opening the window draws at least two frames. The test sets a lower bound, so further
    // redraws during opening do not break it.
    QVERIFY(window->FrameCount() >= 2);
    QCOMPARE(PixelAt(*window, 383, 316), qRgb(255, 0, 0));     // fixed-centre marker
    // The sample lies 83 left of and 66 above the centre, about 106 pixels away and so well inside
    // the radius of 150. It shows the fill, not the outline.
    QCOMPARE(PixelAt(*window, 300, 250), qRgb(240, 240, 240)); // fixed circle
    QCOMPARE(PixelAt(*window, 583, 316), qRgb(255, 0, 0));     // rolling-centre marker
    // Offset (17, -26) from the rolling centre, about 31 pixels away and inside the radius of 50,
    // clear of the centre marker.
    QCOMPARE(PixelAt(*window, 600, 290), qRgb(255, 255, 128)); // rolling circle
    // 383 + 150 = 533 and 583 - 50 = 533: at the start the tracing point sits where the two
    // circles touch.
    QCOMPARE(PixelAt(*window, 533, 316), qRgb(0, 0, 255));     // tracing point on the rim
    QCOMPARE(PixelAt(*window, 10, 10), qRgb(255, 255, 255));
    // What the paint box shows is that frame.
    const QImage shown = Form(*window).PaintBox1->grab().toImage();
    // The mask drops the alpha byte, which the grabbed image may hold differently from the opaque
    // value qRgb() builds. Only red, green and blue are compared.
    QCOMPARE(shown.pixel(383, 316) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    QCOMPARE(shown.pixel(300, 250) & 0xFFFFFF, qRgb(240, 240, 240) & 0xFFFFFF);
}

void TestWindow::textsKeepTheirLetters()
{
    Form ui(*window);
    // These widgets carry the German texts with umlauts and "ß", such as "Außenkreis" and
    // "Kurvenlänge".
    for (QWidget *w : std::initializer_list<QWidget *>{ui.L3, ui.L11, ui.L6, ui.M2}) {
        const QFontMetrics metrics(w->font());
        for (char16_t c : {u'ß', u'ä', u'ü', u'ö', u'°'})
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(w->objectName()));
    }
    // QFontInfo describes the font that was actually matched, not the one requested, so this fails
    // if the platform substitutes another size.
    QCOMPARE(QFontInfo(ui.L3->font()).pixelSize(), 12);
    QCOMPARE(QFontInfo(ui.P14->font()).pixelSize(), 16);
    QVERIFY(QFontInfo(ui.P14->font()).bold() && QFontInfo(ui.P14->font()).italic());
}

// Every control gets the pixel size its form entry gives it, whatever its
// panels' sizes; the family and the title's style come from the panels.
void TestWindow::controlsHaveTheirDesignedFonts()
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() does not return the window itself, which has a font of its own to check.
    widgets.prepend(window.get());
    int sized = 0;
    for (const QWidget *w : std::as_const(widgets)) {
        // Only widgets that carry this property are checked. Others, such as the inner parts of
        // composite widgets, are passed over.
        const QVariant pixels = w->property("fontPixelSize");
        if (!pixels.isValid())
            continue;
        ++sized;
        QCOMPARE(w->font().pixelSize(), pixels.toInt());
        // font() gives the requested family, so this holds even where Verdana is not installed.
        QCOMPARE(w->font().family(), QStringLiteral("Verdana"));
        const QWidget *parent = w->parentWidget();
        // The title style is expected on P14 and its direct children. The window has no parent
        // widget, hence the test for null.
        const bool title = w->objectName() == QLatin1String("P14") ||
                           (parent && parent->objectName() == QLatin1String("P14"));
        QVERIFY2(w->font().bold() == title && w->font().italic() == title,
                 qPrintable(w->objectName()));
    }
    // Guards against an empty pass: if the property were renamed or lost, the loop would skip
    // everything and check nothing.
    QVERIFY(sized > 40);
    // The title bar's 16 pixels and the drawing panel's 11 are not passed on
    // to what sits in them with a size of its own.
    Form ui(*window);
    QCOMPARE(ui.P14->font().pixelSize(), 16);
    QCOMPARE(ui.L3->font().pixelSize(), 12);
}

// Resizing stops a running animation and fits the drawing to the new size, but it must leave
// slider, check box and roll angle as the learner set them.
void TestWindow::resizeKeepsTheLearnersSettings()
{
    Form ui(*window);
    ui.TB1->SetPosition(200);
    ui.CB1->setChecked(true);
    SetRollAngle(*window, 123.5);
    // Hands the start button to the window's handler directly, which starts the animation. The
    // resize then has something to stop.
    window->S2C(ui.D2);
    QVERIFY(window->State().Running);

    // The drawing area grows with the window, to 1201 - 175 = 1026 wide and 765 high, while the
    // control column keeps its width of 175 and moves right.
    window->resize(1201, 794);
    QCOMPARE(ui.P12->size(), QSize(1026, 765));
    QCOMPARE(ui.P17->geometry(), QRect(1026, 27, 175, 765));
    // State() refers to the live state: the same reference is read again after the second resize
    // below.
    const LessonState &s = window->State();
    QVERIFY(!s.Running);
    QCOMPARE(window->Timer1().Interval(), 0);
    QCOMPARE(ui.D2->text(), QStringLiteral("Simulation"));
    QCOMPARE(s.Scale, 765.0 / 400.0);
    QCOMPARE(s.Handles[0], (HandlePoint{383, 383}));
    QCOMPARE(s.RollAngle, 123.5);
    QCOMPARE(ui.TB1->Position(), 200);
    QCOMPARE(s.Pos1, 200);
    QCOMPARE(ui.L7->text(), QStringLiteral("200"));
    QVERIFY(ui.CB1->isChecked());
    // Three line breaks are the four lines shown after creation, so the reset pass has not
    // appended the description a second time.
    QCOMPARE(ui.M2->toPlainText().count(QLatin1Char('\n')), 3);
    QCOMPARE(window->Frame().size(), QSize(1026, 765));
    QVERIFY(!s.Configuring);

    window->resize(1001, 694);
    QCOMPARE(s.Scale, 665.0 / 400.0);
    QCOMPARE(s.ShiftX, 50);
    QCOMPARE(ui.TB1->Position(), 200);
}

// The button sits at x = 1001, just past the title bar's designed width of 1001, so it comes into
// view only once the window is wider.
void TestWindow::widerWindowShowsAxesButton()
{
    Form ui(*window);
    window->resize(1101, 694);
    QCOMPARE(ui.P14->width(), 1101);
    QCOMPARE(ui.S14->geometry(), QRect(1001, 2, 24, 24));
    QVERIFY(ui.S14->isVisible());
    QCOMPARE(ui.S14->icon().availableSizes(), QList<QSize>{QSize(20, 20)});
    // Counted after the resize, so that the difference measures the click alone: one click, one
    // new frame.
    const int frames = window->FrameCount();
    QTest::mouseClick(ui.S14, Qt::LeftButton);
    QVERIFY(window->State().AxesFlag);
    QCOMPARE(window->FrameCount(), frames + 1);
}

void TestWindow::maximiseAndRestore()
{
    Form ui(*window);
    // One step left takes the slider from 0 to -1. This value and the radio button chosen next
    // must survive both size changes.
    QTest::keyClick(ui.TB3, Qt::Key_Left);
    ui.R2->click();
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    // Maximising may reach the layout later than the window state, so the test waits for the new
    // panel size before it compares anything.
    QTRY_VERIFY(ui.P12->size() != QSize(826, 665));
    QCOMPARE(ui.P17->width(), 175);
    QCOMPARE(ui.P17->x() + 175, window->width());
    QCOMPARE(window->Frame().size(), ui.P12->size());
    // The maximised size depends on the screen, so the expected scale is computed from the panel
    // instead of written as a number.
    QCOMPARE(window->State().Scale, ScaleFor(ui.P12->width(), ui.P12->height()));

    window->showNormal();
    QTRY_COMPARE(window->size(), QSize(1001, 694));
    QCOMPARE(ui.P12->size(), QSize(826, 665));
    QCOMPARE(window->State().Scale, 665.0 / 400.0);
    QCOMPARE(window->State().Pos3, -1);
    QCOMPARE(ui.L10->text(), QStringLiteral("-1"));
    QVERIFY(ui.R2->isChecked());
}

void TestWindow::scriptErrorsAreReported()
{
    // A tag list without its closing "[": reading runs past the last line. The
    // error is reported, what was applied stays, and the window works on.
    const QStringList script{"[",   "Titel",      "[37", "111001011111", "#1", "300", "20", "10",
                             "150", "Innenkreis", "#5",  "reine Kurve",  "39"};
    // The new window is built before the assignment destroys the one from init(). The script has
    // 13 lines, numbered from 0, so the first index past the end is the 13 in the message.
    window = OpenWindow(script);
    QCOMPARE(window->LastError(), QStringLiteral("Listenindex überschreitet das Maximum (13)"));
    // The message box comes up through the event loop, after the window has been opened, so it has
    // to be waited for.
    QTRY_VERIFY(window->findChild<QMessageBox *>());
    QCOMPARE(window->findChild<QMessageBox *>()->text(), window->LastError());
    Form ui(*window);
    QCOMPARE(ui.TB1->Position(), 150);
    QCOMPARE(ui.CB1->text(), QStringLiteral("reine Kurve"));
    QVERIFY(!window->State().Configuring);
    QCOMPARE(window->State().ConfiguredKind, std::string("37"));
    // A later pass only resets and raises nothing new.
    window->resize(1101, 694);
    // Only the width changed, and the height of 665 still sets the scale.
    QCOMPARE(window->State().Scale, 665.0 / 400.0);
    QTest::keyClick(ui.TB1, Qt::Key_Right);
    QCOMPARE(window->State().Pos1, 151);
}

ZYK_WIDGET_TEST_MAIN(TestWindow)
#include "test_window.moc"
