// SPDX-License-Identifier: GPL-3.0-or-later
// Tells before Qt starts whether a window can be shown at all; without a display
// Qt's platform plugin would abort the program with a cryptic message.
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

} // namespace zyk
