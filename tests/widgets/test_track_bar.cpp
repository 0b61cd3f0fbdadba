// SPDX-License-Identifier: GPL-3.0-or-later
// Track bar: range rules and when Changed is raised, from code and from the
// keyboard and mouse of the user, including a handler that moves the bar.
#include "test_main.h"
#include "widgets/track_bar.h"

#include <QStyleOptionSlider>

using namespace zyk;

namespace {

// Exposes the thumb's rectangle so the test can grab it with the mouse.
class ProbeBar : public TrackBar
{
public:
    int DrawnTickInterval() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return opt.tickInterval;
    }
    QRect HandleRect() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    }
};

// Records the position seen by every Changed, and whether QSlider's own value
// agreed with it at that moment.
struct ChangeLog
{
    explicit ChangeLog(TrackBar &bar)
    {
        QObject::connect(&bar, &TrackBar::Changed, &bar, [this, &bar] {
            positions.append(bar.Position());
            if (bar.value() != bar.Position())
                inSync = false;
        });
    }
    QList<int> positions;
    bool inSync = true;
};

// Applies "min 5, max 20, pos 7" style steps.
void Apply(TrackBar &bar, const QString &steps)
{
    for (const QString &step : steps.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = step.trimmed().split(u' ');
        QCOMPARE_EQ(parts.size(), 2);
        const int value = parts.at(1).toInt();
        if (parts.at(0) == u"min")
            bar.SetMin(value);
        else if (parts.at(0) == u"max")
            bar.SetMax(value);
        else if (parts.at(0) == u"pos")
            bar.SetPosition(value);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

class TrackBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshBar();
    void rangeFromCode_data();
    void rangeFromCode();
    void designerSetters();
    void scrollKeys_data();
    void scrollKeys();
    void heldKeyEndsScrollOnce();
    void thumbDrag();
    void handlerMovesBar_data();
    void handlerMovesBar();
    void tickMarksBounded_data();
    void tickMarksBounded();
};

void TrackBarTest::tickMarksBounded_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("drawnInterval");
    // The bar is 150 pixels long: up to 150 ticks are drawn as set.
    QTest::newRow("lesson range") << 20 << 300 << 10 << 10;
    QTest::newRow("150 ticks") << 0 << 150 << 1 << 1;
    QTest::newRow("200,000 ticks") << -100000 << 100000 << 1 << 1334;
    QTest::newRow("frequency 0 over 2^31") << -2147483647 - 1 << 100 << 0 << 14316559;
    QTest::newRow("wide frequency kept") << -100000 << 100000 << 5000 << 5000;
}

// A range of millions at frequency 1 gets no more tick marks than the bar has
// pixels; painting it ends at once instead of drawing each.
void TrackBarTest::tickMarksBounded()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, frequency);
    QFETCH(int, drawnInterval);
    ProbeBar bar;
    bar.resize(150, 30);
    bar.SetMin(min);
    bar.SetMax(max);
    bar.SetFrequency(frequency);
    QCOMPARE(bar.Frequency(), frequency);
    QCOMPARE(bar.DrawnTickInterval(), drawnInterval);
    QVERIFY(!bar.grab().isNull());
}

void TrackBarTest::freshBar()
{
    TrackBar bar;
    QCOMPARE(bar.orientation(), Qt::Horizontal);
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 10);
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(bar.Frequency(), 1);
    QCOMPARE(bar.PageSize(), 5);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 10);
    QCOMPARE(bar.tickInterval(), 1);
}

void TrackBarTest::rangeFromCode_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("changes");

    QTest::newRow("position in range") << "pos 7" << 0 << 10 << 7 << QList<int>{7};
    QTest::newRow("same position") << "pos 0" << 0 << 10 << 0 << QList<int>{};
    QTest::newRow("above max goes to max") << "pos 15" << 0 << 10 << 10 << QList<int>{10};
    QTest::newRow("below min at min") << "pos -3" << 0 << 10 << 0 << QList<int>{};
    QTest::newRow("min above max refused") << "min 11" << 0 << 10 << 0 << QList<int>{};
    QTest::newRow("min equal max") << "min 10" << 10 << 10 << 10 << QList<int>{10};
    QTest::newRow("max below min refused") << "min 5, max 4" << 5 << 10 << 5 << QList<int>{5};
    QTest::newRow("new min pushes position") << "pos 2, min 4" << 4 << 10 << 4 << QList<int>{2, 4};
    QTest::newRow("new max pulls position") << "pos 9, max 6" << 0 << 6 << 6 << QList<int>{9, 6};
    QTest::newRow("range move keeps inner position")
        << "pos 5, min 3, max 8" << 3 << 8 << 5 << QList<int>{5};
    QTest::newRow("slider tag order")
        << "min 0, max 150, min 20, pos 100" << 20 << 150 << 100 << QList<int>{20, 100};
    QTest::newRow("negative max after min 0 refused")
        << "min 0, max -5, min -10, pos -7" << -10 << 10 << -7 << QList<int>{-7};
}

