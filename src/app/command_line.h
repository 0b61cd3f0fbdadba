// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of zykloide: without options it opens the lesson window,
// with a lesson file (".zykloide") it opens that lesson in it; --render
// composes one frame into a PNG or SVG file or the animation into a GIF, so
// a teacher can put a picture on a worksheet or a slide and the scene can be
// checked without a window; --worksheet writes a page of curves as a PDF.
// Parsing needs no application object and reads no file.
#pragma once

#include "lesson/frame_settings.h"
#include "movie/animation_plan.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zyk {

// One curve of a --worksheet command: a lesson file, or --curve-of's settings.
struct WorksheetSource
{
    QString LessonFile;     // empty for --curve-of
    FrameSettings Settings; // of --curve-of
};

struct CommandLine
{
    enum class Mode
    {
        Window,
        Render,
        Worksheet,
        Help,
        Version,
        Invalid,
    };
    Mode mode = Mode::Window;
    QString file;           // of --render or --worksheet
    FrameSettings settings; // the picture's options over the defaults
    // The picture's options as given, to be read again over the settings of
    // a lesson file.
    std::vector<SettingOption> pictureOptions;
    QStringList lessonFiles; // the ".zykloide" files named, in order
    AnimationPlan plan;      // of --frames and --delay, for a .gif
    // The curves of --worksheet: --curve-of and lesson files in their order.
    std::vector<WorksheetSource> curves;
    QString title; // of --heading
    QString error; // German, names the option as given and what it accepts
};

// The most curves a worksheet page holds.
inline constexpr int WorksheetCurvesMax = 6;

// Parses the arguments (without the program name). Needs no application object.
// Options are "--name value", "--name=value" or the same with one dash; the
// picture's options are read by TakeOption. Qt's own arguments (-style,
// -platform, -reverse, ...) are left to Qt and skipped here. A word that is
// no option is a lesson file when it ends in ".zykloide", as is every word
// after "--".
CommandLine ParseCommandLine(const QStringList &arguments);

// The picture of a --render command: the lesson file's settings when one is
// named (else the defaults) with the options of the command line over them.
// Reads the file. Returns an empty string or a German message.
QString PictureOfCommand(const CommandLine &command, FrameSettings &settings);

// The curves of a --worksheet command in their order, lesson files read;
// the default picture when none is named. The same.
QString CurvesOfCommand(const CommandLine &command, std::vector<FrameSettings> &curves);

// The arguments without those that QApplication reads itself, in their order.
QStringList WithoutQtArguments(const QStringList &arguments);

// Writes the file of a --render or --worksheet command: a picture, an
// animation or a worksheet page, whole or not at all. Needs a
// QGuiApplication. Returns an empty string or a German message.
QString WriteFileOfCommand(const CommandLine &command);

// "zykloide 1.2.3" and a line break.
QString VersionText();

QString UsageText();

} // namespace zyk
