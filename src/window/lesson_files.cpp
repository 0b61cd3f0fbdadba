// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/lesson_files.h"

#include "render/lesson_file.h"
#include "window/tfinter.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace zyk {

namespace {

// Opens and saves lesson files and keeps the list of recent ones. The list lives in the stored
// settings and is read afresh whenever it is needed; the menu is only a picture of it, so each
// change to the list is followed by ShowRecent. Open and Save return an empty string or a message
// and call Remember on success, while the dialog and menu paths pass failures to Show.
const QString RecentKey = QStringLiteral("lessons/recent");

QSettings Settings()
{
    return QSettings(QStringLiteral("zykloide"), QStringLiteral("zykloide"));
}

QString Quoted(const QString &text)
{
    // German quotation marks: the opening one stands low, the closing one high.
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

QString FileFilter()
{
    return QStringLiteral("Lektion (*.%1)").arg(QLatin1String(LessonFileSuffix));
}

} // namespace

LessonFiles::LessonFiles(TFInter &window, QMenu &recentMenu)
    : QObject(&window), window_(window), recentMenu_(recentMenu)
{
    // Fills the menu with the files remembered from earlier runs.
    ShowRecent();
}

// A path enters the recent list only after the file has been read and the lesson has accepted its
// settings. The message fills both places in one arg call, so a "%2" within the path is not taken
// for a placeholder.
QString LessonFiles::Open(const QString &path)
{
    const LessonFileContents contents = ReadLessonFile(path);
    if (!contents.Error.isEmpty())
        return contents.Error;
    // The drawing area keeps its size; the rest comes from the file.
    if (const std::string error = window_.TheLesson().Apply(contents.Settings); !error.empty())
        return QStringLiteral("Die Lektion %1 kann nicht geöffnet werden: %2")
            .arg(Quoted(path), QString::fromStdString(error));
    Remember(path);
    return {};
}

QString LessonFiles::Save(const QString &path)
{
    const QString error = WriteLessonFile(path, window_.TheLesson().Settings());
    if (error.isEmpty())
        Remember(path);
    return error;
}

// The common end of the open dialog and the recent entries; Open itself shows nothing, so it can
// be called without a message box.
void LessonFiles::OpenAndReport(const QString &path)
{
    if (const QString error = Open(path); !error.isEmpty())
        Show(error, true);
}

void LessonFiles::OpenWithDialog()
{
    // A cancelled dialog gives an empty path, which is no error and is passed over in silence.
    const QString path =
        QFileDialog::getOpenFileName(&window_, QStringLiteral("Lektion öffnen"), Folder(),
                                     FileFilter() + QStringLiteral(";;Alle Dateien (*)"));
    if (!path.isEmpty())
        OpenAndReport(path);
}

void LessonFiles::SaveWithDialog()
{
    QFileDialog dialog(&window_, QStringLiteral("Lektion speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(FileFilter());
    dialog.setDefaultSuffix(QLatin1String(LessonFileSuffix));
    dialog.setDirectory(Folder());
    dialog.selectFile(QStringLiteral("lektion.%1").arg(QLatin1String(LessonFileSuffix)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (const QString error = Save(dialog.selectedFiles().constFirst()); !error.isEmpty())
        Show(error, true);
}

QStringList LessonFiles::Recent() const
{
    return Settings().value(RecentKey).toStringList();
}

void LessonFiles::Remember(const QString &path)
{
    // Absolute paths make one file one entry, however it was named, and keep it valid when the
    // working directory changes.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = Recent();
    // Removing before prepending moves a known file to the front without doubling it: A, B, C
    // becomes C, A, B when C is opened.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    // A loop and not a single step, so a stored list that is longer than the limit is cut down
    // too.
    while (recent.size() > RecentMax)
        recent.removeLast();
    Settings().setValue(RecentKey, recent);
    ShowRecent();
}

void LessonFiles::OpenRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        QStringList recent = Recent();
        recent.removeAll(path);
        Settings().setValue(RecentKey, recent);
        ShowRecent();
        Show(QStringLiteral("Die Lektion %1 gibt es nicht mehr; sie ist aus der Liste der "
                            "zuletzt geöffneten Lektionen genommen.")
                 .arg(Quoted(path)),
             false);
        return;
    }
    OpenAndReport(path);
}

void LessonFiles::ShowRecent()
{
    recentMenu_.clear();
    const QStringList recent = Recent();
    int number = 1;
    for (const QString &path : recent) {
        // "&1 rosette.zykloide": the number is the entry's key in the menu.
        QAction *entry = recentMenu_.addAction(
            QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        entry->setObjectName(QStringLiteral("recent%1").arg(number));
        entry->setToolTip(path);
        entry->setStatusTip(path);
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
        ++number;
    }
    // An empty list greys out the submenu, so it cannot open with nothing in it.
    recentMenu_.setEnabled(!recent.isEmpty());
    // Menus hide tooltips by default; here they tell apart files of the same name in different
    // folders.
    recentMenu_.setToolTipsVisible(true);
}

// The newest entry decides the folder, so opening and saving share it; with no entries it is the
// documents folder.
QString LessonFiles::Folder() const
{
    const QStringList recent = Recent();
    if (!recent.isEmpty())
        return QFileInfo(recent.constFirst()).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void LessonFiles::Show(const QString &message, bool failure)
{
    lastMessage_ = message;
    // open() returns at once, unlike exec(), so the box must outlive this call: it is created on
    // the heap and deletes itself when closed. lastMessage_ keeps the text beyond that.
    auto *box =
        new QMessageBox(failure ? QMessageBox::Critical : QMessageBox::Information,
                        QApplication::applicationDisplayName(), message, QMessageBox::Ok, &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace zyk
