// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window as a desktop program, under a dark application palette such
// as a dark desktop sets: its own light palette, the focus chain over the
// controls the user can see, the arrow keys among the visible curve choices,
// what a screen reader hears, the "Einpassen" entry, and where the window
// starts on screens of every size.
#include "test_main.h"
#include "window/desktop_citizen.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>

#include <functional>

using namespace zyk;
using namespace zyk::test;

namespace {

QPalette DarkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(230, 230, 230));
    return dark;
}

double MeanLightness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += QColor(image.pixel(x, y)).lightnessF();
    return sum / (image.width() * image.height());
}

bool Before(const QWidget *a, const QWidget *b)
{
    const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
    const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
}

} // namespace

class TestDesktopCitizen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setPalette(DarkPalette()); }
    void init()
    {
        window = OpenWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void lightPaletteOnADarkDesktop();
    void tabVisitsOnlyVisibleControlsInScreenOrder();
    void arrowsStayAmongVisibleChoices();
    void screenReaderNamesAndValues();
    void screenReaderFindsOnlyWhatIsShown();
    void focusMarkedFromTheStart();
    void fitViewEntryAndShortcut();
    void startPlace_data();
    void startPlace();

private:
    std::unique_ptr<TFInter> window;
};

void TestDesktopCitizen::lightPaletteOnADarkDesktop()
{
    Form ui(*window);
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui.Rx1, ui.rx2, ui.D2, ui.TB1, ui.R2, ui.CB1, ui.E1}) {
        const QPalette p = control->palette();
        QVERIFY2(p.color(QPalette::Button).lightnessF() > 0.85, qPrintable(control->objectName()));
        QVERIFY2(p.color(QPalette::Base).lightnessF() > 0.85, qPrintable(control->objectName()));
        QVERIFY2(p.color(QPalette::ButtonText).lightnessF() < 0.2,
                 qPrintable(control->objectName()));
        QVERIFY2(p.color(QPalette::Text).lightnessF() < 0.2, qPrintable(control->objectName()));
        // What is on the screen: light controls, as the panels around them.
        QVERIFY2(MeanLightness(control->grab().toImage()) > 0.75,
                 qPrintable(control->objectName()));
    }
    // A later change of the desktop's palette does not reach the window either.
    QApplication::setPalette(DarkPalette());
    QVERIFY(ui.D2->palette().color(QPalette::Button).lightnessF() > 0.85);
}

void TestDesktopCitizen::tabVisitsOnlyVisibleControlsInScreenOrder()
{
    Form ui(*window);
    ui.TB1->setFocus(Qt::TabFocusReason);
    QList<QWidget *> chain{ui.TB1};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == ui.TB1)
            break;
        chain.append(now);
    }
    QCOMPARE(QApplication::focusWidget(), ui.TB1); // round once, back at the start
    QStringList names;
    for (QWidget *w : chain) {
        names << w->objectName();
        QVERIFY2(IsOnScreen(w) && w->isEnabled(), qPrintable(w->objectName()));
    }
    // Sliders, spin fields, the button, the chosen curve and the two check
    // boxes of this lesson, top to bottom.
    QCOMPARE(names,
             (QStringList{"TB1", "TB2", "TB3", "TB4", "Rx1", "rx2", "D2", "r1", "CB1", "CB2"}));
    for (qsizetype i = 1; i < chain.size(); ++i)
        QVERIFY2(Before(chain[i - 1], chain[i]), qPrintable(names[i]));

    // A wider window shows the axes button in the title bar: then it is the first stop.
    window->resize(1300, 694);
    QTRY_VERIFY(IsOnScreen(ui.S14));
    QVERIFY(ui.S14->focusPolicy() & Qt::TabFocus);
    ui.CB2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.CB2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.S14);
}

void TestDesktopCitizen::arrowsStayAmongVisibleChoices()
{
    Form ui(*window);
    QVERIFY(ui.r1->isChecked());
    ui.r1->setFocus(Qt::TabFocusReason);
    const QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
                              Qt::Key_Up,   Qt::Key_Left, Qt::Key_Left, Qt::Key_Up};
    const QList<QRadioButton *> expected{ui.R2, ui.R3, ui.R3, ui.R3, ui.R2, ui.r1, ui.r1, ui.r1};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), keys[i]);
        QVERIFY2(expected[i]->isChecked(), qPrintable(QString::number(i)));
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
    for (QRadioButton *hidden : {ui.R4, ui.R5, ui.R6, ui.r7})
        QVERIFY(!hidden->isChecked() && !IsOnScreen(hidden));
}

