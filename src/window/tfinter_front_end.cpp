// SPDX-License-Identifier: GPL-3.0-or-later
// What the lesson tells the window to show, done on its widgets. A widget set
// here raises no event of its own: the lesson has run the handler already.
#include "ui_tfinter.h"
#include "widgets/aligned_panel.h"
#include "widgets/paint_box.h"
#include "widgets/track_bar.h"
#include "widgets/window_timer.h"
#include "window/desktop_citizen.h"
#include "window/form_properties.h"
#include "window/lesson_actions.h"
#include "window/tfinter.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalBlocker>

#include <stdexcept>

namespace zyk {

template <typename Widget> Widget *TFInter::Control(const char *name) const
{
    auto *widget = findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        throw std::logic_error(std::string("the window has no control ") + name);
    return widget;
}

FrameSize TFInter::DrawingArea() const
{
    return FrameSize{ui->P12->width(), ui->P12->height(), ui->PaintBox1->width(),
                     ui->PaintBox1->height()};
}

void TFInter::ShowFrame(const FrameOrder &order)
{
    if (!FrameWanted(order))
        return;
    const qreal ratio = ui->PaintBox1->devicePixelRatioF();
    // Recomposed only where something changed; only that area goes to the
    // screen.
    ui->PaintBox1->ShowFrame(
        layers_.Compose(FrameBitmap, ratio, order.State, order.Size, order.Switches));
    DescribeDrawingArea(*ui->PaintBox1, order.State, order.Switches);
}

void TFInter::ShowSlider(Slider slider, const TrackBarRange &range)
{
    TrackBar *bar = Control<TrackBar>(ControlName(slider));
    const QSignalBlocker quiet(bar);
    bar->Show(range);
}

void TFInter::ShowSliderFrequency(Slider slider, int frequency)
{
    Control<TrackBar>(ControlName(slider))->SetFrequency(frequency);
}

void TFInter::ShowSliderVisible(Slider slider, bool visible)
{
    Control<TrackBar>(ControlName(slider))->setVisible(visible);
}

void TFInter::ShowCaption(Caption control, const std::string &text)
{
    const QString caption = QString::fromStdString(text);
    QWidget *widget = Control<QWidget>(ControlName(control));
    const QSignalBlocker quiet(widget);
    if (auto *label = qobject_cast<QLabel *>(widget))
        SetLabelText(label, caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
}

void TFInter::ShowEditText(Edit edit, const std::string &text)
{
    QLineEdit *e = Control<QLineEdit>(ControlName(edit));
    const QSignalBlocker quiet(e);
    e->setText(QString::fromStdString(text));
}

void TFInter::ShowEditGeometry(Edit edit, int left, int width)
{
    QLineEdit *e = Control<QLineEdit>(ControlName(edit));
    e->setGeometry(left, e->y(), width, e->height());
}

void TFInter::ShowPanel(Panel panel, bool visible)
{
    Control<AlignedPanel>(ControlName(panel))->setVisible(visible);
}

void TFInter::ShowPanelHeight(Panel panel, int height)
{
    Control<AlignedPanel>(ControlName(panel))->SetHeight(height);
}

void TFInter::ShowChecked(Check box, bool checked)
{
    QCheckBox *b = Control<QCheckBox>(ControlName(box));
    const QSignalBlocker quiet(b);
    b->setChecked(checked);
}

void TFInter::ShowSelected(Radio button)
{
    // Choosing one button switches the others of its panel off; none of them
    // may report it.
    QRadioButton *chosen = Control<QRadioButton>(ControlName(button));
    QList<QRadioButton *> group =
        chosen->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QRadioButton *radio : group)
        quiet.push_back(std::make_unique<QSignalBlocker>(radio));
    chosen->setChecked(true);
}

void TFInter::ShowAxesButton()
{
    ui->S14->show();
}

void TFInter::ShowHelpContext(int context)
{
    helpContext_ = context;
}

void TFInter::ClearMemo()
{
    ui->M2->clear();
}

void TFInter::AppendMemoLine(const std::string &line)
{
    ui->M2->appendPlainText(QString::fromStdString(line));
}

void TFInter::ShowTitle(const std::string &title)
{
    ui->P14->setCaption(QString::fromStdString(title));
}

void TFInter::ShowButtonCaption(const std::string &caption)
{
    ui->D2->setText(QString::fromStdString(caption));
}

void TFInter::SetTimerInterval(int milliseconds)
{
    timer1_->SetInterval(milliseconds);
}

void TFInter::ShowPointer(PointerShape shape)
{
    ui->PaintBox1->setCursor(shape == PointerShape::HandPoint ? Qt::PointingHandCursor
                                                              : Qt::ArrowCursor);
}

void TFInter::ShowViews(const ViewOptions &views)
{
    actions_->ShowViews(views);
}

void TFInter::ReportError(const std::string &message)
{
    // Like the standard error report of a classic desktop program: a message box
    // with the error's text, after which the program goes on. It is opened
    // without a nested event loop, so the handler that failed has ended first.
    lastError_ = QString::fromStdString(message);
    auto *box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                                lastError_, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace zyk
