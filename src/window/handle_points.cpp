// SPDX-License-Identifier: GPL-3.0-or-later
// Handle points of the drawing area: picking, dragging and the hand pointer.
#include "window/tfinter.h"

#include "core/handle_points.h"
#include "ui_tfinter.h"
#include "widgets/paint_box.h"

namespace zyk {

// Press, move and release share one drag through state_: a left press on a handle sets Dragging,
// moves then rewrite the picked handle and redraw, and a release ends it.
void TFInter::PB1MD(QObject *sender, Qt::MouseButton button, int X, int Y)
{
    const bool hit = PickHandle(state_, X, Y);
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
        // Handles are stored without the horizontal shift: with ShiftX 30, a pointer at 130 stores
        // 100.
        state_.Handles[std::size_t(state_.PickedHandle)] = HandlePoint{X - state_.ShiftX, Y};
        Darstellung(sender);
        return;
    }
    ui->PaintBox1->setCursor(NearHandle(state_, X, Y) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFInter::PB1MU(QObject *, Qt::MouseButton, int, int)
{
    state_.Dragging = false;
}

} // namespace zyk
