// SPDX-License-Identifier: GPL-3.0-or-later
// Aligned panel: stacking of aligned children, hidden children taking no room,
// the client child filling the rest, and the size notifications, all read
// right after the change that caused them.
#include "test_main.h"
#include "widgets/aligned_panel.h"

#include <QLabel>

using namespace zyk;
using Align = AlignedPanel::Align;

namespace {

// Creates a child the way a Designer form does: geometry first, alignment after.
AlignedPanel *AddPanel(AlignedPanel *parent, Align align, const QRect &geometry)
{
    auto *panel = new AlignedPanel(parent);
    // The panel is arranged from its stored geometry: the position gives its place among its
    // neighbours and the size its thickness. With the alignment set first, it would be placed by
    // default values.
    panel->setGeometry(geometry);
    panel->setPanelAlign(align);
    return panel;
}

// Every layout test runs on a shown panel and on one not yet shown: the window
// arranges its panels before it is first shown.
void ShownRows()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("panel shown") << true;
    QTest::newRow("panel not yet shown") << false;
}

} // namespace

class AlignedPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void stacking_data();
    void stacking();
    void hiddenPanelReturnsBetweenItsNeighbours();
    void allSides();
    void taggedWidgets();
    void taggedAlignmentFollowsItsProperty_data();
    void taggedAlignmentFollowsItsProperty();
    void resizeReachesChildren_data();
    void resizeReachesChildren();
    void deletedChildGivesUpItsRoom();
    void paintsOwnColour();

private:
    void ShowRoot(bool shown);

    AlignedPanel *root_ = nullptr;
};

void AlignedPanelTest::init()
{
    // The root has no parent, so cleanup() has to delete it; the children go with it.
    root_ = new AlignedPanel;
    root_->resize(200, 300);
}

void AlignedPanelTest::cleanup()
{
    delete root_;
    root_ = nullptr;
}

// Does nothing when shown is false, so that both data rows can run through the same test body.
void AlignedPanelTest::ShowRoot(bool shown)
{
    if (!shown)
        return;
    root_->show();
    // Showing a window completes only through platform events, so the test waits for the exposure
    // before it goes on.
    QVERIFY(QTest::qWaitForWindowExposed(root_));
}

void AlignedPanelTest::stacking_data()
{
    ShownRows();
}

void AlignedPanelTest::stacking()
{
    QFETCH(bool, shown);
    ShowRoot(shown);

    // Created out of order; the stored y decides.
    AlignedPanel *a = AddPanel(root_, AlignedPanel::AlignTop, {0, 50, 80, 10});
    AlignedPanel *b = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 80, 20});
    AlignedPanel *c = AddPanel(root_, AlignedPanel::AlignTop, {0, 20, 80, 30});
    AlignedPanel *rest = AddPanel(root_, AlignedPanel::AlignClient, {0, 0, 10, 10});
    // Qt keeps children added to a visible parent hidden until they are shown themselves. In the
    // other row the panels take up room without any call to show().
    if (shown) {
        for (QWidget *w : {a, b, c, rest})
            w->show();
    }
    // Ordered by stored y (0, 20, 50) the stack is b, c, a with heights 20, 30 and 10. The client
    // begins at 60 and gets 300 - 60 = 240. Stored widths give way to the root's 200.
    QCOMPARE(b->geometry(), QRect(0, 0, 200, 20));
    QCOMPARE(c->geometry(), QRect(0, 20, 200, 30));
    QCOMPARE(a->geometry(), QRect(0, 50, 200, 10));
    QCOMPARE(rest->geometry(), QRect(0, 60, 200, 240));

    // Without c's 30 rows a moves up from 50 to 20, and the client grows by the same 30.
    c->hide();
    QCOMPARE(a->geometry(), QRect(0, 20, 200, 10));
    QCOMPARE(rest->geometry(), QRect(0, 30, 200, 270));

    c->show();
    QCOMPARE(c->geometry(), QRect(0, 20, 200, 30));
    QCOMPARE(a->geometry(), QRect(0, 50, 200, 10));

    // b shrinks by 15, so everything below moves up by 15 and the client gains 15.
    b->SetHeight(5);
    QCOMPARE(b->geometry(), QRect(0, 0, 200, 5));
    QCOMPARE(c->geometry(), QRect(0, 5, 200, 30));
    QCOMPARE(a->geometry(), QRect(0, 35, 200, 10));
    QCOMPARE(rest->geometry(), QRect(0, 45, 200, 255));
}

