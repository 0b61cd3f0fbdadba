// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of aligned children, done at once whenever something that affects it
// changes, so that geometries can be read right after the change.
#include "widgets/aligned_panel.h"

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

AlignedPanel::AlignedPanel(QWidget *parent) : QWidget(parent)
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
    const auto known = taggedAligns_.constFind(child);
    if (known != taggedAligns_.cend())
        return *known;
    const Align align = TaggedAlignOf(child);
    taggedAligns_.insert(child, align);
    return align;
}

AlignedPanel::Align AlignedPanel::TaggedAlignOf(const QWidget *child)
{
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

    // Each aligned child is sorted by its stored place: the geometry it had when
    // it was last placed from outside (by the form, a move, or at first sight),
    // not the place this layout moved it to. A child that this layout put
    // somewhere and that still stands there keeps its stored place, so panels
    // that moved up past a hidden one do not overtake it.
    struct Entry
    {
        QWidget *child;
        int key;
    };
    QList<Entry> groups[AlignClient + 1];
    for (const QPointer<QWidget> &child : std::as_const(order_)) {
        if (child->parentWidget() != this || child->isWindow())
            continue;
        const Align align = AlignOf(child);
        if (align == AlignNone)
            continue;
        Placement &placement = placements_[child.data()];
        if (!placement.placed || child->pos() != placement.assigned.topLeft())
            placement.stored = child->geometry();
        const QRect &stored = placement.stored;
        int key = 0;
        switch (align) {
        case AlignTop:
            key = stored.y();
            break;
        case AlignBottom:
            key = -(stored.y() + stored.height());
            break;
        case AlignLeft:
            key = stored.x();
            break;
        case AlignRight:
            key = -(stored.x() + stored.width());
            break;
        default:
            break;
        }
        groups[align].append({child.data(), key});
    }
    // Stable, so that equal places keep the order of the last layout.
    for (QList<Entry> &group : groups) {
        std::stable_sort(group.begin(), group.end(),
                         [](const Entry &a, const Entry &b) { return a.key < b.key; });
    }

    // The free area, right and bottom exclusive. Hidden children take no room
    // and are left where they are.
    int left = 0;
    int top = 0;
    int right = width();
    int bottom = height();
    const auto place = [this](QWidget *child, int x, int y, int w, int h) {
        child->setGeometry(x, y, qMax(0, w), qMax(0, h));
        Placement &placement = placements_[child];
        placement.assigned = child->geometry();
        placement.placed = true;
    };

    for (const Entry &e : std::as_const(groups[AlignTop])) {
        if (e.child->isHidden())
            continue;
        const int h = e.child->height();
        place(e.child, left, top, right - left, h);
        top += h;
    }
    for (const Entry &e : std::as_const(groups[AlignBottom])) {
        if (e.child->isHidden())
            continue;
        const int h = e.child->height();
        place(e.child, left, bottom - h, right - left, h);
        bottom -= h;
    }
    for (const Entry &e : std::as_const(groups[AlignLeft])) {
        if (e.child->isHidden())
            continue;
        const int w = e.child->width();
        place(e.child, left, top, w, bottom - top);
        left += w;
    }
    for (const Entry &e : std::as_const(groups[AlignRight])) {
        if (e.child->isHidden())
            continue;
        const int w = e.child->width();
        place(e.child, right - w, top, w, bottom - top);
        right -= w;
    }
    for (const Entry &e : std::as_const(groups[AlignClient])) {
        if (!e.child->isHidden())
            place(e.child, left, top, right - left, bottom - top);
    }

    QList<QPointer<QWidget>> order;
    order.reserve(order_.size());
    for (const QList<Entry> &group : groups) {
        for (const Entry &e : group)
            order.append(e.child);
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
            // A widget may come with its properties already set.
            taggedAligns_.remove(child);
            order_.append(static_cast<QWidget *>(child));
            child->installEventFilter(this);
        }
        break;
    }
    case QEvent::ChildRemoved: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        child->removeEventFilter(this);
        placements_.remove(child);
        taggedAligns_.remove(child);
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

bool AlignedPanel::IsAsPlaced(const QWidget *child) const
{
    const auto placement = placements_.constFind(child);
    return placement != placements_.cend() && placement->placed &&
           child->geometry() == placement->assigned;
}

bool AlignedPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        if (name == "panelAlign" || name == "align")
            taggedAligns_.remove(watched); // read again by the layout
    }
    if (!aligning_ && watched->isWidgetType()) {
        auto *child = static_cast<QWidget *>(watched);
        switch (event->type()) {
        // A child that is not aligned takes no part in the layout, whatever
        // it does (a new one is not aligned yet: its alignment comes later,
        // with a layout of its own).
        case QEvent::Resize:
        case QEvent::Move:
            // A child shown for the first time reports the geometry that this
            // layout gave it while it was hidden: nothing to arrange again.
            if (child->parentWidget() == this && AlignOf(child) != AlignNone && !IsAsPlaced(child))
                Realign();
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
            if (child->parentWidget() == this && AlignOf(child) != AlignNone)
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
