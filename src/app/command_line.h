// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of zykloide: without options it opens the lesson window;
// with --render it composes one frame into a PNG or SVG file, so a teacher can
// put a picture on a worksheet and the scene can be checked without a window.
// Parsing needs no application object.
#pragma once

#include "lesson/frame_settings.h"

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
        Version,
        Invalid,
    };
    Mode mode = Mode::Window;
    QString file;           // of --render
    FrameSettings settings; // the picture's options, read by the one reader
    QString error;          // German, names the option as given and what it accepts
};

// Parses the arguments (without the program name). Needs no application object.
// Options are "--name value", "--name=value" or the same with one dash; the
// picture's options are read by TakeOption. Qt's own arguments (-style,
// -platform, -reverse, ...) are left to Qt and skipped here.
CommandLine ParseCommandLine(const QStringList &arguments);

// The arguments without those that QApplication reads itself, in their order.
QStringList WithoutQtArguments(const QStringList &arguments);

// "zykloide 1.2.3" and a line break.
QString VersionText();

QString UsageText();

} // namespace zyk
