// Handle points of the drawing area: picking, dragging and the hand pointer.
#include "app/tfinter.h"
#include "platform/paint_box.h"
#include "ui_tfinter.h"

#include <cstdlib>

namespace zyk {

bool TFInter::HitsHandle(int index, int X, int Y) const
{
    // A 9 x 9 square: both bounds are strict. Wide arithmetic, since a dragged
    // point may hold any position the pointer reported.
    const HandlePoint &h = state_.Handles[std::size_t(index)];
    return std::llabs(std::int64_t(X) - state_.ShiftX - h.x) < 5 &&
           std::llabs(std::int64_t(Y) - h.y) < 5;
}

void TFInter::PB1MD(QObject *sender, Qt::MouseButton button, int X, int Y)
{
    bool hit = false;
    auto test = [&](int index) {
        if (HitsHandle(index, X, Y)) {
            state_.PickedHandle = index; // the last hit in this order wins
            hit = true;
        }
    };
    for (int i = 0; i <= state_.LastHandle && i < HandleCount; ++i)
        test(i);
    for (int i : {10, 11, 12})
        test(i);

    if (button != Qt::LeftButton)
        return;
    if (hit)
        state_.Dragging = true;
    else
        Darstellung(sender);
}

void TFInter::PB1MM(QObject *sender, int X, int Y)
{
    if (state_.Dragging) {
        state_.Handles[std::size_t(state_.PickedHandle)] = HandlePoint{X - state_.ShiftX, Y};
        Darstellung(sender);
        return;
    }
    bool near = false;
    for (int i = 0; i <= state_.LastHandle && i < HandleCount; ++i)
        near = near || HitsHandle(i, X, Y);
    ui->PaintBox1->setCursor(near ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFInter::PB1MU(QObject *, Qt::MouseButton, int, int)
{
    state_.Dragging = false;
}

} // namespace zyk
