// SPDX-License-Identifier: GPL-3.0-or-later
// The functions around the lesson for class and worksheet, all in the drawing
// area's context menu and on keys that work wherever the focus is in the
// window: save, copy and print the picture, copy the matching --render command,
// the curve examples, the curve facts and the projector view, start and stop,
// full screen and quit.
#pragma once

#include "core/curve_examples.h"

#include <QObject>
#include <QString>

class QAction;
class QPagedPaintDevice;

namespace zyk {

class TFInter;

class LessonActions : public QObject
{
    Q_OBJECT

public:
    // Adds the actions to the window's paint box, which then shows them as its
    // context menu.
    explicit LessonActions(TFInter &window);

    // An action by its object name ("save", "copy", "examples", ...).
    QAction *Action(const QString &name) const;

    // Writes the picture on screen to path (PNG or SVG by its ending) and
    // remembers its folder. Returns an empty string or a German message.
    QString SaveFrame(const QString &path);
    // The --render command that draws the picture on screen into path.
    QString RenderCommand(const QString &path) const;
    // The picture as an image on the clipboard, with SVG beside it.
    void CopyFrame();
    // The worksheet page of the picture on screen.
    QString PrintTo(QPagedPaintDevice &device) const;
    // Sets the controls as the learner would and shows the whole curve.
    void ApplyExample(const CurveExample &example);

    // The folder offered by the save dialog: the one saved to last.
    QString LastFolder() const;

protected:
    // Keeps "Vollbild" checked exactly while the window is full screen, also
    // when the window manager changes it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *Add(const QString &name, const QString &text, const QKeySequence &keys);
    void SaveWithDialog();
    void CopyCommand();
    void Copy();
    void PrintWithDialog();
    void ToggleFullScreen();
    void Report(const QString &message);

    TFInter &window_;
    QString lastFile_; // of this run, for "Befehl kopieren"
};

} // namespace zyk
