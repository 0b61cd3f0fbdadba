// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of an animation tick: the areas a run of ticks changes, cleared
// and put on the screen through a paint box, nothing composed. What any way of
// drawing those frames must pay at least.
#pragma once

#include "interleaved.h"
#include "lesson/frame_settings.h"
#include "render/frame_layers.h"
#include "widgets/paint_box.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <vector>

namespace bench {

// The areas that a run of ticks changes, as the window's layered frames report
// them for the same states.
inline std::vector<QRegion> TickAreas(zyk::TFInter &window, int ticks, double startAngle)
{
    bench::SetRollAngle(window, startAngle);
    zyk::LayeredFrame layers;
    QImage frame;
    std::vector<QRegion> areas;
    for (int i = 0; i <= ticks; ++i) {
        zyk::FrameInput input = zyk::FrameInputOf(window.TheLesson().Settings());
        input.State = window.State();
        const QRegion changed = layers.Compose(frame, 1.0, input.State, input.Size, input.Switches);
        if (i > 0) // the first is the whole frame
            areas.push_back(changed);
        if (window.State().RollAngle < startAngle)
            bench::SetRollAngle(window, startAngle);
        window.Timer1Timer(nullptr);
    }
    return areas;
}

// The floor of a tick: its changed rectangles cleared and put on the screen
// through a paint box, nothing composed.
class TickFloor
{
public:
    TickFloor(QSize size, std::vector<QRegion> areas)
        : frame_(size, QImage::Format_RGB32), areas_(std::move(areas))
    {
        frame_.fill(Qt::white);
        box_.resize(size);
        box_.SetFrame(&frame_);
        box_.show();
        QApplication::processEvents();
    }

    // On top of other windows, or off the screen (a window that covers the
    // lesson's would spare the screen its pixels).
    void Show()
    {
        box_.show();
        box_.raise();
        QApplication::processEvents();
    }
    void Hide()
    {
        box_.hide();
        QApplication::processEvents();
    }

    void Next()
    {
        const QRegion &area = areas_[next_++ % areas_.size()];
        for (const QRect &rect : area) {
            const QRect r = rect & frame_.rect();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto *row = reinterpret_cast<quint32 *>(frame_.scanLine(y));
                std::fill(row + r.left(), row + r.right() + 1, 0xFFFFFFFFu);
            }
        }
        box_.ShowFrame(area);
    }

private:
    QImage frame_;
    std::vector<QRegion> areas_;
    std::size_t next_ = 0;
    zyk::PaintBox box_;
};

} // namespace bench