void TrackBarTest::rangeFromCode()
{
    QFETCH(QString, steps);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(QList<int>, changes);

    TrackBar bar;
    ChangeLog log(bar);
    Apply(bar, steps);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(bar.Min(), min);
    QCOMPARE(bar.Max(), max);
    QCOMPARE(bar.Position(), position);
    QCOMPARE(log.positions, changes);
    QVERIFY(log.inSync);
    QCOMPARE(bar.minimum(), min);
    QCOMPARE(bar.maximum(), max);
    QCOMPARE(bar.value(), position);
}

// A Designer form sets the range and value through QSlider's own setters; the
// bar takes them over and reports each real change once.
void TrackBarTest::designerSetters()
{
    TrackBar bar;
    ChangeLog log(bar);
    bar.setMaximum(50);
    bar.setValue(30);
    bar.setMaximum(20);
    bar.setValue(20);
    QCOMPARE(bar.Max(), 20);
    QCOMPARE(bar.Position(), 20);
    QCOMPARE(log.positions, (QList<int>{30, 20}));
    bar.SetPosition(5);
    QCOMPARE(bar.value(), 5);
}

void TrackBarTest::scrollKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("right") << int(Qt::Key_Right) << 4 << 5;
    QTest::newRow("up") << int(Qt::Key_Up) << 4 << 5;
    QTest::newRow("left") << int(Qt::Key_Left) << 4 << 3;
    QTest::newRow("left at min") << int(Qt::Key_Left) << 0 << 0;
    QTest::newRow("right at max") << int(Qt::Key_Right) << 10 << 10;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 4 << 9;
    QTest::newRow("page up near max") << int(Qt::Key_PageUp) << 7 << 10;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 8 << 3;
    QTest::newRow("home") << int(Qt::Key_Home) << 6 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 6 << 10;
}

// Every key press is a scroll notification and its release ends the scroll:
// two Changed, the second at the same position, also where nothing moves.
void TrackBarTest::scrollKeys()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);

    TrackBar bar;
    bar.SetPosition(start);
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    ChangeLog log(bar);

    QTest::keyPress(&bar, Qt::Key(key));
    QCOMPARE(log.positions, QList<int>{expected});
    QTest::keyRelease(&bar, Qt::Key(key));
    QCOMPARE(log.positions, (QList<int>{expected, expected}));
    QVERIFY(log.inSync);
    QCOMPARE(bar.value(), expected);
}

// Auto-repeat sends release/press pairs while a key is held; only the real
// release ends the scroll.
void TrackBarTest::heldKeyEndsScrollOnce()
{
    TrackBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    ChangeLog log(bar);

    QTest::keyPress(&bar, Qt::Key_Right);
    for (int i = 0; i < 2; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&bar, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&bar, &press);
    }
    QTest::keyRelease(&bar, Qt::Key_Right);
    QCOMPARE(log.positions, (QList<int>{1, 2, 3, 3}));
}

void TrackBarTest::thumbDrag()
{
    ProbeBar bar;
    bar.resize(128, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    ChangeLog log(bar);

    const QPoint grip = bar.HandleRect().center();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, grip);
    QCOMPARE(log.positions, QList<int>{});
    for (int dx = 10; dx <= 60; dx += 10)
        QTest::mouseMove(&bar, grip + QPoint(dx, 0));
    const qsizetype whileDragging = log.positions.size();
    QVERIFY(whileDragging >= 2);
    QVERIFY(bar.Position() > 0);
    QCOMPARE(log.positions.last(), bar.Position());

    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(60, 0));
    QCOMPARE(log.positions.size(), whileDragging + 1);
    QCOMPARE(log.positions.last(), log.positions.at(whileDragging - 1));
    QVERIFY(log.inSync);
}

void TrackBarTest::handlerMovesBar_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("from code") << false;
    QTest::newRow("from a key") << true;
}

// A Changed handler that sets the position again runs nested, and the bar ends
// where the handler put it, with QSlider agreeing.
void TrackBarTest::handlerMovesBar()
{
    QFETCH(bool, byKey);

    TrackBar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    ChangeLog log(bar);
    connect(&bar, &TrackBar::Changed, &bar, [&bar] {
        if (bar.Position() != 7)
            bar.SetPosition(7);
    });

    if (byKey)
        QTest::keyPress(&bar, Qt::Key_Right);
    else
        bar.SetPosition(1);

    QCOMPARE(bar.Position(), 7);
    QCOMPARE(bar.value(), 7);
    QCOMPARE(bar.sliderPosition(), 7);
    QCOMPARE(log.positions, (QList<int>{1, 7}));
    QVERIFY(log.inSync);
}

ZYK_WIDGET_TEST_MAIN(TrackBarTest)
#include "test_track_bar.moc"
