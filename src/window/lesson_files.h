// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files in the window: "Lektion öffnen …" and "Lektion speichern …"
// with their dialogs, a file named on the command line, and the last few
// files in the menu, kept in the program's settings. Opening applies the
// file through the lesson, which refuses bad settings without changing
// anything and stops the animation; a file that cannot be read changes
// nothing either. Messages appear in a box that does not block the window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

namespace zyk {

class TFInter;

class LessonFiles : public QObject
{
    Q_OBJECT

public:
    // How many files the menu offers.
    static constexpr int RecentMax = 5;

    // recentMenu receives one entry per remembered file.
    LessonFiles(TFInter &window, QMenu &recentMenu);

    // Opens the lesson at path. Returns an empty string or a German message
    // (not shown; the dialogs and the menu show theirs).
    QString Open(const QString &path);
    // Saves the picture on screen as a lesson at path; the same.
    QString Save(const QString &path);
    // Open or Save, with the message shown.
    void OpenAndReport(const QString &path);

    void OpenWithDialog();
    void SaveWithDialog();

    // The remembered files, the latest first.
    QStringList Recent() const;

    // The text of the last message shown, for the tests.
    QString LastMessage() const { return lastMessage_; }

private:
    void Remember(const QString &path);
    void OpenRecent(const QString &path);
    void ShowRecent();
    QString Folder() const;
    void Show(const QString &message, bool failure);

    TFInter &window_;
    QMenu &recentMenu_;
    QString lastMessage_;
};

} // namespace zyk