void TestDesktopCitizen::screenReaderNamesAndValues()
{
    Form ui(*window);
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(ui.TB1);
    QVERIFY(slider);
    QCOMPARE(slider->text(QAccessible::Name) + ", " + slider->text(QAccessible::Value),
             QStringLiteral("Innenkreis, 150"));
    QVERIFY(!slider->text(QAccessible::Description).isEmpty());
    ui.TB1->setFocus();
    QTest::keyClick(ui.TB1, Qt::Key_Right);
    QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("151"));
    QCOMPARE(ui.L7->text(), QStringLiteral("151"));

    // The caption and the value label both label their slider.
    QList<QObject *> labels;
    for (const auto &[iface, relation] : slider->relations(QAccessible::Label))
        labels << iface->object();
    QVERIFY(labels.contains(ui.L2) && labels.contains(ui.L7));

    // Every control the keyboard reaches, and the spin buttons, have a name.
    QList<QWidget *> controls{ui.s13, ui.s15, ui.Rx3, ui.Rx4, ui.PaintBox1, ui.S14};
    for (QWidget *w : window->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->parentWidget()->focusProxy() != w)
            controls << w;
    for (QWidget *w : controls) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface && !iface->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(w->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(ui.Rx1)->text(QAccessible::Name),
             QStringLiteral("Verzögerung"));
    QCOMPARE(QAccessible::queryAccessibleInterface(ui.s15)->text(QAccessible::Name),
             QStringLiteral("Außenkreis in Einzelschritten"));
    // German tooltips where the purpose is not obvious.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.s13, ui.Rx1, ui.rx2, ui.S14})
        QVERIFY2(w->toolTip().contains(QRegularExpression("[a-zäöü]{4}")),
                 qPrintable(w->objectName()));
}

void TestDesktopCitizen::screenReaderFindsOnlyWhatIsShown()
{
    // The whole tree a screen reader walks, from the window down.
    QList<QAccessibleInterface *> found;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        found.append(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            QVERIFY(child);
            QCOMPARE(iface->indexOfChild(child), i);
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window.get()));

    QStringList names;
    for (QAccessibleInterface *iface : found) {
        if (iface->state().invisible)
            continue; // such as the hidden scroll bar of the description
        // Nothing that says it is showing lies off screen: the widget it is
        // or belongs to (a list item belongs to its list) is on screen.
        QWidget *w = nullptr;
        for (QAccessibleInterface *up = iface; up && !w; up = up->parent())
            w = qobject_cast<QWidget *>(up->object());
        const QString name = iface->text(QAccessible::Name);
        const QString what =
            QStringLiteral("%1 (%2)").arg(name, w ? w->objectName() : QStringLiteral("?"));
        QVERIFY2(w, qPrintable(what));
        if (w != window.get())
            QVERIFY2(IsOnScreen(w), qPrintable(what));
        // Every control found says what it is for.
        const QList<QAccessible::Role> controls{QAccessible::RadioButton, QAccessible::CheckBox,
                                                QAccessible::Slider, QAccessible::SpinBox,
                                                QAccessible::PushButton};
        if (controls.contains(iface->role()))
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what));
        names << name;
    }
    // Neither the lesson script's own lines nor the choices of other lessons,
    for (const QString &hidden :
         QStringList{"[37", "111001011111", "#RX", "652", "kepler-galileisch"})
        QVERIFY2(!names.contains(hidden), qPrintable(hidden));
    // but all that the learner sees.
    for (const QString &shown :
         QStringList{"Epizykloide und Hypozykloide", "Innenkreis", "Kurvenlänge", "Verzögerung",
                     "Simulation", "Epizykloide", "beide Kurven", "reine Kurve", "Zeichenbereich",
                     "Beschreibung"})
        QVERIFY2(names.contains(shown), qPrintable(shown));

    // The curve facts, while shown, are the drawing area's description.
    Form ui(*window);
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(ui.PaintBox1);
    QVERIFY(!area->text(QAccessible::Description).contains(QStringLiteral("Spitzen")));
    ui.TB1->setFocus();
    QTest::keyClick(ui.TB1, Qt::Key_I, Qt::ControlModifier);
    QVERIFY2(area->text(QAccessible::Description)
                 .contains(QStringLiteral("Epizykloide: 150 : 50 = 3 : 1, 3 Spitzen")),
             qPrintable(area->text(QAccessible::Description)));
    ui.TB2->SetPosition(75);
    QVERIFY2(area->text(QAccessible::Description).contains(QStringLiteral("150 : 75 = 2 : 1")),
             qPrintable(area->text(QAccessible::Description)));
    QTest::keyClick(ui.TB1, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!area->text(QAccessible::Description).contains(QStringLiteral("Spitzen")));
}

