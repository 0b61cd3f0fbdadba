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
    QPainter painter(&image);
    // Without a clip the raster engine sends aliased lines through its slow
    // generic path.
    painter.setClipRect(QRect(QPoint(0, 0), logical));
    PainterCanvas canvas(painter);
    Darstellungx(canvas, state, size, switches);
}

} // namespace zyk
