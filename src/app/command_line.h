// The command line of zykloide: without options it opens the lesson window;
// with --render it composes one frame into a PNG or SVG file, so a teacher can
// put a picture on a worksheet and the scene can be checked without a window.
// Parsing needs no application object.
#pragma once

#include "render/frame_file.h"

#include <QString>
#include <QStringList>

namespace zyk {

struct CommandLine
{
    enum class Mode
    {
        Window,
        Render,
        Help,
        Invalid,
    };
    Mode mode = Mode::Window;
    RenderOptions render;
    QString error; // German, names the option and what it accepts
};

// Parses the arguments (without the program name). Needs no application object.
CommandLine ParseCommandLine(const QStringList &arguments);

QString UsageText();

} // namespace zyk
