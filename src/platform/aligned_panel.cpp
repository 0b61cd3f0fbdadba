// Layout of aligned children, done at once whenever something that affects it
// changes, so that geometries can be read right after the change.
#include "platform/aligned_panel.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QMetaEnum>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace zyk {

namespace {

// Layout passes run again while the panel's own layout triggered a further
// request (a Resized handler of a child, say); the bound only stops handlers
// that keep changing sizes forever.
constexpr int kMaxLayoutPasses = 8;

} // namespace

AlignedPanel::AlignedPanel(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    notifiedSize_ = size();
}

void AlignedPanel::setPanelAlign(Align align)
{
    // A number written through the property system may name no alignment.
    if (align < AlignNone || align > AlignClient)
        align = AlignNone;
    if (align == align_)
        return;
    align_ = align;
    RealignParent();
}

void AlignedPanel::setPanelColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void AlignedPanel::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void AlignedPanel::SetHeight(int height)
{
    resize(width(), height);
    RealignParent();
    NoteSize();
}

void AlignedPanel::SetWidth(int width)
{
    resize(width, height());
    RealignParent();
    NoteSize();
}

void AlignedPanel::RealignParent()
{
    if (auto *parent = qobject_cast<AlignedPanel *>(parentWidget()))
        parent->Realign();
}

AlignedPanel::Align AlignedPanel::AlignOf(const QWidget *child)
{
    if (const auto *panel = qobject_cast<const AlignedPanel *>(child))
        return panel->PanelAlign();

    // Other widgets: the dynamic property "panelAlign", holding an Align value
    // (as a Designer form writes it) or its name ...
    const QVariant value = child->property("panelAlign");
    if (value.isValid()) {
        const QMetaEnum meta = QMetaEnum::fromType<Align>();
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
            bool ok = false;
            const int key = meta.keyToValue(value.toByteArray().constData(), &ok);
            return ok ? Align(key) : AlignNone;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok && meta.valueToKey(number) ? Align(number) : AlignNone;
    }
    // ... or else the dynamic property "align" with a plain word.
    const QString word = child->property("align").toString();
    if (word == QLatin1String("top"))
        return AlignTop;
    if (word == QLatin1String("bottom"))
        return AlignBottom;
    if (word == QLatin1String("left"))
        return AlignLeft;
    if (word == QLatin1String("right"))
        return AlignRight;
    if (word == QLatin1String("client"))
        return AlignClient;
    return AlignNone;
}

void AlignedPanel::Realign()
{
    if (aligning_) {
        realignPending_ = true;
        return;
    }
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        realignPending_ = false;
        aligning_ = true;
        Arrange();
        aligning_ = false;

        // Tell child panels about their new sizes only now, so that their
        // handlers may change the layout again without being lost.
        const QList<QPointer<QWidget>> children = order_;
        for (const QPointer<QWidget> &child : children) {
            if (auto *panel = qobject_cast<AlignedPanel *>(child.data());
                panel && panel->PanelAlign() != AlignNone) {
                panel->NoteSize();
            }
        }
        if (!realignPending_)
            return;
    }
}

void AlignedPanel::Arrange()
{
    order_.removeAll(nullptr);

    QList<QWidget *> groups[AlignClient + 1];
    for (const QPointer<QWidget> &child : std::as_const(order_)) {
        if (child->parentWidget() == this && !child->isWindow())
            groups[AlignOf(child)].append(child);
    }

    // Stable sorts, so that equal places keep the order of the last layout.
    std::stable_sort(groups[AlignTop].begin(), groups[AlignTop].end(),
                     [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    std::stable_sort(groups[AlignBottom].begin(), groups[AlignBottom].end(),
                     [](QWidget *a, QWidget *b) {
                         return a->y() + a->height() > b->y() + b->height();
                     });
    std::stable_sort(groups[AlignLeft].begin(), groups[AlignLeft].end(),
                     [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    std::stable_sort(groups[AlignRight].begin(), groups[AlignRight].end(),
                     [](QWidget *a, QWidget *b) {
                         return a->x() + a->width() > b->x() + b->width();
                     });

    // The free area, right and bottom exclusive. A hidden child is put where it
    // would stand but does not use up any of the area.
    int left = 0;
    int top = 0;
    int right = width();
    int bottom = height();

    for (QWidget *child : std::as_const(groups[AlignTop])) {
        const int h = child->height();
        child->setGeometry(left, top, qMax(0, right - left), h);
        if (!child->isHidden())
            top += h;
    }
    for (QWidget *child : std::as_const(groups[AlignBottom])) {
        const int h = child->height();
        child->setGeometry(left, bottom - h, qMax(0, right - left), h);
        if (!child->isHidden())
            bottom -= h;
    }
    for (QWidget *child : std::as_const(groups[AlignLeft])) {
        const int w = child->width();
        child->setGeometry(left, top, w, qMax(0, bottom - top));
        if (!child->isHidden())
            left += w;
    }
    for (QWidget *child : std::as_const(groups[AlignRight])) {
        const int w = child->width();
        child->setGeometry(right - w, top, w, qMax(0, bottom - top));
        if (!child->isHidden())
            right -= w;
    }
    for (QWidget *child : std::as_const(groups[AlignClient]))
        child->setGeometry(left, top, qMax(0, right - left), qMax(0, bottom - top));

    QList<QPointer<QWidget>> order;
    order.reserve(order_.size());
    for (int align = AlignTop; align <= AlignClient; ++align) {
        for (QWidget *child : std::as_const(groups[align]))
            order.append(child);
    }
    for (const QPointer<QWidget> &child : std::as_const(order_)) {
        if (!order.contains(child))
            order.append(child);
    }
    order_ = order;
}

void AlignedPanel::NoteSize()
{
    if (size() == notifiedSize_)
        return;
    notifiedSize_ = size();
    Realign();
    Q_EMIT Resized();
}

bool AlignedPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // The child may still be under construction here: only note it. Its
        // alignment arrives later through setPanelAlign or the "align" property.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) {
            order_.append(static_cast<QWidget *>(child));
            child->installEventFilter(this);
        }
        break;
    }
    case QEvent::ChildRemoved: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        child->removeEventFilter(this);
        order_.removeAll(nullptr);
        for (qsizetype i = 0; i < order_.size(); ++i) {
            if (order_.at(i).data() == child) {
                order_.removeAt(i);
                break;
            }
        }
        Realign();
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool AlignedPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (!aligning_ && watched->isWidgetType()) {
        auto *child = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::ParentChange:
            if (child->parentWidget() == this)
                Realign();
            break;
        case QEvent::DynamicPropertyChange:
            if (const QByteArray name =
                    static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
                name == "panelAlign" || name == "align") {
                Realign();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AlignedPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first resize event of a panel laid out while hidden may bring a
    // size that was already reported.
    if (size() == notifiedSize_)
        Realign();
    else
        NoteSize();
}

void AlignedPanel::paintEvent(QPaintEvent *)
{
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

} // namespace zyk
