// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one frame to a PNG or SVG file, and the lesson state that a picture of
// given values is drawn from. The command line's --render uses it.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <QString>

class QPainter;

namespace zyk {

enum class GridChoice
{
    None,
    Dots,
    Paper,
};

struct RenderOptions
{
    QString File;
    int Width = 826; // the drawing area at the designed window size
    int Height = 665;
    int Inner = 150;
    int Outer = 50;
    int Offset = 0;
    double Angle = 0.0;
    int Turns = 4; // "Kurvenlänge": read by the curve facts only
    SceneSwitches Switches;
    GridChoice Grid = GridChoice::None;
};

// Composes the frame and writes it atomically: the file appears whole or not at
// all. Needs a QGuiApplication. Returns an empty string or a German message.
QString RenderToFile(const RenderOptions &options);

// Composes one frame with Darstellungx onto the painter's device.
void PaintFrame(QPainter &painter, LessonState &state, const FrameSize &size,
                const SceneSwitches &switches);

// Composes the frame of that state, sizes and switches and writes it to path
// atomically, PNG or SVG by the path's ending. Returns an empty string or a
// German message. The window's "save" and --render both come here.
QString WriteFrameFile(const QString &path, const LessonState &state, const FrameSize &size,
                       const SceneSwitches &switches);

// Why no picture can be written to path, found before anything is composed:
// empty if nothing speaks against it, else the reason in German. A link is
// judged by what it leads to. Every writer of picture files asks this first.
QString FileTargetProblem(const QString &path);

// The cause of a failed write with the system's error number, in German.
QString ReasonOfWriteError(int error);

// The lesson state that a frame of these options is drawn from.
LessonState StateFor(const RenderOptions &options);

} // namespace zyk
