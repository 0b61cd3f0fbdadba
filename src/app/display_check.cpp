// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <QFileInfo>

#include <cstring>

namespace zyk {

QString CommandName(const QString &argv0)
{
    const QString wrapper = qEnvironmentVariable("ZYK_COMMAND");
    // A ZYK_COMMAND that is set but empty counts as unset, so the examples in the messages never
    // begin with a blank command.
    if (!wrapper.isEmpty())
        return wrapper;
    if (argv0.contains(QLatin1Char('/')))
        return argv0;
    return QStringLiteral("zykloide");
}

QString MissingDisplayMessage(const QString &command)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A platform chosen by the caller (offscreen, vnc, ...) is theirs to answer for.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return {};
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // One named display is enough. Whether it answers is not tried here; UnreachableDisplayMessage
    // words that later failure.
    if (x11 || wayland)
        return {};
    return QStringLiteral(
               "zykloide: Es ist keine grafische Oberfläche erreichbar (weder DISPLAY noch "
               "WAYLAND_DISPLAY ist gesetzt), daher kann das Fenster nicht geöffnet werden.\n"
               "Starten Sie zykloide in einer grafischen Sitzung, oder lassen Sie ein Bild "
               "zeichnen:\n"
               "  %1 --render bild.png   (weitere Optionen: %1 --help)\n")
        .arg(command);
}

QString UnreachableDisplayMessage(const QString &command)
{
    QString where = QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
    if (where.isEmpty())
        where = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    // Both values go into one arg() call, so a "%2" inside the display's name is not taken for a
    // placeholder.
    return QStringLiteral(
               "zykloide: Die grafische Oberfläche \u201E%1\u201C ist nicht erreichbar, daher "
               "kann das Fenster nicht geöffnet werden.\n"
               "Starten Sie zykloide in einer laufenden grafischen Sitzung, oder lassen Sie ein "
               "Bild zeichnen:\n"
               "  %2 --render bild.png   (weitere Optionen: %2 --help)\n")
        .arg(where, command);
}

void UseOffscreenPlatform(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = argc > 0 ? 1 : 0;
    // Compacts argv in place: kept is the next slot to write and never passes i, so no argument is
    // overwritten before it is read. With "zykloide -platform xcb --render a.png", argc falls from
    // 5 to 3.
    for (int i = kept; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            // When "-platform" comes last, this steps past argc and the loop ends.
            ++i; // and the name after it
            continue;
        }
        argv[kept++] = argv[i];
    }
    // Keeps argv null-terminated at its new length; if nothing was taken out, the old terminator
    // still stands.
    if (kept < argc)
        argv[kept] = nullptr;
    argc = kept;
}

} // namespace zyk
