// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/lesson_actions.h"

#include "core/curve_examples.h"
#include "lesson/frame_settings.h"
#include "render/animation_file.h"
#include "render/frame_file.h"
#include "render/output_loader.h"
#include "render/task_sheet.h"
#include "render/worksheet.h"
#include "window/animation_dialog.h"
#include "window/lesson_files.h"
#include "window/tfinter.h"
#include "window/worksheet_dialog.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace zyk {

namespace {

// The folder is shared: pictures, animations and worksheets write it on a successful save, and
// LastFolder offers it to the next save dialog.
const QString FolderKey = QStringLiteral("save/folder");
const QString FramesKey = QStringLiteral("animation/frames");
const QString DelayKey = QStringLiteral("animation/delay");

// Settings of their own, apart from any other program's.
QSettings Settings()
{
    // QSettings cannot be copied; returning the temporary directly builds it in the caller's
    // place. Objects made by separate calls work on the same stored values.
    return QSettings(QStringLiteral("zykloide"), QStringLiteral("zykloide"));
}

} // namespace

// The window is the QObject parent and so deletes this object. The context menu lists the host's
// actions in the order they were added, so the order of the Add calls below is the order of the
// menu.
LessonActions::LessonActions(TFInter &window, QWidget &menuHost, QWidget *startButton)
    : QObject(&window), window_(window), menuHost_(menuHost)
{
    menuHost.setContextMenuPolicy(Qt::ActionsContextMenu);
    if (startButton)
        startButton->setToolTip(
            QStringLiteral("Simulation starten und anhalten: F5 (Esc hält an)"));

    connect(Add(QStringLiteral("save"), QStringLiteral("Bild speichern …"),
                QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &LessonActions::SaveWithDialog);
    connect(Add(QStringLiteral("command"), QStringLiteral("Befehl kopieren"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, &LessonActions::CopyCommand);
    connect(Add(QStringLiteral("copy"), QStringLiteral("Bild kopieren"),
                QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &LessonActions::Copy);
    connect(Add(QStringLiteral("print"), QStringLiteral("Drucken …"),
                QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &LessonActions::PrintWithDialog);
    connect(Add(QStringLiteral("worksheet"), QStringLiteral("Arbeitsblatt …"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
            &QAction::triggered, this, &LessonActions::WorksheetWithDialog);
    connect(Add(QStringLiteral("animation"), QStringLiteral("Animation speichern …"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)),
            &QAction::triggered, this, &LessonActions::AnimationWithDialog);
    Add(QStringLiteral("separator1"), QString(), {})->setSeparator(true);

    auto *recentMenu = new QMenu(&window);
    // LessonFiles receives the submenu here; further down the same menu is hung under the "recent"
    // entry.
    lessons_ = new LessonFiles(window, *recentMenu);
    connect(Add(QStringLiteral("openLesson"), QStringLiteral("Lektion öffnen …"),
                QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, lessons_, &LessonFiles::OpenWithDialog);
    connect(Add(QStringLiteral("saveLesson"), QStringLiteral("Lektion speichern …"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, lessons_, &LessonFiles::SaveWithDialog);
    Add(QStringLiteral("recent"), QStringLiteral("Zuletzt geöffnet"), {})->setMenu(recentMenu);
    Add(QStringLiteral("separatorLessons"), QString(), {})->setSeparator(true);

    QAction *examples = Add(QStringLiteral("examples"), QStringLiteral("Beispiele"), {});
    auto *menu = new QMenu(&window);
    int number = 1;
    for (const CurveExample &example : CurveExamples()) {
        QAction *action = menu->addAction(QString::fromUtf8(example.Name));
        action->setObjectName(QStringLiteral("example%1").arg(number));
        // The first nine examples get Ctrl+1 to Ctrl+9: number 3 gives Key_0 + 3, which is Key_3.
        // A tenth would be reachable by the menu only, and Ctrl+0 is taken by the "fit" entry.
        if (number <= 9)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number)));
        action->setShortcutContext(Qt::WindowShortcut);
        // The window carries the shortcut, so it works while the menu is shut;
        // on the paint box the entry would show in its menu a second time.
        window.addAction(action);
        // The example is captured by value, so the action keeps its own copy and does not depend
        // on the loop's reference.
        connect(action, &QAction::triggered, this,
                [this, example] { window_.TheLesson().ApplyExample(example); });
        ++number;
    }
    examples->setMenu(menu);

    // Each view entry is tied to one switch by a pointer to member, so a further switch needs an
    // AddView call here and a row in ShowViews to keep its check mark in step.
    AddView(QStringLiteral("facts"), QStringLiteral("Kurveninfo"),
            QKeySequence(Qt::CTRL | Qt::Key_I), &ViewOptions::CurveFacts);
    AddView(QStringLiteral("projector"), QStringLiteral("Projektoransicht"),
            QKeySequence(Qt::CTRL | Qt::Key_L), &ViewOptions::Projector);
    AddView(QStringLiteral("fit"), QStringLiteral("Einpassen"), QKeySequence(Qt::CTRL | Qt::Key_0),
            &ViewOptions::FitView)
        ->setToolTip(QStringLiteral("Die ganze Szene in den Zeichenbereich einpassen"));
    Add(QStringLiteral("separator2"), QString(), {})->setSeparator(true);

    connect(Add(QStringLiteral("simulation"), QStringLiteral("Simulation starten/anhalten"),
                QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, [this] { window_.TheLesson().StartStop(); });
    connect(Add(QStringLiteral("stop"), QStringLiteral("Simulation anhalten"),
                QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, [this] { window_.TheLesson().Stop(); });
    QAction *fullScreen =
        Add(QStringLiteral("fullscreen"), QStringLiteral("Vollbild"), QKeySequence(Qt::Key_F11));
    fullScreen->setCheckable(true);
    // Connected to triggered, not toggled: setChecked in eventFilter emits toggled only, so
    // bringing the check mark in line with the window does not switch full screen again.
    connect(fullScreen, &QAction::triggered, this, &LessonActions::ToggleFullScreen);
    Add(QStringLiteral("separator3"), QString(), {})->setSeparator(true);
    connect(
        Add(QStringLiteral("quit"), QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
        &QAction::triggered, &window, &QWidget::close);
    // Installed after the entries exist, because eventFilter looks up the "fullscreen" action and
    // uses it without a null check.
    window.installEventFilter(this);
}

// The window state can also change from outside the menu, for example through the window manager,
// so the check mark follows the state the window reports. The event is passed on, not consumed.
bool LessonActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::WindowStateChange)
        Action(QStringLiteral("fullscreen"))->setChecked(window_.isFullScreen());
    return QObject::eventFilter(watched, event);
}

// Creates an entry as a child of this object, which is what lets Action find it by name later, so
// names must be unique. An empty key sequence leaves the entry without a shortcut, and separators
// are made from entries with empty text.
QAction *LessonActions::Add(const QString &name, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // Wherever the focus is in the window, not only on the drawing area.
    action->setShortcutContext(Qt::WindowShortcut);
    menuHost_.addAction(action);
    return action;
}

QAction *LessonActions::AddView(const QString &name, const QString &text, const QKeySequence &keys,
                                bool ViewOptions::*view)
{
    QAction *action = Add(name, text, keys);
    action->setCheckable(true);
    // Only the chosen switch changes: the current views are read afresh, one member is set and the
    // whole set is handed back. With facts on, checking "projector" therefore leaves facts on.
    connect(action, &QAction::toggled, this, [this, view](bool on) {
        ViewOptions views = window_.TheLesson().Views();
        views.*view = on;
        window_.TheLesson().SetViews(views);
    });
    return action;
}

// The way back from AddView: it sets the check marks from the given views. The names must match
// those used in the constructor, since the action found is used at once.
void LessonActions::ShowViews(const ViewOptions &views)
{
    const std::pair<const char *, bool> checks[] = {
        {"facts", views.CurveFacts}, {"projector", views.Projector}, {"fit", views.FitView}};
    for (const auto &[name, on] : checks) {
        QAction *action = Action(QString::fromLatin1(name));
        // Without the blocker each setChecked that changes a mark would emit toggled and call
        // SetViews from here, while the remaining marks may still show the old state.
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
}

// Searches the children of this object, so it finds the entries made by Add. The example entries
// belong to their menu, which is a child of the window, and are not found here.
QAction *LessonActions::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QString LessonActions::LastFolder() const
{
    // Until something has been saved, the user's pictures folder is the starting point.
    return Settings()
        .value(FolderKey, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .toString();
}

// Returns an empty string on success, else the message to show. Only a successful save changes the
// remembered file and folder; CopyCommand later puts that file's absolute path into the command.
QString LessonActions::SaveFrame(const QString &path)
{
    const QString error = RenderToFile(path, window_.TheLesson().Settings());
    if (error.isEmpty()) {
        const QFileInfo info(path);
        lastFile_ = info.absoluteFilePath();
        Settings().setValue(FolderKey, info.absolutePath());
    }
    return error;
}

// An empty result means the settings were refused by CheckSettings; the reason goes to problem,
// which may be null if the caller does not want it.
QString LessonActions::RenderCommand(const QString &path, QString *problem) const
{
    const FrameSettings settings = window_.TheLesson().Settings();
    if (const std::string error = CheckSettings(settings); !error.empty()) {
        if (problem)
            *problem = QString::fromStdString(error);
        return {};
    }
    // The qualification is needed: inside the class the plain name means this member function,
    // which hides the free one.
    return QString::fromStdString(
        zyk::RenderCommand(commandName_.toStdString(), path.toStdString(), settings));
}

void LessonActions::CopyFrame()
{
    // The same picture as a saved PNG and SVG, from the same routine.
    const FrameSettings settings = window_.TheLesson().Settings();
    const QImage image = PictureImage(settings);
    QByteArray png;
    {
        // The inner block ends the buffer's life before the bytes are used, so nothing still
        // writes to png when it is put on the clipboard.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // The picture is offered both as image data and as ready PNG bytes, so that the receiving
    // program can take the form it understands. The clipboard takes ownership of the object in
    // setMimeData, so it is not deleted here.
    auto *mime = new QMimeData;
    mime->setImageData(image);
    mime->setData(QStringLiteral("image/png"), png);
    // Without the output module only the image is copied; the SVG beside it
    // serves drawing programs and is no reason to refuse the copy.
    if (const QByteArray svg = PictureFile(settings, PictureFormat::Svg); !svg.isEmpty())
        mime->setData(QStringLiteral("image/svg+xml"), svg);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void LessonActions::Copy()
{
    // A selection the learner made keeps Ctrl+C for the text: in a field they
    // can type in, or in the description. A read-only field may have selected
    // its text by itself (a spin field does on every step).
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus);
        edit && !edit->isReadOnly() && edit->hasSelectedText()) {
        edit->copy();
        return;
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(focus);
        text && text->textCursor().hasSelection()) {
        text->copy();
        return;
    }
    CopyFrame();
}

void LessonActions::CopyCommand()
{
    // lastFile_ is set by SaveFrame alone, so a saved animation or worksheet does not change the
    // path in the command. Before the first saved picture a plain file name stands in.
    const QString path = lastFile_.isEmpty() ? QStringLiteral("zykloide.png") : lastFile_;
    QString problem;
    const QString command = RenderCommand(path, &problem);
    if (command.isEmpty()) {
        Report(QStringLiteral("Dieses Bild lässt sich nicht als Befehl angeben: %1").arg(problem));
        return;
    }
    QGuiApplication::clipboard()->setText(command);
}

// Returns an empty string on success. PdfFile decides the way: if it is set, the file is written
// and Device is not touched; if it is empty, Device must be valid because it is dereferenced.
QString LessonActions::PrintTo(const PrintTarget &target) const
{
    const FrameSettings settings = window_.TheLesson().Settings();
    if (!target.PdfFile.isEmpty()) {
        // A PDF file is written whole or not at all, as a saved picture is:
        // composed in memory, then written beside the old file and renamed.
        QString error;
        const QByteArray pdf = WorksheetPdf(settings, target.Layout, target.Resolution, &error);
        // No bytes means failure even when no reason was given. Passing on an empty error would
        // tell the caller that printing had succeeded, so a general message takes its place.
        if (pdf.isEmpty())
            return error.isEmpty() ? QStringLiteral("Das Arbeitsblatt konnte nicht erzeugt werden.")
                                   : error;
        return WriteWholeFile(target.PdfFile, pdf);
    }
    return PaintWorksheet(*target.Device, settings);
}

// Asks for one file of a single kind and returns an empty string if the user cancels.
QString LessonActions::AskSavePath(const QString &title, const QString &filter, const QString &name)
{
    QFileDialog dialog(&window_, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // The suffix comes from the suggested name: with "zykloide.gif" it is "gif", so a typed
    // "rolle" comes back as "rolle.gif".
    dialog.setDefaultSuffix(QFileInfo(name).suffix());
    dialog.setDirectory(LastFolder());
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Frames and delay are stored only after the file was written, so a failed or cancelled run leaves
// the earlier plan as the next suggestion.
QString LessonActions::SaveAnimation(const QString &path, const AnimationPlan &plan,
                                     const AnimationProgress &progress)
{
    const QString error =
        RenderAnimationToFile(path, window_.TheLesson().Settings(), plan, progress);
    if (error.isEmpty()) {
        QSettings settings = Settings();
        settings.setValue(FolderKey, QFileInfo(path).absolutePath());
        settings.setValue(FramesKey, plan.Frames);
        settings.setValue(DelayKey, plan.Delay);
    }
    return error;
}

AnimationPlan LessonActions::LastAnimationPlan() const
{
    const QSettings settings = Settings();
    AnimationPlan plan;
    // The defaults of AnimationPlan serve for values not yet stored. Text that is no number
    // becomes 0 and is then judged by CheckPlan; if the check fails, both values return to their
    // defaults, not just the bad one.
    plan.Frames = settings.value(FramesKey, plan.Frames).toInt();
    plan.Delay = settings.value(DelayKey, plan.Delay).toInt();
    // Settings edited by hand fall back to the defaults.
    return CheckPlan(plan).empty() ? plan : AnimationPlan{};
}

void LessonActions::AnimationWithDialog()
{
    // The animation rolls the circle itself; the one on screen stops first.
    window_.TheLesson().Stop();
    AnimationDialog ask(window_.TheLesson().Settings(), LastAnimationPlan(), &window_);
    if (ask.exec() != QDialog::Accepted)
        return;
    const AnimationPlan plan = ask.Plan();
    // The file is asked for after the plan is accepted; cancelling either dialog ends here with
    // nothing drawn or stored.
    const QString path =
        AskSavePath(QStringLiteral("Animation speichern unter"),
                    QStringLiteral("GIF-Animation (*.gif)"), QStringLiteral("zykloide.gif"));
    if (path.isEmpty())
        return;
    QProgressDialog progress(QStringLiteral("Die Animation wird gezeichnet …"),
                             QStringLiteral("Abbrechen"), 0, plan.Frames, &window_);
    progress.setWindowTitle(QStringLiteral("Animation speichern"));
    // With a window-modal dialog setValue also processes events, which lets a click on the cancel
    // button be noticed while the frames are drawn on this thread.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Called with the number of frames done, which matches the dialog's range from 0 to
    // plan.Frames. Its result tells the renderer whether to go on: false once the user has
    // cancelled.
    const QString error = SaveAnimation(path, plan, [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.reset();
    if (!error.isEmpty() && !progress.wasCanceled())
        Report(error);
}

QString LessonActions::SaveWorksheet(const QString &path, const TaskSheet &sheet)
{
    const QString error = WriteTaskSheet(path, sheet);
    if (error.isEmpty())
        Settings().setValue(FolderKey, QFileInfo(path).absolutePath());
    return error;
}

// Unlike SaveWorksheet this does not remember the folder. As in PrintTo, Device is used only when
// no PDF file is named.
QString LessonActions::PrintWorksheet(const PrintTarget &target, const TaskSheet &sheet) const
{
    // A PDF file is written whole or not at all, as the saved one is.
    if (!target.PdfFile.isEmpty())
        return WriteTaskSheet(target.PdfFile, sheet);
    return PaintTaskSheet(*target.Device, sheet);
}

void LessonActions::WorksheetWithDialog()
{
    WorksheetDialog ask(window_.TheLesson().Settings(), &window_);
    const int choice = ask.exec();
    // The dialog object outlives exec, so its sheet can still be read after it has closed. A
    // choice other than saving or printing falls through both branches and does nothing.
    const TaskSheet sheet = ask.Sheet();
    if (choice == WorksheetDialog::SavePdf) {
        const QString path =
            AskSavePath(QStringLiteral("Arbeitsblatt speichern"),
                        QStringLiteral("PDF-Dokument (*.pdf)"), QStringLiteral("arbeitsblatt.pdf"));
        if (path.isEmpty())
            return;
        if (const QString error = SaveWorksheet(path, sheet); !error.isEmpty())
            Report(error);
    } else if (choice == WorksheetDialog::Print) {
        PrintRequest request;
        request.DocumentName = sheet.Title.isEmpty() ? DefaultTaskSheetTitle() : sheet.Title;
        request.DialogTitle = QStringLiteral("Arbeitsblatt drucken");
        request.A4Portrait = true;
        // The sheet is captured by reference, so the callback may run only while this function is
        // still active. Keeping it for later would need a copy.
        PrintThroughModule(request, [this, &sheet](const PrintTarget &target) {
            return PrintWorksheet(target, sheet);
        });
    }
}

void LessonActions::SaveWithDialog()
{
    QFileDialog dialog(&window_, QStringLiteral("Bild speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    dialog.setNameFilters({png, svg});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Keeps the default suffix in step with the chosen filter: after switching to SVG, a typed
    // "rolle" becomes "rolle.svg". AskSavePath handles one filter only, so this dialog is built
    // separately.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString &f) {
        dialog.setDefaultSuffix(f == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.setDirectory(LastFolder());
    dialog.selectFile(QStringLiteral("zykloide.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString error = SaveFrame(dialog.selectedFiles().constFirst());
    if (!error.isEmpty())
        Report(error);
}

void LessonActions::PrintWithDialog()
{
    PrintRequest request;
    request.DocumentName = QStringLiteral("Epi- und Hypozykloide");
    request.DialogTitle = QStringLiteral("Arbeitsblatt drucken");
    // The callback reads the lesson's settings when it is run, through PrintTo, and not when the
    // request is made.
    PrintThroughModule(request, [this](const PrintTarget &target) { return PrintTo(target); });
}

// Shared by both print commands: the request describes the job, and print does the drawing once
// the module supplies a target. An error text returned by the module's Print is shown to the user.
void LessonActions::PrintThroughModule(const PrintRequest &request,
                                       const std::function<QString(const PrintTarget &)> &print)
{
    QString problem;
    const OutputModule *output = LoadOutputModule(&problem);
    // Printing depends on a module loaded at run time. If it cannot be loaded, the reason is
    // reported and the callback is not run.
    if (!output) {
        Report(QStringLiteral("Drucken ist nicht möglich: %1.").arg(problem));
        return;
    }
    if (const QString error = output->Print(&window_, request, print); !error.isEmpty())
        Report(error);
}

// The exclusive or flips the full-screen bit alone, so a maximized window keeps that state for its
// return. The menu's check mark is then set by eventFilter.
void LessonActions::ToggleFullScreen()
{
    // The drawing panel's resize runs the reset pass, which rescales the scene
    // and keeps the learner's settings.
    window_.setWindowState(window_.windowState() ^ Qt::WindowFullScreen);
}

void LessonActions::Report(const QString &message)
{
    QMessageBox::critical(&window_, QApplication::applicationDisplayName(), message);
}

} // namespace zyk
