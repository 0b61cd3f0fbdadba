// SPDX-License-Identifier: GPL-3.0-or-later
// Creation of the lesson window and the binding of its controls' events to
// the handlers, which forward each event with what its control holds now.
#include "window/tfinter.h"

#include "ui_tfinter.h"
#include "widgets/aligned_panel.h"
#include "widgets/paint_box.h"
#include "widgets/spin_button.h"
#include "widgets/spin_edit.h"
#include "widgets/track_bar.h"
#include "widgets/window_timer.h"
#include "window/desktop_citizen.h"
#include "window/form_properties.h"
#include "window/lesson_actions.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <optional>

// Resources of a static library must be registered by name, outside any namespace.
static void RegisterResources()
{
    Q_INIT_RESOURCE(zykloide);
}

namespace zyk {

namespace {

SpinPart PartOf(const SpinButton *button)
{
    switch (button->Pressed()) {
    case SpinButton::Part::Top:
        return SpinPart::Top;
    case SpinButton::Part::Bottom:
        return SpinPart::Bottom;
    case SpinButton::Part::None:
        break;
    }
    return SpinPart::None;
}

std::optional<AreaKey> AreaKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return AreaKey::Left;
    case Qt::Key_Right:
        return AreaKey::Right;
    case Qt::Key_Up:
        return AreaKey::Up;
    case Qt::Key_Down:
        return AreaKey::Down;
    case Qt::Key_PageUp:
        return AreaKey::PageUp;
    case Qt::Key_PageDown:
        return AreaKey::PageDown;
    case Qt::Key_Home:
        return AreaKey::Home;
    case Qt::Key_End:
        return AreaKey::End;
    default:
        return std::nullopt;
    }
}

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

MouseButton ButtonOf(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        return MouseButton::Left;
    if (button == Qt::RightButton)
        return MouseButton::Right;
    return MouseButton::Middle;
}

} // namespace

TFInter::TFInter(QWidget *parent, const QStringList &script)
    : QWidget(parent), ui(std::make_unique<Ui::TFInter>())
{
    RegisterResources(); // the icons of the form
    // A fixed frame with a maximise box and no minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    ApplyFormProperties(*this);
    helpContext_ = property("helpContext").toInt();
    resize(DesignedClientSize);
    ui->P5->setGeometry(rect());

    timer1_ = new WindowTimer(this);
    ui->PaintBox1->SetFrame(&FrameBitmap);
    if (!script.isEmpty()) {
        ui->ListBox1->clear();
        ui->ListBox1->addItems(script);
    }
    BindEvents();
    actions_ = new LessonActions(*this, *ui->PaintBox1, ui->D2); // owned by the window

    std::vector<std::string> lines;
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        lines.push_back(ui->ListBox1->item(i)->text().toStdString());
    lesson_.FormCreate(std::move(lines));
    // The drawing panel's resize runs the pass only from now on: during the
    // creation above the panel keeps its designed size.
    connect(ui->P12, &AlignedPanel::Resized, this, [this] { Neuwert(ui->P12); });
    MakeDesktopCitizen(*this, *ui);
}

TFInter::~TFInter()
{
    timer1_->SetInterval(0);
    lesson_.FormDestroy();
    FrameBitmap = QImage();
}

