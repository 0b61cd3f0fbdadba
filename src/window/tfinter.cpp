// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/tfinter.h"

#include "core/handle_points.h"
#include "render/device_frame.h"
#include "render/painter_canvas.h"
#include "script/lesson_script.h"
#include "script/script_reader.h"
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
#include "window/window_script_target.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <exception>

// Resources of a static library must be registered by name, outside any namespace.
static void RegisterResources()
{
    Q_INIT_RESOURCE(zykloide);
}

namespace zyk {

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

    scriptTarget_ = std::make_unique<WindowScriptTarget>(
        *this, [this](int context) { helpContext_ = context; });
    timer1_ = new WindowTimer(this);
    ui->PaintBox1->SetFrame(&FrameBitmap);
    if (!script.isEmpty()) {
        ui->ListBox1->clear();
        ui->ListBox1->addItems(script);
    }
    BindEvents();
    new LessonActions(*this); // the context menu and the keys; owned by the window
    FormCreate();
    // The drawing panel's resize runs the pass only from now on: during the
    // creation above the panel keeps its designed size.
    connect(ui->P12, &AlignedPanel::Resized, this,
            [this] { Guarded([this] { Neuwert(ui->P12); }); });
    MakeDesktopCitizen(*this);
}

TFInter::~TFInter()
{
    FormDestroy();
}

template <typename Handler> void TFInter::Guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ReportError(QString::fromUtf8(error.what()));
    }
}

void TFInter::ReportError(const QString &message)
{
    // Like the standard error report of a classic desktop program: a message box
    // with the error's text, after which the program goes on. It is opened
    // without a nested event loop, so the handler that failed has ended first.
    lastError_ = message;
    auto *box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                                message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TFInter::BindEvents()
{
    // Every handler runs guarded: an error in it reaches the same error report
    // as one of the reset pass, instead of passing through Qt's event loop.
    auto bindSlider = [this](TrackBar *slider, void (TFInter::*handler)(QObject *)) {
        connect(slider, &TrackBar::Changed, this,
                [this, slider, handler] { Guarded([&] { (this->*handler)(slider); }); });
    };
    bindSlider(ui->TB1, &TFInter::TB1C);
    bindSlider(ui->TB2, &TFInter::TB2C);
    bindSlider(ui->TB3, &TFInter::TB3C);
    bindSlider(ui->TB4, &TFInter::TB4C);
    bindSlider(ui->TB6, &TFInter::TB6C);
    bindSlider(ui->TB7, &TFInter::TB7C);
    bindSlider(ui->TB8, &TFInter::TB8C);

    auto bindSpin = [this](SpinButton *button, void (TFInter::*handler)(QObject *)) {
        auto run = [this, button, handler] { Guarded([&] { (this->*handler)(button); }); };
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

    // A check box raises its click event whenever its state changes, by the user
    // or by code; a radio button when it becomes the selected one.
    connect(ui->CB1, &QCheckBox::toggled, this, [this] { Guarded([this] { CB1Click(ui->CB1); }); });
    for (QCheckBox *box : {ui->CB2, ui->CB3, ui->CB4, ui->CB5, ui->CB6})
        connect(box, &QCheckBox::toggled, this,
                [this, box] { Guarded([this, box] { Darstellung(box); }); });
    for (QRadioButton *radio : {ui->r1, ui->R2, ui->R3, ui->R4, ui->R5, ui->R6, ui->r7}) {
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                Guarded([this, radio] { r1Click(radio); });
        });
    }
    for (QLineEdit *edit : {ui->E1, ui->E2})
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { Guarded([this, edit] { E1Change(edit); }); });
    connect(ui->S14, &QToolButton::clicked, this,
            [this] { Guarded([this] { ksclick(ui->S14); }); });

    connect(ui->D2, &QPushButton::clicked, this, [this] { Guarded([this] { S2C(ui->D2); }); });
    connect(timer1_, &WindowTimer::Timer, this,
            [this] { Guarded([this] { Timer1Timer(timer1_); }); });
    connect(ui->Rx1, &SpinEdit::Changed, this, [this] { Guarded([this] { Rx1C(ui->Rx1); }); });
    connect(ui->rx2, &SpinEdit::Changed, this, [this] { Guarded([this] { Rx2C(ui->rx2); }); });

    connect(ui->PaintBox1, &PaintBox::MouseDown, this, [this](Qt::MouseButton b, int x, int y) {
        Guarded([&] { PB1MD(ui->PaintBox1, b, x, y); });
    });
    connect(ui->PaintBox1, &PaintBox::MouseMove, this,
            [this](int x, int y) { Guarded([&] { PB1MM(ui->PaintBox1, x, y); }); });
    connect(ui->PaintBox1, &PaintBox::MouseUp, this, [this](Qt::MouseButton b, int x, int y) {
        Guarded([&] { PB1MU(ui->PaintBox1, b, x, y); });
    });
}

