// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the lesson window as a program: Qt's German texts, icon, size and
// place on the screen, event loop.
#pragma once

#include <QString>

class QWidget;

namespace zyk {

// Loads Qt's own German texts (context menus of the fields, standard dialogs
// and buttons) from Qt's translation folder. The program speaks German
// whatever the desktop's language, so they are loaded regardless of the
// locale. Returns false when Debian's translations are not installed.
bool InstallGermanQtTranslations();

// Gives a window not yet shown its start size and place on its screen: the
// designed size where it fits with its frame, else smaller, always with the
// title bar on the screen.
void PlaceOnScreen(QWidget &window);

// Creates the lesson window, shows it, opens the lesson file when one is
// given (a file that cannot be opened is reported and changes nothing) and
// runs the event loop.
int RunLessonWindow(const QString &lessonFile = QString());

} // namespace zyk
