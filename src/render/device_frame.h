// SPDX-License-Identifier: GPL-3.0-or-later
// A whole frame at a screen's device resolution. On a high-DPI screen the
// frame is composed through the same canvas with the painter scaled by the
// device pixel ratio, so circles and curves are drawn with device pixels
// instead of being doubled from a small bitmap.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <QImage>
#include <QRectF>
#include <QSize>

namespace zyk {

// Sizes image to logical x ratio device pixels (keeping it when it fits),
// marks it with the ratio and composes the frame into it. Lines keep their
// width in logical pixels, so they are ratio device pixels wide: the picture
// has the weight of the design, only finer steps.
void ComposeAtDeviceRatio(QImage &image, QSize logical, qreal ratio, LessonState &state,
                          const FrameSize &size, const SceneSwitches &switches);

// The clip of such a frame, in logical pixels. The frame starts with a white
// rectangle whose outline lies one pixel beyond every edge. Scaled, the
// outline's pen straddles that line and its inner half would land on the last
// device pixels as a dark edge; the clip keeps it out.
QRectF FrameClip(QSize logical);

} // namespace zyk
