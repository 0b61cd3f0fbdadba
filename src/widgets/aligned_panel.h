// SPDX-License-Identifier: GPL-3.0-or-later
// AlignedPanel: a plain coloured panel that arranges its aligned children the
// way a classic Windows form does: top ones stacked from the top, bottom ones
// from the bottom, then left and right ones in the height that remains, and a
// client child filling the rest.
//
// Which children take part: every direct child that is an AlignedPanel, by its
// panelAlign property; every other direct child widget by a dynamic property
// "panelAlign" holding an Align value (or its name, "AlignTop" ...), or failing
// that a dynamic property "align" holding "top", "bottom", "left", "right" or
// "client". All other children are AlignNone and keep the geometry they are
// given (anchored left and top).
//
// Order: by the stored place of each child, which is the geometry it was given
// from outside (by the form, or a later move) - never the place the layout
// moved it to. Top children are ordered by stored y, bottom ones by stored
// bottom edge (the lowest goes to the bottom), left ones by stored x, right
// ones by stored right edge; equal places keep the order of the previous
// layout, at first the creation order. A hidden child takes no room and is
// left where it is; shown again, it returns between the same neighbours.
//
// The layout runs at once, never deferred: on a resize of the panel, when an
// aligned child is shown or hidden, resized (SetHeight, SetWidth, or a resize of
// a visible child), moved while visible, or changes its alignment, and on
// Realign().
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zyk {

class AlignedPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Align panelAlign READ PanelAlign WRITE setPanelAlign)
    Q_PROPERTY(QColor panelColor READ PanelColor WRITE setPanelColor)
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)

public:
    enum Align
    {
        AlignNone,
        AlignTop,
        AlignBottom,
        AlignLeft,
        AlignRight,
        AlignClient
    };
    Q_ENUM(Align)

    explicit AlignedPanel(QWidget *parent = nullptr);

    Align PanelAlign() const { return align_; }
    void setPanelAlign(Align align);

    QColor PanelColor() const { return palette().color(QPalette::Window); }
    void setPanelColor(const QColor &color);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Change one side of the size and let the parent panel arrange again.
    void SetHeight(int height);
    void SetWidth(int width);

    // Arrange the aligned children now.
    void Realign();

Q_SIGNALS:
    // The panel's size changed, reported once per new size and after its own
    // children are arranged. A size given by a parent AlignedPanel or by
    // SetHeight/SetWidth is reported at once, also while the panel is hidden;
    // any other resize is reported by the resize event.
    void Resized();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The alignment of a direct child. That of a widget other than a panel
    // is read from its dynamic properties once and kept until one of them
    // changes or the child leaves: the layout runs on every move and resize
    // of a child, and a property read by name is a search by string.
    Align AlignOf(const QWidget *child);
    static Align TaggedAlignOf(const QWidget *child);
    // Whether the child stands exactly where this layout last put it.
    bool IsAsPlaced(const QWidget *child) const;
    void Arrange();
    void RealignParent();
    // Raises Resized (after arranging the children) when the size differs from
    // the one last reported; hidden panels are sized without resize events, so
    // the parent panel and SetHeight/SetWidth call this directly.
    void NoteSize();

    Align align_ = AlignNone;
    QString caption_;
    // Child widgets in the order of the last layout (at first the order in
    // which they were added); ties in position keep this order.
    QList<QPointer<QWidget>> order_;
    // Where each aligned child was last put by someone else, and where this
    // layout last put it.
    struct Placement
    {
        QRect stored;
        QRect assigned;
        bool placed = false;
    };
    QHash<const QObject *, Placement> placements_;
    QHash<const QObject *, Align> taggedAligns_;
    bool aligning_ = false;
    bool realignPending_ = false;
    QSize notifiedSize_;
};

} // namespace zyk
