// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the lesson window, or one rendered frame with --render.
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/lesson_window.h"
#include "render/frame_file.h"

#include <QApplication>
#include <QTextStream>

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

void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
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
    const zyk::CommandLine command = zyk::ParseCommandLine(ArgumentsOf(argc, argv));
    commandName = zyk::CommandName(QString::fromLocal8Bit(argv[0]));
    switch (command.mode) {
    case zyk::CommandLine::Mode::Help:
        Print(stdout, zyk::UsageText());
        return 0;
    case zyk::CommandLine::Mode::Version:
        Print(stdout, zyk::VersionText());
        return 0;
    case zyk::CommandLine::Mode::Invalid:
        Print(stderr, QStringLiteral("zykloide: %1\n").arg(command.error));
        return 2;
    case zyk::CommandLine::Mode::Render: {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(QuietAboutRuntimeFolder);
        QGuiApplication app(argc, argv);
        const QString error = zyk::RenderToFile(command.file, command.settings);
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
    return zyk::RunLessonWindow();
}
