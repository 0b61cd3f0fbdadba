// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area's context menu, built here and nowhere else, with keys
// that work wherever the focus is in the window: save, copy and print the
// picture, a worksheet of several curves, the animation as a GIF, lesson
// files and the last ones opened, copy the matching --render command, the
// curve examples, the views (curve facts, projector, "Einpassen"), start and
// stop, full screen and quit. What an entry means for the lesson is decided
// by the lesson; this class holds the dialogs, the clipboard and the printer.
#pragma once

#include "lesson/lesson_front_end.h"
#include "movie/animation_plan.h"
#include "output/output_module.h"
#include "render/animation_file.h"

#include <QObject>
#include <QString>

class QAction;

namespace zyk {

class LessonFiles;
class TFInter;
struct TaskSheet;

class LessonActions : public QObject
{
    Q_OBJECT

public:
    // Adds the actions to menuHost (the paint box), which then shows them as
    // its context menu; startButton gets the tooltip naming the keys.
    LessonActions(TFInter &window, QWidget &menuHost, QWidget *startButton);

    // An action by its object name ("save", "copy", "examples", "fit", ...).
    QAction *Action(const QString &name) const;

    // The command that starts this program, for the copied command: "./run"
    // in a source checkout, "zykloide" when installed ("zykloide" unless set).
    void SetCommandName(const QString &command) { commandName_ = command; }

    // Writes the picture on screen to path (PNG or SVG by its ending) and
    // remembers its folder. Returns an empty string or a German message.
    QString SaveFrame(const QString &path);
    // The --render command that draws the picture on screen into path; empty
    // with a German message in problem when the picture cannot be given so.
    QString RenderCommand(const QString &path, QString *problem = nullptr) const;
    // The picture as an image (PNG) on the clipboard, with SVG beside it.
    void CopyFrame();
    // The worksheet page of the picture on screen, on paper or into the PDF
    // file the print dialog named. Returns an empty string or a German message.
    QString PrintTo(const PrintTarget &target) const;

    // The animation of the picture on screen written to path as a GIF, whole
    // or not at all; the folder and the plan are remembered for the dialog.
    // Returns an empty string or a German message.
    QString SaveAnimation(const QString &path, const AnimationPlan &plan,
                          const AnimationProgress &progress = {});
    // The plan the dialog offers: the last one saved, else the defaults.
    AnimationPlan LastAnimationPlan() const;
    // The worksheet page as a PDF at path, or on the printer (a PDF file it
    // names is written whole or not at all). The same.
    QString SaveWorksheet(const QString &path, const TaskSheet &sheet);
    QString PrintWorksheet(const PrintTarget &target, const TaskSheet &sheet) const;

    // "Lektion öffnen …", "Lektion speichern …" and the recent files.
    LessonFiles &Lessons() { return *lessons_; }

    // The views the lesson shows, as the menu's check marks.
    void ShowViews(const ViewOptions &views);

    // The folder offered by the save dialog: the one saved to last.
    QString LastFolder() const;

protected:
    // Keeps "Vollbild" checked exactly while the window is full screen, also
    // when the window manager changes it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *Add(const QString &name, const QString &text, const QKeySequence &keys);
    QAction *AddView(const QString &name, const QString &text, const QKeySequence &keys,
                     bool ViewOptions::*view);
    void SaveWithDialog();
    void CopyCommand();
    void Copy();
    void PrintWithDialog();
    // The print dialog of the output module, then print with its target; a
    // module that cannot be loaded is reported, the dialog then not shown.
    void PrintThroughModule(const PrintRequest &request,
                            const std::function<QString(const PrintTarget &)> &print);
    // A file to write chosen in the save dialog, from the folder saved to
    // last, with name offered (its ending the default one); empty if none.
    QString AskSavePath(const QString &title, const QString &filter, const QString &name);
    void AnimationWithDialog();
    void WorksheetWithDialog();
    void ToggleFullScreen();
    void Report(const QString &message);

    TFInter &window_;
    QWidget &menuHost_;
    QString commandName_ = QStringLiteral("zykloide");
    QString lastFile_; // of this run, for "Befehl kopieren"
    LessonFiles *lessons_ = nullptr;
};

} // namespace zyk
