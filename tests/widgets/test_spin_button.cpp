// SPDX-License-Identifier: GPL-3.0-or-later
// Spin button: which half a press hits, the pressed state seen by the click
// handlers, and the repetition while the button is held.
#include "test_main.h"
#include "widgets/spin_button.h"

using namespace zyk;
using Part = SpinButton::Part;

Q_DECLARE_METATYPE(SpinButton::Part)

namespace {

// Counts the clicks of each half and the pressed state seen during each.
struct ClickLog
{
    explicit ClickLog(SpinButton &button)
    {
        QObject::connect(&button, &SpinButton::TopClick, &button,
                         [this, &button] { tops.append(button.Pressed()); });
        QObject::connect(&button, &SpinButton::BottomClick, &button,
                         [this, &button] { bottoms.append(button.Pressed()); });
    }
    qsizetype Count() const { return tops.size() + bottoms.size(); }
    QList<Part> tops;
    QList<Part> bottoms;
};

} // namespace

class SpinButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void diagonalSplit_data();
    void diagonalSplit();
    void otherButtonsIgnored();
    void repeatsWhileHeld();
    void hidingStopsRepeat();

private:
    SpinButton *button_ = nullptr;
};

void SpinButtonTest::init()
{
    button_ = new SpinButton;
    button_->show();
    QVERIFY(QTest::qWaitForWindowExposed(button_));
    QCOMPARE(button_->size(), QSize(20, 20));
}

void SpinButtonTest::cleanup()
{
    delete button_;
    button_ = nullptr;
}

void SpinButtonTest::diagonalSplit_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Part>("part");

    QTest::newRow("upper-left corner") << QPoint(0, 0) << Part::Top;
    QTest::newRow("upper-right corner") << QPoint(19, 0) << Part::Top;
    QTest::newRow("lower-left corner") << QPoint(0, 19) << Part::Top;
    QTest::newRow("lower-right corner") << QPoint(19, 19) << Part::Bottom;
    QTest::newRow("on the diagonal") << QPoint(9, 10) << Part::Top;
    QTest::newRow("above the diagonal") << QPoint(9, 9) << Part::Top;
    QTest::newRow("below the diagonal") << QPoint(10, 10) << Part::Bottom;
    QTest::newRow("on it near the top") << QPoint(17, 2) << Part::Top;
    QTest::newRow("below it near the top") << QPoint(18, 2) << Part::Bottom;
    QTest::newRow("on it near the bottom") << QPoint(2, 17) << Part::Top;
    QTest::newRow("below it near the bottom") << QPoint(2, 18) << Part::Bottom;
}

// One click raises exactly one signal, of the half hit, at the press; while it
// runs Pressed() names that half, and afterwards nothing is pressed.
void SpinButtonTest::diagonalSplit()
{
    QFETCH(QPoint, pos);
    QFETCH(Part, part);

    ClickLog log(*button_);
    QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, pos);
    QCOMPARE(log.Count(), 1);
    QCOMPARE(button_->Pressed(), part);
    QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, pos);

    QCOMPARE(part == Part::Top ? log.tops : log.bottoms, QList<Part>{part});
    QCOMPARE(log.Count(), 1);
    QCOMPARE(button_->Pressed(), Part::None);
}

void SpinButtonTest::otherButtonsIgnored()
{
    ClickLog log(*button_);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(button_, b, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(button_->Pressed(), Part::None);
        QTest::mouseRelease(button_, b, Qt::NoModifier, QPoint(3, 3));
    }
    QTest::qWait(SpinButton::kRepeatDelayMs + 2 * SpinButton::kRepeatIntervalMs);
    QCOMPARE(log.Count(), 0);
}

void SpinButtonTest::repeatsWhileHeld()
{
    ClickLog log(*button_);
    QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTRY_VERIFY_WITH_TIMEOUT(log.bottoms.size() >= 4, 10000);
    QTest::mouseRelease(button_, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QCOMPARE(button_->Pressed(), Part::None);

    const qsizetype clicks = log.Count();
    QTest::qWait(SpinButton::kRepeatDelayMs + 3 * SpinButton::kRepeatIntervalMs);
    QCOMPARE(log.Count(), clicks);
    QVERIFY(log.tops.isEmpty());
    QCOMPARE(log.bottoms, QList<Part>(clicks, Part::Bottom));
}

// A button that disappears under the pointer never sees the release; it must
// not go on clicking.
void SpinButtonTest::hidingStopsRepeat()
{
    ClickLog log(*button_);
    QTest::mousePress(button_, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    button_->hide();
    QCOMPARE(button_->Pressed(), Part::None);
    QTest::qWait(SpinButton::kRepeatDelayMs + 3 * SpinButton::kRepeatIntervalMs);
    QCOMPARE(log.Count(), 1);
}

ZYK_WIDGET_TEST_MAIN(SpinButtonTest)
#include "test_spin_button.moc"
