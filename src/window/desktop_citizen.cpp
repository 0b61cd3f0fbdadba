// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop_citizen.h"

#include "core/curve_facts.h"
#include "ui_tfinter.h"
#include "widgets/aligned_panel.h"
#include "widgets/paint_box.h"
#include "widgets/spin_button.h"
#include "widgets/spin_edit.h"
#include "widgets/track_bar.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace zyk {

namespace {

// The focus policy a control had before it was hidden from the focus chain.
constexpr const char *DesignedFocusProperty = "designedFocusPolicy";

Qt::FocusPolicy DesignedFocus(QWidget *w)
{
    const QVariant stored = w->property(DesignedFocusProperty);
    if (stored.isValid())
        return Qt::FocusPolicy(stored.toInt());
    w->setProperty(DesignedFocusProperty, int(w->focusPolicy()));
    return w->focusPolicy();
}

// Top to bottom, then left to right, in the window's coordinates.
bool ScreenOrder(const QWidget *a, const QWidget *b)
{
    const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
    const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
}

// Arrow keys in a group of radio buttons move among the ones the user can see,
// selecting as they go, as Qt does among all shown buttons of a panel.
class RadioArrows final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        int step = 0;
        if (key == Qt::Key_Down || key == Qt::Key_Right)
            step = 1;
        else if (key == Qt::Key_Up || key == Qt::Key_Left)
            step = -1;
        auto *radio = qobject_cast<QRadioButton *>(watched);
        if (!step || !radio || !radio->parentWidget())
            return false;
        QList<QRadioButton *> group;
        for (QRadioButton *other :
             radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            if (other == radio || (other->isEnabled() && IsOnScreen(other)))
                group.append(other);
        }
        std::sort(group.begin(), group.end(), ScreenOrder);
        const qsizetype next = group.indexOf(radio) + step;
        if (next >= 0 && next < group.size()) {
            group[next]->setFocus(Qt::TabFocusReason);
            group[next]->click();
        }
        return true; // at either end the choice stays where it is
    }
};

// A panel as screen readers see it: named by its caption, and with only the
// children the user can see. Qt lists every child that is not hidden, also
// controls that lie outside their panel (those of other lessons, parked out of
// sight), and the items of a hidden list still report themselves as showing;
// a child that is not on screen is left out here with all that it holds.
class OnScreenChildren final : public QAccessibleWidget
{
public:
    explicit OnScreenChildren(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    int childCount() const override { return int(Shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = Shown();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(Shown().indexOf(child->object())) : -1;
    }
    // A panel that shows a caption (the title bar its lesson title) is read
    // by it.
    QString text(QAccessible::Text t) const override
    {
        const QString caption = static_cast<const AlignedPanel *>(object())->Caption();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !caption.isEmpty())
            return caption;
        return QAccessibleWidget::text(t);
    }

private:
    QList<QWidget *> Shown() const
    {
        QList<QWidget *> shown;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && IsOnScreen(w))
                shown.append(w);
        }
        return shown;
    }
};

QAccessibleInterface *PanelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("zyk::AlignedPanel") && object && object->isWidgetType())
        return new OnScreenChildren(static_cast<QWidget *>(object));
    return nullptr;
}

const QString DrawingAreaHelp =
    QStringLiteral("Das Bild der rollenden Kreise und ihrer Kurven; die rechte Maustaste "
                   "öffnet ein Menü");

// What each control is for, as a screen reader says it after its name.
struct SliderRow
{
    TrackBar *slider;
    QLabel *caption;
    QLabel *value;
    SpinButton *spin;
};