// A panel hidden while the ones below it move up comes back between the same
// neighbours when it is shown again.
void AlignedPanelTest::hiddenPanelReturnsBetweenItsNeighbours()
{
    AlignedPanel *a = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 200, 10});
    AlignedPanel *b = AddPanel(root_, AlignedPanel::AlignTop, {0, 10, 200, 20});
    AlignedPanel *c = AddPanel(root_, AlignedPanel::AlignTop, {0, 30, 200, 30});
    // After both calls c stands at y 0, level with a's old position and above b's 10. Sorting by
    // the current y alone could no longer restore the order a, b, c.
    b->hide();
    a->hide();
    QCOMPARE(c->y(), 0);

    // b comes back first: it takes 0 to 19 and c follows at 20. Showing a then pushes both down by
    // its 10.
    b->show();
    QCOMPARE(b->y(), 0);
    QCOMPARE(c->y(), 20);
    a->show();
    QCOMPARE(a->y(), 0);
    QCOMPARE(b->y(), 10);
    QCOMPARE(c->y(), 30);
}

void AlignedPanelTest::allSides()
{
    ShowRoot(true);
    // The children are created in mixed order on purpose: top and bottom panels take their room
    // first, left and right share the height between them, and the client gets what is left.
    AlignedPanel *right = AddPanel(root_, AlignedPanel::AlignRight, {150, 0, 35, 10});
    AlignedPanel *client = AddPanel(root_, AlignedPanel::AlignClient, {0, 0, 10, 10});
    AlignedPanel *top = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 10, 30});
    // Among bottom panels the larger y lies nearer the edge: the one stored at 280 ends at 300 -
    // 15 = 285, and this one above it at 285 - 40 = 245.
    AlignedPanel *bottomHigh = AddPanel(root_, AlignedPanel::AlignBottom, {0, 200, 10, 40});
    AlignedPanel *bottomLow = AddPanel(root_, AlignedPanel::AlignBottom, {0, 280, 10, 15});
    AlignedPanel *left = AddPanel(root_, AlignedPanel::AlignLeft, {0, 0, 25, 10});
    AlignedPanel *free = AddPanel(root_, AlignedPanel::AlignNone, {7, 8, 9, 10});
    for (QWidget *w : root_->findChildren<QWidget *>())
        w->show();

    QCOMPARE(top->geometry(), QRect(0, 0, 200, 30));
    QCOMPARE(bottomLow->geometry(), QRect(0, 285, 200, 15));
    QCOMPARE(bottomHigh->geometry(), QRect(0, 245, 200, 40));
    // The height between top and bottom is 245 - 30 = 215; the client's width is 200 - 25 - 35 =
    // 140.
    QCOMPARE(left->geometry(), QRect(0, 30, 25, 215));
    QCOMPARE(right->geometry(), QRect(165, 30, 35, 215));
    QCOMPARE(client->geometry(), QRect(25, 30, 140, 215));
    QCOMPARE(free->geometry(), QRect(7, 8, 9, 10));

    // Edge panels keep their thickness and the client takes the gain: 400 - 30 - 40 - 15 = 315
    // high, 300 - 25 - 35 = 240 wide. The unaligned panel stays as it was.
    root_->resize(300, 400);
    QCOMPARE(bottomLow->geometry(), QRect(0, 385, 300, 15));
    QCOMPARE(right->geometry(), QRect(265, 30, 35, 315));
    QCOMPARE(client->geometry(), QRect(25, 30, 240, 315));
    QCOMPARE(free->geometry(), QRect(7, 8, 9, 10));

    left->hide();
    QCOMPARE(client->geometry(), QRect(0, 30, 265, 315));
}

// Widgets other than panels take part through a dynamic property: panelAlign
// holding an Align value (as a Designer form writes it) or align with a word.
void AlignedPanelTest::taggedWidgets()
{
    auto *area = new QWidget(root_);
    // Setting the property is enough; no call tells the root to arrange its children again.
    area->setProperty("panelAlign", QVariant::fromValue(AlignedPanel::AlignClient));
    auto *label = new QLabel(root_);
    label->setGeometry(0, 0, 50, 20);
    label->setProperty("align", QStringLiteral("top"));
    auto *loose = new QWidget(root_);
    loose->setGeometry(3, 4, 5, 6);
    // A word that names no alignment leaves the widget where it was put.
    loose->setProperty("align", QStringLiteral("middle"));

    QCOMPARE(label->geometry(), QRect(0, 0, 200, 20));
    QCOMPARE(area->geometry(), QRect(0, 20, 200, 280));
    QCOMPARE(loose->geometry(), QRect(3, 4, 5, 6));

    label->hide();
    QCOMPARE(area->geometry(), QRect(0, 0, 200, 300));
}

void AlignedPanelTest::taggedAlignmentFollowsItsProperty_data()
{
    ShownRows();
}

