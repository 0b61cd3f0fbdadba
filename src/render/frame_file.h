// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one frame to a PNG or SVG file. The command line's --render and the
// window's "Bild speichern" use it.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"
#include "lesson/frame_settings.h"

#include <QString>

class QPainter;

namespace zyk {

// Composes the picture of settings and writes it to path atomically: the file
// appears whole or not at all. Needs a QGuiApplication. Returns an empty
// string or a German message.
QString RenderToFile(const QString &path, const FrameSettings &settings);

// Composes one frame with Darstellungx onto the painter's device.
void PaintFrame(QPainter &painter, LessonState &state, const FrameSize &size,
                const SceneSwitches &switches);

// Composes the frame of that state, sizes and switches and writes it to path
// atomically, PNG or SVG by the path's ending. Returns an empty string or a
// German message. The window's "save" and --render both come here.
QString WriteFrameFile(const QString &path, const LessonState &state, const FrameSize &size,
                       const SceneSwitches &switches);

} // namespace zyk