void TestDesktopCitizen::focusMarkedFromTheStart()
{
    // The arrow keys move "Innenkreis" from the start, so it looks from the
    // start as it does once Tab has brought the focus there, with the mark.
    Form ui(*window);
    QCOMPARE(QApplication::focusWidget(), ui.TB1);
    const QImage frame = window->Frame().copy();
    const QImage atStart = ui.TB1->grab().toImage();
    QTest::keyClick(ui.TB1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.TB2);
    QTest::keyClick(ui.TB2, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.TB1);
    QCOMPARE(ui.TB1->grab().toImage(), atStart);
    QCOMPARE(window->Frame(), frame); // the picture knows nothing of focus
}

void TestDesktopCitizen::fitViewEntryAndShortcut()
{
    Form ui(*window);
    QCOMPARE(ui.PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction *fit = nullptr;
    for (QAction *a : ui.PaintBox1->actions())
        if (a->text() == QStringLiteral("Einpassen"))
            fit = a;
    QVERIFY(fit && fit->isCheckable() && !fit->isChecked());
    QCOMPARE(fit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(!window->TheLesson().Views().FitView);

    ui.TB1->SetPosition(300);
    ui.TB2->SetPosition(200);
    const QImage plain = window->Frame().copy();
    // The shortcut works with the focus anywhere in the window.
    ui.D2->setFocus();
    QTest::keyClick(ui.D2, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(fit->isChecked() && window->TheLesson().Views().FitView);
    const QImage fitted = window->Frame().copy();
    QVERIFY(fitted != plain);
    // Large radii: the plain frame runs off the area, the fitted one keeps a
    // white border all round.
    auto whiteBorder = [](const QImage &img) {
        const QRgb white = qRgb(255, 255, 255);
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, 0) != white || img.pixel(x, img.height() - 1) != white)
                return false;
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(0, y) != white || img.pixel(img.width() - 1, y) != white)
                return false;
        return true;
    };
    QVERIFY(!whiteBorder(plain));
    QVERIFY(whiteBorder(fitted));
    fit->trigger();
    QCOMPARE(window->Frame(), plain);
}

void TestDesktopCitizen::startPlace_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    const QMargins titleBar(1, 22, 1, 1);
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << titleBar << QSize(1001, 577);
    QTest::newRow("1024 x 600 with a panel")
        << QRect(0, 0, 1024, 568) << titleBar << QSize(1001, 545);
    QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800) << titleBar << QSize(1001, 694);
    QTest::newRow("1366 x 768 second screen")
        << QRect(1920, 0, 1366, 768) << titleBar << QSize(1001, 694);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << titleBar << QSize(798, 577);
    QTest::newRow("smaller than the minimum")
        << QRect(0, 0, 600, 400) << titleBar << QSize(640, 480);
}

void TestDesktopCitizen::startPlace()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    const QRect placed = StartClientRect(DesignedClientSize, MinimumClientSize, available, frame);
    QCOMPARE(placed.size(), client);
    const QRect outer = placed.marginsAdded(frame);
    // The title bar is always on the screen; the whole window where it fits.
    QVERIFY(available.contains(outer.topLeft()));
    if (client.width() <= available.width() && client.height() <= available.height())
        QVERIFY(available.contains(outer));
}

ZYK_WIDGET_TEST_MAIN(TestDesktopCitizen)
#include "test_desktop_citizen.moc"
