// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/raster_frame.h"

#include "raster/raster_canvas.h"
#include "render/device_frame.h"
#include "render/painter_text.h"

namespace zyk {

raster::PixelBuffer PixelsOf(QImage &image)
{
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return {};
    uchar *bits = image.bits();
    return raster::PixelBuffer::View(reinterpret_cast<raster::Pixel *>(bits), image.width(),
                                     image.height(), image.bytesPerLine() / 4);
}

bool ComposeRasterAtDeviceRatio(QImage &image, QSize logical, qreal ratio, LessonState &state,
                                const FrameSize &size, const SceneSwitches &switches)
{
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (image.size() != device || image.devicePixelRatio() != ratio ||
        image.format() != QImage::Format_RGB32) {
        image = QImage(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    raster::PixelBuffer pixels = PixelsOf(image);
    pixels.Fill(raster::PixelOf(colors::White));
    const QRectF clip = FrameClip(logical);
    PainterTextFrontEnd text(image, clip);
    const double scale = raster::PainterScale(ratio);
    raster::RasterCanvas canvas(
        pixels, scale, raster::DeviceClip(clip.x(), clip.y(), clip.width(), clip.height(), scale),
        &text);
    Darstellungx(canvas, state, size, switches);
    canvas.Flush();
    return canvas.Exact();
}

} // namespace zyk
