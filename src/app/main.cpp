// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the lesson window (with a lesson file, if one is named), or
// a file written without a window: --render and --worksheet.
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/lesson_window.h"
#include "render/frame_file.h"

#include <QApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

// Whether the whole text reached the stream; errno says why not. The text goes
// through fprintf, whose checked variant _FORTIFY_SOURCE puts in its place: by
// that call the package check sees that the program was built with it (the
// rest of the code calls no libc function that the flag rewrites).
bool Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fprintf(stream, "%s", bytes.constData()) == int(bytes.size()) &&
           std::fflush(stream) == 0;
}

// The help and the version go to standard output; a write that fails there (a
// full disk, a closed output) is reported, and the exit status says so.
int PrintOutput(const QString &text, const QString &what)
{
    if (Print(stdout, text))
        return 0;
    const int error = errno;
    Print(stderr, QStringLiteral("zykloide: %1 konnte nicht ausgegeben werden: %2.\n")
                      .arg(what, zyk::ReasonOfWriteError(error)));
    return 1;
}

// Qt turns the arguments into text as UTF-8. Bytes that are no UTF-8 would
// come back changed: a file named by them would be written under another name.
// Returns the first such argument as it reads, or an empty string.
QString UnreadableArgument(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QString::fromLocal8Bit(raw);
        if (text.toLocal8Bit() != raw)
            return text;
    }
    return {};
}

// While the application object connects to the display, Qt's own messages are
// held back: if the display cannot be reached, Qt would end the program with a
// fatal message about platform plugins; we say what happened instead.
QtMessageHandler previousHandler = nullptr;
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldBack;

QString commandName;

void HoldBackWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        Print(stderr, zyk::UnreachableDisplayMessage(commandName));
        std::_Exit(1);
    }
    heldBack.append({type, QByteArray(context.category), text});
}

// A rendered picture needs no runtime folder; Qt's English warning that
// XDG_RUNTIME_DIR is unset or unusable would be the only words on a good run.
void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: ")) &&
        text.contains(QLatin1String("runtime")))
        return;
    previousHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    // The arguments are read before any application object exists, so that a
    // picture can be rendered and a bad option refused without a display.
    if (const QString unreadable = UnreadableArgument(argc, argv); !unreadable.isEmpty()) {
        Print(stderr, QStringLiteral("zykloide: Das Argument \u201E%1\u201C enthält Bytes, die "
                                     "kein gültiges UTF-8 sind; ein Dateiname daraus käme "
                                     "verändert an. Bitte einen Namen aus gültigen Zeichen "
                                     "wählen.\n")
                          .arg(unreadable));
        return 2;
    }
    const zyk::CommandLine command = zyk::ParseCommandLine(ArgumentsOf(argc, argv));
    commandName = zyk::CommandName(QString::fromLocal8Bit(argv[0]));
    switch (command.mode) {
    case zyk::CommandLine::Mode::Help:
        return PrintOutput(zyk::UsageText(), QStringLiteral("Die Hilfe"));
    case zyk::CommandLine::Mode::Version:
        return PrintOutput(zyk::VersionText(), QStringLiteral("Die Versionsnummer"));
    case zyk::CommandLine::Mode::Invalid:
        Print(stderr, QStringLiteral("zykloide: %1\n").arg(command.error));
        return 2;
    case zyk::CommandLine::Mode::Render:
    case zyk::CommandLine::Mode::Worksheet: {
        zyk::UseOffscreenPlatform(argc, argv);
        previousHandler = qInstallMessageHandler(QuietAboutRuntimeFolder);
        QGuiApplication app(argc, argv);
        const QString error = zyk::WriteFileOfCommand(command);
        if (!error.isEmpty()) {
            Print(stderr, QStringLiteral("zykloide: %1\n").arg(error));
            return 1;
        }
        return 0;
    }
    case zyk::CommandLine::Mode::Window:
        break;
    }

    const QString missing = zyk::MissingDisplayMessage(commandName);
    if (!missing.isEmpty()) {
        Print(stderr, missing);
        return 1;
    }
    previousHandler = qInstallMessageHandler(HoldBackWhileConnecting);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &held : std::as_const(heldBack))
        qt_message_output(held.type,
                          QMessageLogContext(nullptr, 0, nullptr, held.category.constData()),
                          held.text);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("zykloide"));
    QApplication::setApplicationDisplayName(QStringLiteral("Epi- und Hypozykloide"));
    QApplication::setApplicationVersion(zyk::VersionText().trimmed().section(u' ', 1));
    // Under Wayland the window finds its desktop file (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZYK_APP_ID));
    zyk::InstallGermanQtTranslations();
    return zyk::RunLessonWindow(command.lessonFiles.value(0));
}
