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
    // (A clip also keeps aliased lines on the raster engine's fast path.)
    painter.setClipRect(FrameClip(logical));
    PainterCanvas canvas(painter);
    Darstellungx(canvas, state, size, switches);
}

QRectF FrameClip(QSize logical)
{
    return QRectF(0, 0, logical.width() - 0.5, logical.height() - 0.5);
}

} // namespace zyk