QString SliderDescription(const QString &caption)
{
    if (caption == QLatin1String("Innenkreis"))
        return QStringLiteral("Radius des festen Kreises in Pixeln");
    if (caption == QStringLiteral("Außenkreis"))
        return QStringLiteral("Radius des rollenden Kreises in Pixeln");
    if (caption == QLatin1String("Verschiebung"))
        return QStringLiteral("Abstand des zeichnenden Punktes vom Rand des rollenden Kreises in "
                              "Pixeln; negativ liegt er innerhalb");
    if (caption == QStringLiteral("Kurvenlänge"))
        return QStringLiteral("Nach wie vielen vollen Umläufen die Kurve von vorn beginnt");
    return QStringLiteral("Schieberegler; der Wert steht rechts über ihm");
}

QString ChoiceDescription(const QString &caption)
{
    if (caption == QLatin1String("Epizykloide"))
        return QStringLiteral("Der Kreis rollt außen am festen Kreis ab");
    if (caption == QLatin1String("Hypozykloide"))
        return QStringLiteral("Der Kreis rollt innen im festen Kreis ab");
    if (caption == QLatin1String("beide Kurven"))
        return QStringLiteral("Ein Kreis rollt außen, einer innen");
    if (caption == QLatin1String("reine Kurve"))
        return QStringLiteral("Nur die Kurven zeigen, ohne Kreise, Arme und Marken");
    if (caption == QLatin1String("Zahnrad"))
        return QStringLiteral("Die Kreise als ineinandergreifende Zahnräder zeichnen");
    return {};
}

QList<SliderRow> SliderRows(const Ui::TFInter &ui)
{
    return {{ui.TB1, ui.L2, ui.L7, ui.s13},    {ui.TB2, ui.L3, ui.L8, ui.s15},
            {ui.TB3, ui.L9, ui.L10, ui.Rx3},   {ui.TB4, ui.L11, ui.L12, ui.Rx4},
            {ui.TB6, ui.L14, ui.L15, ui.Rx5},  {ui.TB7, ui.L17, ui.L18, ui.Rx6},
            {ui.TB8, ui.tb8x, ui.tb8y, ui.Rx8}};
}

void SetHelp(QWidget *w, const QString &name, const QString &description, bool tooltip)
{
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    if (tooltip)
        w->setToolTip(description);
}

} // namespace

QPalette LightPalette()
{
    // Derived from the grey of the control column, so buttons, frames and the
    // disabled colours match the panels the window paints itself.
    QPalette palette(QColor(240, 240, 240));
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(233, 231, 227));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    return palette;
}

bool IsOnScreen(const QWidget *widget)
{
    const QWidget *window = widget->window();
    if (!widget->isVisibleTo(window))
        return false;
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inWindow.contains(centre))
            return false;
    }
    return window->rect().contains(centre);
}

void UpdateFocusChain(QWidget &window)
{
    QList<QWidget *> chain;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // The edit inside a spin field takes focus for its field.
        if (w->focusProxy() || (w->parentWidget() && w->parentWidget()->focusProxy() == w))
            continue;
        const Qt::FocusPolicy designed = DesignedFocus(w);
        if (!(designed & Qt::TabFocus))
            continue;
        const bool usable = w->isEnabled() && IsOnScreen(w);
        w->setFocusPolicy(usable ? designed : Qt::NoFocus);
        if (usable)
            chain.append(w);
    }
    std::stable_sort(chain.begin(), chain.end(), ScreenOrder);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void UpdateAccessibleTexts(const Ui::TFInter &ui)
{
    for (const SliderRow &row : SliderRows(ui)) {
        const QString caption = row.caption->text().trimmed();
        // A screen reader says the name and the value: "Innenkreis, 150".
        SetHelp(row.slider, caption, SliderDescription(caption), false);
        row.caption->setBuddy(row.slider);
        row.value->setBuddy(row.slider);
        SetHelp(row.spin, QStringLiteral("%1 in Einzelschritten").arg(caption),
                QStringLiteral("%1 um 1 vergrößern (obere Hälfte) oder verkleinern (untere Hälfte)")
                    .arg(caption),
                true);
    }
    const QList<QAbstractButton *> choices = {ui.r1,  ui.R2,  ui.R3,  ui.R4,  ui.R5,  ui.R6, ui.r7,
                                              ui.CB1, ui.CB2, ui.CB3, ui.CB4, ui.CB5, ui.CB6};
    for (QAbstractButton *choice : choices)
        SetHelp(choice, choice->text(), ChoiceDescription(choice->text()), false);
    const QList<std::pair<QLabel *, QLineEdit *>> edits = {
        {ui.L4, ui.E1}, {ui.L5, ui.E2}, {ui.L19, ui.E3}, {ui.L13, ui.E4}};
    for (const auto &[label, edit] : edits) {
        label->setBuddy(edit);
        edit->setAccessibleName(label->text().trimmed());
    }
}

