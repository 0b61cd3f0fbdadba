// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_window.h"

#include "app/display_check.h"
#include "window/desktop_citizen.h"
#include "window/form_properties.h"
#include "window/lesson_actions.h"
#include "window/lesson_files.h"
#include "window/tfinter.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace zyk {

namespace {

// Before the window manager has framed the window its frame is unknown; this
// allows for a title bar and borders of common desktops.
constexpr QMargins AssumedFrame{8, 32, 8, 8};

QMargins FrameOf(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return frame.isNull() ? AssumedFrame : frame;
}

} // namespace

bool InstallGermanQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void PlaceOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect client = StartClientRect(window.size(), window.minimumSize(),
                                         screen->availableGeometry(), FrameOf(window));
    window.resize(client.size());
    // move() places the frame's top-left corner.
    const QMargins frame = FrameOf(window);
    window.move(client.topLeft() - QPoint(frame.left(), frame.top()));
}

int RunLessonWindow(const QString &lessonFile)
{
    QApplication::setWindowIcon(QIcon(FormPixmap(":/icons/zykloide-64.png")));
    TFInter window;
    // The copied command names the program as the no-display hint does.
    window.Actions().SetCommandName(CommandName(QCoreApplication::arguments().value(0)));
    PlaceOnScreen(window);
    window.show();
    if (!lessonFile.isEmpty())
        window.Actions().Lessons().OpenAndReport(lessonFile);
    // Once the window manager has framed the window, its real frame is known;
    // a frame taller than assumed would push the bottom off a small screen.
    QTimer::singleShot(300, &window, [&window] {
        const QScreen *screen = window.screen();
        if (screen && !window.isMaximized() &&
            !screen->availableGeometry().contains(window.frameGeometry()))
            PlaceOnScreen(window);
    });
    return QApplication::exec();
}

} // namespace zyk
