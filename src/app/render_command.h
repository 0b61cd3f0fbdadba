// The command line of zykloide: without options it opens the lesson window;
// with --render it composes one frame into a PNG or SVG file, so a teacher can
// put a picture on a worksheet and the scene can be checked without a window.
#pragma once

#include "draw/frame_composition.h"

#include <QString>
#include <QStringList>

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
    SceneSwitches Switches;
    GridChoice Grid = GridChoice::None;
};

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

// Composes the frame and writes it atomically: the file appears whole or not at
// all. Needs a QGuiApplication. Returns an empty string or a German message.
QString RenderToFile(const RenderOptions &options);

// The lesson state that a frame of these options is drawn from.
LessonState StateFor(const RenderOptions &options);

} // namespace zyk