void DescribeDrawingArea(QWidget &drawingArea, const LessonState &state,
                         const SceneSwitches &switches)
{
    QString description = DrawingAreaHelp;
    if (switches.CurveFacts) {
        QStringList facts;
        for (const std::string &line :
             DescribeCurves(switches.Curve, state.Pos1, state.Pos2, state.Pos3, state.Pos4))
            facts << QString::fromStdString(line);
        description =
            QStringLiteral("Kurveninfo: %1. %2").arg(facts.join(QStringLiteral("; ")), description);
    }
    drawingArea.setAccessibleDescription(description);
}

QRect StartClientRect(QSize designed, QSize minimum, const QRect &available, const QMargins &frame)
{
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = designed.boundedTo(room).expandedTo(minimum);
    QRect outer = QRect(QPoint(0, 0), size).marginsAdded(frame);
    outer.moveCenter(available.center());
    // A window larger than the screen still shows its title bar.
    outer.moveLeft(std::max(outer.left(), available.left()));
    outer.moveTop(std::max(outer.top(), available.top()));
    return outer.marginsRemoved(frame);
}

void MakeDesktopCitizen(QWidget &window, const Ui::TFInter &ui)
{
    window.setPalette(LightPalette());
    window.setMinimumSize(MinimumClientSize);

    // Screen readers meet the panels through PanelInterface; installed once,
    // before anything asks for the window's accessible interfaces.
    [[maybe_unused]] static const bool panelsInstalled =
        (QAccessible::installFactory(PanelInterface), true);
    SetHelp(ui.PaintBox1, QStringLiteral("Zeichenbereich"), DrawingAreaHelp, false);
    SetHelp(ui.Rx1, QStringLiteral("Verzögerung"),
            QStringLiteral("Pause zwischen zwei Schritten der Simulation in Millisekunden "
                           "(1 bis 50)"),
            true);
    SetHelp(ui.rx2, QStringLiteral("Schrittweite"),
            QStringLiteral("Wie weit der Kreis je Schritt der Simulation weiterrollt, in halben "
                           "Grad (0 bis 20)"),
            true);
    SetHelp(
        ui.S14, QStringLiteral("Koordinatenachsen"),
        QStringLiteral("Koordinatenachsen ein- oder ausschalten (dieses Bild zeigt keine Achsen)"),
        true);
    ui.D2->setAccessibleDescription(
        QStringLiteral("Startet die Simulation des Abrollens oder hält sie an"));
    ui.M2->setAccessibleName(QStringLiteral("Beschreibung"));
    // On a small screen the description scrolls; it starts at its beginning.
    ui.M2->moveCursor(QTextCursor::Start);

    auto *arrows = new RadioArrows(&window);
    for (QRadioButton *radio : window.findChildren<QRadioButton *>())
        radio->installEventFilter(arrows);

    UpdateAccessibleTexts(ui);
    UpdateFocusChain(window);
    // Panels rearrange on a resize and when the configuration pass shows,
    // hides or resizes them; the captions change only in that pass.
    for (AlignedPanel *panel : window.findChildren<AlignedPanel *>())
        QObject::connect(panel, &AlignedPanel::Resized, &window,
                         [&window] { UpdateFocusChain(window); });
    QObject::connect(ui.P12, &AlignedPanel::Resized, &window, [&ui] { UpdateAccessibleTexts(ui); });
}

} // namespace zyk