void TFInter::BindEvents()
{
    auto bindSlider = [this](TrackBar *slider, void (TFInter::*handler)(QObject *)) {
        connect(slider, &TrackBar::Changed, this,
                [this, slider, handler] { (this->*handler)(slider); });
    };
    bindSlider(ui->TB1, &TFInter::TB1C);
    bindSlider(ui->TB2, &TFInter::TB2C);
    bindSlider(ui->TB3, &TFInter::TB3C);
    bindSlider(ui->TB4, &TFInter::TB4C);
    bindSlider(ui->TB6, &TFInter::TB6C);
    bindSlider(ui->TB7, &TFInter::TB7C);
    bindSlider(ui->TB8, &TFInter::TB8C);

    auto bindSpin = [this](SpinButton *button, void (TFInter::*handler)(QObject *)) {
        auto run = [this, button, handler] { (this->*handler)(button); };
        connect(button, &SpinButton::TopClick, this, run);
        connect(button, &SpinButton::BottomClick, this, run);
    };
    bindSpin(ui->s13, &TFInter::S13C);
    bindSpin(ui->s15, &TFInter::S15C);
    bindSpin(ui->Rx3, &TFInter::S17C);
    bindSpin(ui->Rx4, &TFInter::S22C);
    bindSpin(ui->Rx5, &TFInter::S24C);
    bindSpin(ui->Rx6, &TFInter::S26C);
    bindSpin(ui->Rx8, &TFInter::Rx8BC);

    // A check box raises its click event whenever the user changes it; the
    // lesson's own changes are shown without one.
    connect(ui->CB1, &QCheckBox::toggled, this, [this] { CB1Click(ui->CB1); });
    for (QCheckBox *box : {ui->CB2, ui->CB3, ui->CB4, ui->CB5, ui->CB6})
        connect(box, &QCheckBox::toggled, this, [this, box] { Darstellung(box); });
    for (QRadioButton *radio : {ui->r1, ui->R2, ui->R3, ui->R4, ui->R5, ui->R6, ui->r7}) {
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                r1Click(radio);
        });
    }
    for (QLineEdit *edit : {ui->E1, ui->E2})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { E1Change(edit); });
    connect(ui->S14, &QToolButton::clicked, this, [this] { ksclick(ui->S14); });

    connect(ui->D2, &QPushButton::clicked, this, [this] { S2C(ui->D2); });
    connect(timer1_, &WindowTimer::Timer, this, [this] { Timer1Timer(timer1_); });
    connect(ui->Rx1, &SpinEdit::Changed, this, [this] { Rx1C(ui->Rx1); });
    connect(ui->rx2, &SpinEdit::Changed, this, [this] { Rx2C(ui->rx2); });

    connect(ui->PaintBox1, &PaintBox::MouseDown, this,
            [this](Qt::MouseButton b, int x, int y) { PB1MD(ui->PaintBox1, b, x, y); });
    connect(ui->PaintBox1, &PaintBox::MouseMove, this,
            [this](int x, int y) { PB1MM(ui->PaintBox1, x, y); });
    connect(ui->PaintBox1, &PaintBox::MouseUp, this,
            [this](Qt::MouseButton b, int x, int y) { PB1MU(ui->PaintBox1, b, x, y); });
    // A click gives the drawing area the focus for its keys; Tab passes it by,
    // so the keyboard's round through the controls stays as it was.
    ui->PaintBox1->setFocusPolicy(Qt::ClickFocus);
    ui->PaintBox1->installEventFilter(this);
}

bool TFInter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->PaintBox1)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Plain keys only (the keypad's too): shortcuts with Ctrl, Alt or
        // Shift keep their meaning.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            PB1KD(watched, key->key()))
            return true;
    } else if (event->type() == QEvent::Wheel) {
        // Touchpads turn in small pieces; they add up to whole notches.
        const QPoint turn = static_cast<QWheelEvent *>(event)->angleDelta();
        const int delta = turn.y() != 0 ? turn.y() : turn.x();
        if ((delta > 0) != (wheelRest_ > 0))
            wheelRest_ = 0;
        wheelRest_ += delta;
        const int notches = wheelRest_ / WheelNotch;
        wheelRest_ -= notches * WheelNotch;
        if (notches != 0)
            PB1MW(watched, notches);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFInter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The arrow keys act on the focused control from the start, so its focus
    // mark shows from the start too; Qt draws it only after the first Tab, and
    // forgets that on every show.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        lesson_.FormShow();
    }
}

bool TFInter::FrameWanted(const FrameOrder &order)
{
    if (!shown_ && !isVisible())
        return false;
    const FrameInputs inputs = InputsOf(order.State, order.Size, order.Switches);
    const qreal ratio = ui->PaintBox1->devicePixelRatioF();
    if (shownInputs_ == inputs && shownRatio_ == ratio)
        return false;
    shownInputs_ = inputs;
    shownRatio_ = ratio;
    return true;
}

void TFInter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ui->P5->setGeometry(rect()); // P5 fills the client area
}

void TFInter::Neuwert(QObject *)
{
    lesson_.Neuwert();
}

