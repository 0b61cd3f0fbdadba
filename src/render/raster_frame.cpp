// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/raster_frame.h"

#include "raster/frame_raster.h"
#include "raster/raster_canvas.h"
#include "render/device_frame.h"
#include "render/painter_text.h"

namespace zyk {

raster::PixelBuffer PixelsOf(QImage &image)
{
    // Only four-byte RGB32 pixels can be viewed as they lie in memory. A null image or another
    // format gets an empty buffer.
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return {};
    uchar *bits = image.bits();
    return raster::PixelBuffer::View(reinterpret_cast<raster::Pixel *>(bits), image.width(),
                                     image.height(), image.bytesPerLine() / 4);
}

bool ComposeRasterAtDeviceRatio(QImage &image, QSize logical, qreal ratio, LessonState &state,
                                const FrameSize &size, const SceneSwitches &switches)
{
    // The size is rounded to whole device pixels: a logical width of 333 at ratio 1.5 is 499.5, so
    // 500.
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (image.size() != device || image.devicePixelRatio() != ratio ||
        image.format() != QImage::Format_RGB32) {
        image = QImage(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    // Taken after the image may have been replaced, since the view holds the address of the
    // image's current pixels.
    raster::PixelBuffer pixels = PixelsOf(image);
    // Its painter, if a run opened one, ends when this function returns, which leaves the image
    // free for another painter.
    PainterTextFrontEnd text(image, FrameClip(logical));
    return raster::ComposeFrame(pixels, ratio, state, size, switches, &text);
}

void ComposeWholeFrame(QImage &image, QSize logical, qreal ratio, LessonState &state,
                       const FrameSize &size, const SceneSwitches &switches)
{
    if (!ComposeRasterAtDeviceRatio(image, logical, ratio, state, size, switches))
        ComposeAtDeviceRatio(image, logical, ratio, state, size, switches);
}

} // namespace zyk