// The panel keeps what a tagged widget's property says; a widget that joins
// with its property set, a changed property and a removed one are each obeyed
// at once.
void AlignedPanelTest::taggedAlignmentFollowsItsProperty()
{
    QFETCH(bool, shown);
    ShowRoot(shown);
    auto *area = new QWidget(root_);
    area->setProperty("panelAlign", QVariant::fromValue(AlignedPanel::AlignClient));
    area->show();
    auto *bar = new QWidget;
    bar->setGeometry(0, 0, 50, 20);
    bar->setProperty("align", QStringLiteral("top"));
    bar->setParent(root_);
    bar->show();
    QCOMPARE(bar->geometry(), QRect(0, 0, 200, 20));
    QCOMPARE(area->geometry(), QRect(0, 20, 200, 280));

    bar->setProperty("align", QStringLiteral("bottom"));
    QCOMPARE(bar->geometry(), QRect(0, 280, 200, 20));
    QCOMPARE(area->geometry(), QRect(0, 0, 200, 280));

    bar->setProperty("panelAlign", QStringLiteral("AlignLeft"));
    QCOMPARE(bar->geometry(), QRect(0, 0, 200, 300));
    QCOMPARE(area->geometry(), QRect(200, 0, 0, 300));

    // Without its tags it keeps the place it has and leaves the room free.
    bar->setProperty("align", QVariant());
    QCOMPARE(area->geometry(), QRect(200, 0, 0, 300));
    bar->setProperty("panelAlign", QVariant());
    QCOMPARE(bar->geometry(), QRect(0, 0, 200, 300));
    QCOMPARE(area->geometry(), QRect(0, 0, 200, 300));
}

void AlignedPanelTest::resizeReachesChildren_data()
{
    ShownRows();
}

// A panel sized by its parent hears of it at once, shown or not, and exactly
// once per real change.
void AlignedPanelTest::resizeReachesChildren()
{
    QFETCH(bool, shown);
    ShowRoot(shown);
    AlignedPanel *top = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 200, 20});
    AlignedPanel *area = AddPanel(root_, AlignedPanel::AlignClient, {0, 0, 10, 10});
    if (shown) {
        top->show();
        area->show();
    }
    // The spies start after the setup, so the resizes caused by adding the panels are not counted.
    QSignalSpy rootResized(root_, &AlignedPanel::Resized);
    QSignalSpy areaResized(area, &AlignedPanel::Resized);

    root_->SetHeight(400);
    QCOMPARE(area->geometry(), QRect(0, 20, 200, 380));
    QCOMPARE(rootResized.count(), 1);
    QCOMPARE(areaResized.count(), 1);

    // Setting a height that is already in force must notify nobody.
    root_->SetHeight(400);
    top->SetHeight(20);
    QCOMPARE(rootResized.count(), 1);
    QCOMPARE(areaResized.count(), 1);

    // Only the area changes, from 380 to 350 rows; the root keeps its size.
    top->SetHeight(50);
    QCOMPARE(area->geometry(), QRect(0, 50, 200, 350));
    QCOMPARE(areaResized.count(), 2);

    if (shown) {
        // The event loop runs for a while so that a resize event arriving late would show up as a
        // second notification for the same change.
        QTest::qWait(50);
        QCOMPARE(rootResized.count(), 1);
        QCOMPARE(areaResized.count(), 2);
    }
}

void AlignedPanelTest::deletedChildGivesUpItsRoom()
{
    AlignedPanel *top = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 200, 20});
    AlignedPanel *area = AddPanel(root_, AlignedPanel::AlignClient, {0, 0, 10, 10});
    // The panel is deleted while still taking up room, without being hidden first; the area has to
    // grow to the full 300 at once.
    delete top;
    QCOMPARE(area->geometry(), QRect(0, 0, 200, 300));
}

void AlignedPanelTest::paintsOwnColour()
{
    root_->setPanelColor(QColor(240, 240, 240));
    AlignedPanel *inner = AddPanel(root_, AlignedPanel::AlignTop, {0, 0, 200, 20});
    inner->setPanelColor(Qt::white);
    // An empty caption means no text can cover the root's sample point, which is the panel's
    // centre.
    QCOMPARE(root_->Caption(), QString());
    // grab() renders the panel and its children without a window being shown. Row 10 lies in the
    // inner panel, 20 high, and row 150 on the root alone.
    const QImage image = root_->grab().toImage();
    QCOMPARE(image.pixelColor(100, 10), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 150), QColor(240, 240, 240));
}

// Widgets need a QApplication, which this macro creates before the test object.
ZYK_WIDGET_TEST_MAIN(AlignedPanelTest)
#include "test_aligned_panel.moc"