void TFInter::FormCreate()
{
    // An error ends creation at that step; the window is shown all the same and
    // FormShow clears Configuring.
    Guarded([this] {
        FrameBitmap = QImage();
        titleList_.Clear();
        state_.Configuring = true;
        state_.ConfiguredKind.clear();
        state_.ScriptLines.clear();
        for (int i = 0; i < ui->ListBox1->count(); ++i)
            state_.ScriptLines.push_back(ui->ListBox1->item(i)->text().toStdString());
        listeerstellen(state_, titleList_, TitleIndex);
        state_.StepSize = 1;
        state_.KindNumber = 37;
        Neuwert(this);
        Darstellung(this);
        state_.Configuring = false;
    });
}

void TFInter::FormShow()
{
    // The control column is painted through Qt's own back buffer already.
    Darstellung(this);
    state_.Configuring = false;
}

void TFInter::FormDestroy()
{
    timer1_->SetInterval(0);
    titleList_.Clear();
    state_.ScriptLines.clear();
    FrameBitmap = QImage();
    state_.ConfiguredKind.clear();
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
        FormShow();
    }
}

void TFInter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ui->P5->setGeometry(rect()); // P5 fills the client area
}

void TFInter::StopAnimation()
{
    state_.Running = false;
    timer1_->SetInterval(0);
    ui->D2->setText(QStringLiteral("Simulation"));
}

void TFInter::Neuwert(QObject *sender)
{
    state_.Configuring = true;
    // Whatever happens in between, the pass ends with a frame and with
    // Configuring cleared; an error then travels on to the error report.
    std::exception_ptr failure;
    try {
        StopAnimation();
        state_.Scale = ScaleFor(ui->PaintBox1->width(), ui->PaintBox1->height());
        ui->P14->setCaption(QString::fromStdString(titleList_.At(TitleIndex)));
        ResetHandles(state_);
        ApplyLessonSection(state_, *scriptTarget_);
    } catch (...) {
        failure = std::current_exception();
    }
    Darstellung(sender);
    state_.Configuring = false;
    if (failure)
        std::rethrow_exception(failure);
}

SceneSwitches TFInter::CurrentSwitches() const
{
    SceneSwitches switches{ui->CB1->isChecked(), ui->CB2->isChecked(), ui->R2->isChecked(),
                           ui->R3->isChecked()};
    switches.CurveFacts = curveFacts_;
    switches.Projector = projectorView_;
    switches.FitView = fitView_;
    return switches;
}

void TFInter::SetCurveFactsShown(bool on)
{
    curveFacts_ = on;
    Darstellung(this);
}

void TFInter::SetProjectorView(bool on)
{
    projectorView_ = on;
    Darstellung(this);
}

void TFInter::SetFitView(bool on)
{
    fitView_ = on;
    Darstellung(this);
}

FrameSize TFInter::CurrentFrameSize() const
{
    return FrameSize{ui->P12->width(), ui->P12->height(), ui->PaintBox1->width(),
                     ui->PaintBox1->height()};
}

void TFInter::Darstellung(QObject *)
{
    const QSize size = ui->P12->size();
    if (size.isEmpty())
        return; // nothing to draw on
    const SceneSwitches switches = CurrentSwitches();
    const qreal ratio = ui->PaintBox1->devicePixelRatioF();
    if (ratio != 1.0) {
        // High-DPI screens: the whole frame at device resolution.
        ComposeAtDeviceRatio(FrameBitmap, size, ratio, state_, CurrentFrameSize(), switches);
        layers_.Invalidate();
        ui->PaintBox1->ShowFrame();
    } else if (!FastPathApplies(switches, state_, 1.0)) {
        // The full composition, and all of it to the screen.
        if (FrameBitmap.size() != size || FrameBitmap.devicePixelRatio() != 1.0)
            FrameBitmap = QImage(size, QImage::Format_RGB32);
        {
            QPainter painter(&FrameBitmap);
            PainterCanvas canvas(painter);
            Darstellungx(canvas, state_, CurrentFrameSize(), switches);
        }
        layers_.Invalidate();
        ui->PaintBox1->ShowFrame();
    } else {
        // The same pixels, recomposed only where something changed; only that
        // area goes to the screen.
        if (FrameBitmap.devicePixelRatio() != 1.0)
            FrameBitmap = QImage(); // made anew at ratio 1 by the layers
        const QRegion changed = layers_.Compose(FrameBitmap, state_, CurrentFrameSize(), switches);
        ui->PaintBox1->ShowFrame(changed);
    }
    DescribeDrawingArea(*this);
    ++frameCount_;
}

} // namespace zyk
