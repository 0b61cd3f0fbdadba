// SPDX-License-Identifier: GPL-3.0-or-later
// Spin edit: typing, paste and cut leave the value alone; the arrow keys and
// the field's own buttons step by one within the range, and Changed reports
// each step that changes the value.
#include "test_main.h"
#include "widgets/spin_edit.h"

#include <QClipboard>
#include <QStyleOptionSpinBox>

using namespace zyk;

namespace {

// Exposes the rectangles of the up and down buttons for mouse clicks.
class ProbeEdit : public SpinEdit
{
public:
    // Qt keeps initStyleOption protected, so a subclass is needed to ask the style. The option
    // carries the field's present size and state, and the rectangle returned is in the field's own
    // coordinates, as QTest::mouseClick expects.
    QRect ButtonRect(QStyle::SubControl part) const
    {
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_SpinBox, &opt, part, this);
    }
};

} // namespace

class SpinEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void typingRefused_data();
    void typingRefused();
    void steps_data();
    void steps();

private:
    ProbeEdit *edit_ = nullptr;
    QSignalSpy *changed_ = nullptr;
};

// Runs before every data row, so each row starts from a new field at 7. The spy is attached last:
// nothing raised during the set-up is counted.
void SpinEditTest::init()
{
    // The delay field of the animation panel: 1 ... 50.
    edit_ = new ProbeEdit;
    edit_->setRange(1, 50);
    edit_->SetValue(7);
    edit_->resize(60, 24);
    edit_->show();
    QVERIFY(QTest::qWaitForWindowActive(edit_));
    edit_->setFocus();
    changed_ = new QSignalSpy(edit_, &SpinEdit::Changed);
}

// The null resets matter when init() returns early at its window check, before the spy exists:
// changed_ must then be null, not the pointer deleted after the row before.
void SpinEditTest::cleanup()
{
    delete changed_;
    changed_ = nullptr;
    delete edit_;
    edit_ = nullptr;
}

// A row with text is typed as characters; the key column counts only where the text is empty.
void SpinEditTest::typingRefused_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("digit") << QKeyCombination(Qt::Key_5) << "5";
    QTest::newRow("letter") << QKeyCombination(Qt::Key_A) << "a";
    QTest::newRow("minus") << QKeyCombination(Qt::Key_Minus) << "-";
    QTest::newRow("blank") << QKeyCombination(Qt::Key_Space) << " ";
    QTest::newRow("backspace") << QKeyCombination(Qt::Key_Backspace) << QString();
    QTest::newRow("delete") << QKeyCombination(Qt::Key_Delete) << QString();
    QTest::newRow("paste") << QKeyCombination(Qt::ControlModifier, Qt::Key_V) << QString();
    QTest::newRow("paste by shift+insert")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert) << QString();
    QTest::newRow("cut") << QKeyCombination(Qt::ControlModifier, Qt::Key_X) << QString();
    // A stock Qt spin box steps by ten on this key, which would turn 7 into 17.
    QTest::newRow("page up") << QKeyCombination(Qt::Key_PageUp) << QString();
}

void SpinEditTest::typingRefused()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, text);

    // 42 lies within 1 ... 50, so an accepted paste would show up as a new value instead of being
    // turned down by the range.
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    // With the whole text selected, any accepted edit would replace the value.
    edit_->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit_, key.key(), key.keyboardModifiers());
    else
        QTest::keyClicks(edit_, text);
    QCOMPARE(edit_->text(), QStringLiteral("7"));
    // Return makes a spin box take over pending text, so an edit that had slipped in would reach
    // the value here. The text is compared before it, since Return may also rewrite what the field
    // shows.
    QTest::keyClick(edit_, Qt::Key_Return);
    QCOMPARE(edit_->Value(), 7);
    QCOMPARE(changed_->count(), 0);
}

void SpinEditTest::steps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");

    QTest::newRow("up key") << 7 << "key up" << 8;
    QTest::newRow("down key") << 7 << "key down" << 6;
    QTest::newRow("up key at max") << 50 << "key up" << 50;
    QTest::newRow("down key at min") << 1 << "key down" << 1;
    QTest::newRow("up button") << 7 << "button up" << 8;
    QTest::newRow("down button") << 7 << "button down" << 6;
    QTest::newRow("up button at max") << 50 << "button up" << 50;
    QTest::newRow("down button at min") << 1 << "button down" << 1;
}

void SpinEditTest::steps()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, expected);

    // Setting the value from code must stay silent, even where it differs from the 7 of init(), as
    // with 50 or 1. The zero count checked here lets the last line count the step alone.
    edit_->SetValue(start);
    QCOMPARE(changed_->count(), 0);

    if (action == u"key up") {
        QTest::keyClick(edit_, Qt::Key_Up);
    } else if (action == u"key down") {
        QTest::keyClick(edit_, Qt::Key_Down);
    } else {
        const QRect button = edit_->ButtonRect(action == u"button up" ? QStyle::SC_SpinBoxUp
                                                                      : QStyle::SC_SpinBoxDown);
        // Without this check a style that offers no such button would send the click astray, and
        // the rows at 1 and 50, which expect no change, would pass without testing anything.
        QVERIFY(button.isValid());
        QTest::mouseClick(edit_, Qt::LeftButton, Qt::NoModifier, button.center());
    }

    QCOMPARE(edit_->Value(), expected);
    // A step from 7 to 8 reports once; one stopped at the limit, 50 staying 50, reports nothing.
    QCOMPARE(changed_->count(), expected == start ? 0 : 1);
}

ZYK_WIDGET_TEST_MAIN(SpinEditTest)
#include "test_spin_edit.moc"
