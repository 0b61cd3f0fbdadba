// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/device_frame.h"

#include "render/painter_canvas.h"

#include <QPainter>

namespace zyk {

void ComposeAtDeviceRatio(QImage &image, QSize logical, qreal ratio, LessonState &state,
                          const FrameSize &size, const SceneSwitches &switches)
{
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (image.size() != device || image.devicePixelRatio() != ratio) {
        image = QImage(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    // A painter on an image with a device pixel ratio is scaled by that ratio.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The frame starts with a white rectangle whose outline lies one pixel
    // beyond every edge. Scaled, the outline's pen straddles that line and its
    // inner half would land on the last device pixels as a dark edge; the clip
    // keeps it out. (A clip also keeps aliased lines on the raster engine's
    // fast path.)
    painter.setClipRect(QRectF(0, 0, logical.width() - 0.5, logical.height() - 0.5));
    PainterCanvas canvas(painter);
    Darstellungx(canvas, state, size, switches);
}

} // namespace zyk
