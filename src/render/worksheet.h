// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet page: the frame scaled to the width of the page and drawn through
// the same canvas as the screen (vector on a PDF, at the printer's resolution on
// paper), the parameters in words beneath it.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace zyk {

// The parameters of the picture in German words: curve, radii, offset, turns,
// angle, the chosen views and the curve facts.
QStringList WorksheetLines(const LessonState &state, const SceneSwitches &switches);

// Paints one page onto the device (a QPrinter or QPdfWriter). Returns an empty
// string or a German message.
QString PaintWorksheet(QPagedPaintDevice &device, const LessonState &state, const FrameSize &size,
                       const SceneSwitches &switches);

} // namespace zyk
