// SPDX-License-Identifier: GPL-3.0-or-later
// "Arbeitsblatt …": which curves go on the page (the one shown, the examples,
// lesson files added from the disk), in the list's order, and the title line;
// then the page is saved as a PDF or printed. The dialog only gathers the
// page; the lesson actions write or print it.
#pragma once

#include "lesson/frame_settings.h"
#include "render/task_sheet.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zyk {

class WorksheetDialog : public QDialog
{
    Q_OBJECT

public:
    // What the user chose to do with the page.
    enum Choice
    {
        SavePdf = 2, // beside QDialog's Accepted and Rejected
        Print = 3,
    };

    // shown is the picture on screen, the first entry of the list and chosen.
    explicit WorksheetDialog(const FrameSettings &shown, QWidget *parent = nullptr);

    // The page as chosen: the title and the checked curves in the list's order.
    TaskSheet Sheet() const;

    // Adds the lesson files to the list, chosen; those that cannot be read
    // are left out and the returned German message says why (empty if none).
    QString AddLessonFiles(const QStringList &paths);

    QListWidget &List() const { return *list_; }
    QLineEdit &Title() const { return *title_; }
    // What the dialog says about the page, e.g. "3 Kurven: eine Seite mit 4 Feldern".
    QString Summary() const;

private:
    void AddEntry(const QString &text, const FrameSettings &curve, bool chosen);
    void AddLessonFilesWithDialog();
    void ShowSummary();

    std::vector<FrameSettings> curves_; // by row of the list
    QLineEdit *title_ = nullptr;
    QListWidget *list_ = nullptr;
    QLabel *summary_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *print_ = nullptr;
};

} // namespace zyk