void TFInter::Darstellung(QObject *sender)
{
    // The click handler of CB2 ... CB6 as well: the lesson learns the new
    // check state with the click.
    const std::pair<QCheckBox *, Check> boxes[] = {{ui->CB2, Check::CB2},
                                                   {ui->CB3, Check::CB3},
                                                   {ui->CB4, Check::CB4},
                                                   {ui->CB5, Check::CB5},
                                                   {ui->CB6, Check::CB6}};
    for (const auto &[box, name] : boxes) {
        if (box == sender) {
            lesson_.CheckClick(name, box->isChecked());
            return;
        }
    }
    lesson_.Darstellung();
}

void TFInter::TB1C(QObject *)
{
    lesson_.TB1C(ui->TB1->Position());
}
void TFInter::TB2C(QObject *)
{
    lesson_.TB2C(ui->TB2->Position());
}
void TFInter::TB3C(QObject *)
{
    lesson_.TB3C(ui->TB3->Position());
}
void TFInter::TB4C(QObject *)
{
    lesson_.TB4C(ui->TB4->Position());
}
void TFInter::TB6C(QObject *)
{
    lesson_.TB6C(ui->TB6->Position());
}
void TFInter::TB7C(QObject *)
{
    lesson_.TB7C(ui->TB7->Position());
}
void TFInter::TB8C(QObject *)
{
    lesson_.TB8C(ui->TB8->Position());
}

void TFInter::S13C(QObject *)
{
    lesson_.S13C(PartOf(ui->s13));
}
void TFInter::S15C(QObject *)
{
    lesson_.S15C(PartOf(ui->s15));
}
void TFInter::S17C(QObject *)
{
    lesson_.S17C(PartOf(ui->Rx3));
}
void TFInter::S22C(QObject *)
{
    lesson_.S22C(PartOf(ui->Rx4));
}
void TFInter::S24C(QObject *)
{
    lesson_.S24C(PartOf(ui->Rx5));
}
void TFInter::S26C(QObject *)
{
    lesson_.S26C(PartOf(ui->Rx6));
}
void TFInter::Rx8BC(QObject *)
{
    lesson_.Rx8BC(PartOf(ui->Rx8));
}

void TFInter::CB1Click(QObject *)
{
    lesson_.CB1Click(ui->CB1->isChecked());
}

void TFInter::r1Click(QObject *sender)
{
    const std::pair<QObject *, Radio> radios[] = {
        {ui->r1, Radio::r1}, {ui->R2, Radio::R2}, {ui->R3, Radio::R3}, {ui->R4, Radio::R4},
        {ui->R5, Radio::R5}, {ui->R6, Radio::R6}, {ui->r7, Radio::r7}};
    for (const auto &[radio, name] : radios)
        if (radio == sender)
            lesson_.r1Click(name);
}

void TFInter::E1Change(QObject *)
{
    lesson_.E1Change();
}

void TFInter::ksclick(QObject *)
{
    lesson_.ksclick();
}

void TFInter::S2C(QObject *)
{
    lesson_.S2C();
}

void TFInter::Timer1Timer(QObject *)
{
    lesson_.Timer1Timer();
}

void TFInter::Rx1C(QObject *)
{
    lesson_.Rx1C(ui->Rx1->Value());
}

void TFInter::Rx2C(QObject *)
{
    lesson_.Rx2C(ui->rx2->Value());
}

void TFInter::PB1MD(QObject *, Qt::MouseButton button, int X, int Y)
{
    lesson_.PB1MD(ButtonOf(button), X, Y);
}

void TFInter::PB1MM(QObject *, int X, int Y)
{
    lesson_.PB1MM(X, Y);
}

void TFInter::PB1MU(QObject *, Qt::MouseButton, int, int)
{
    lesson_.PB1MU();
}

bool TFInter::PB1KD(QObject *, int key)
{
    const std::optional<AreaKey> areaKey = AreaKeyOf(key);
    return areaKey && lesson_.PB1KD(*areaKey);
}

void TFInter::PB1MW(QObject *, int notches)
{
    lesson_.PB1MW(notches);
}

} // namespace zyk
