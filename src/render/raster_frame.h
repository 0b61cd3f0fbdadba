// SPDX-License-Identifier: GPL-3.0-or-later
// Frames drawn by the raster canvas on the pixels of a QImage: the same
// composition as ComposeAtDeviceRatio, the same pixels, with only the text
// drawn by QPainter.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"
#include "raster/pixel_buffer.h"

#include <QImage>
#include <QSize>

namespace zyk {

// The rows of an RGB32 image as a pixel buffer, without copying (the image is
// detached first, so the buffer writes only into this image).
raster::PixelBuffer PixelsOf(QImage &image);

// As ComposeAtDeviceRatio, through the raster canvas (logical is the panel's
// size in size). Returns whether the
// raster canvas drew the whole frame exactly; when not, the image must be
// composed again with ComposeAtDeviceRatio.
bool ComposeRasterAtDeviceRatio(QImage &image, QSize logical, qreal ratio, LessonState &state,
                                const FrameSize &size, const SceneSwitches &switches);

// The whole frame of the window and of a picture file: through the raster
// canvas, and through QPainter (ComposeAtDeviceRatio) where the raster canvas
// cannot draw it exactly. The same pixels either way.
void ComposeWholeFrame(QImage &image, QSize logical, qreal ratio, LessonState &state,
                       const FrameSize &size, const SceneSwitches &switches);

} // namespace zyk
