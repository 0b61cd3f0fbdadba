// SPDX-License-Identifier: GPL-3.0-or-later
// Tells before Qt starts whether a window can be shown at all, and chooses the
// platform for pictures drawn without one; without a display Qt's platform
// plugin would abort the program with a cryptic message.
#pragma once

#include <QString>

namespace zyk {

// The command that starts this program where it was started: ZYK_COMMAND when
// a wrapper such as ./run sets it, the path as typed when the program was
// called by a path, else "zykloide" (found on the PATH).
QString CommandName(const QString &argv0);

// Empty when a window can be opened, else a German message saying what to do;
// the examples use the given command.
QString MissingDisplayMessage(const QString &command = QStringLiteral("zykloide"));

// The German message for a display that is named but cannot be reached.
QString UnreachableDisplayMessage(const QString &command = QStringLiteral("zykloide"));

// A picture needs no display: whatever platform QT_QPA_PLATFORM or a
// "-platform NAME" argument names, --render draws on the offscreen one. A
// named platform that cannot start would abort in QGuiApplication's
// constructor before the program could say a word. Sets QT_QPA_PLATFORM and
// takes "-platform NAME" (or "--platform NAME") out of argv, as Qt takes out
// the arguments it reads; call it before the application object exists.
void UseOffscreenPlatform(int &argc, char **argv);

} // namespace zyk
