// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/lesson_actions.h"

#include "core/curve_facts.h"
#include "render/frame_file.h"
#include "render/worksheet.h"
#include "ui_tfinter.h"
#include "widgets/paint_box.h"
#include "widgets/track_bar.h"
#include "window/tfinter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>

#include <algorithm>

namespace zyk {

namespace {

const QString FolderKey = QStringLiteral("save/folder");

// Settings of their own, apart from any other program's.
QSettings Settings()
{
    return QSettings(QStringLiteral("zykloide"), QStringLiteral("zykloide"));
}

// A word that a POSIX shell reads back unchanged.
QString ShellQuoted(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./,+:@%=-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

LessonActions::LessonActions(TFInter &window) : QObject(&window), window_(window)
{
    Ui::TFInter &ui = window.Controls();
    ui.PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui.D2->setToolTip(QStringLiteral("Simulation starten und anhalten: F5 (Esc hält an)"));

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
    Add(QStringLiteral("separator1"), QString(), {})->setSeparator(true);

    QAction *examples = Add(QStringLiteral("examples"), QStringLiteral("Beispiele"), {});
    auto *menu = new QMenu(&window);
    int number = 1;
    for (const CurveExample &example : CurveExamples()) {
        QAction *action = menu->addAction(QString::fromUtf8(example.Name));
        action->setObjectName(QStringLiteral("example%1").arg(number));
        if (number <= 9)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number)));
        action->setShortcutContext(Qt::WindowShortcut);
        // The window carries the shortcut, so it works while the menu is shut;
        // on the paint box the entry would show in its menu a second time.
        window.addAction(action);
        connect(action, &QAction::triggered, this, [this, example] { ApplyExample(example); });
        ++number;
    }
    examples->setMenu(menu);

    QAction *facts = Add(QStringLiteral("facts"), QStringLiteral("Kurveninfo"),
                         QKeySequence(Qt::CTRL | Qt::Key_I));
    facts->setCheckable(true);
    connect(facts, &QAction::toggled, this, [this](bool on) { window_.SetCurveFactsShown(on); });
    QAction *projector = Add(QStringLiteral("projector"), QStringLiteral("Projektoransicht"),
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    projector->setCheckable(true);
    connect(projector, &QAction::toggled, this, [this](bool on) { window_.SetProjectorView(on); });
    Add(QStringLiteral("separator2"), QString(), {})->setSeparator(true);

    connect(Add(QStringLiteral("simulation"), QStringLiteral("Simulation starten/anhalten"),
                QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, [this] { window_.Controls().D2->click(); });
    connect(Add(QStringLiteral("stop"), QStringLiteral("Simulation anhalten"),
                QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, [this] {
                if (window_.State().Running)
                    window_.Controls().D2->click();
            });
    QAction *fullScreen =
        Add(QStringLiteral("fullscreen"), QStringLiteral("Vollbild"), QKeySequence(Qt::Key_F11));
    fullScreen->setCheckable(true);
    connect(fullScreen, &QAction::triggered, this, &LessonActions::ToggleFullScreen);
    Add(QStringLiteral("separator3"), QString(), {})->setSeparator(true);
    connect(
        Add(QStringLiteral("quit"), QStringLiteral("Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
        &QAction::triggered, &window, &QWidget::close);
    window.installEventFilter(this);
}

bool LessonActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::WindowStateChange)
        Action(QStringLiteral("fullscreen"))->setChecked(window_.isFullScreen());
    return QObject::eventFilter(watched, event);
}

QAction *LessonActions::Add(const QString &name, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // Wherever the focus is in the window, not only on the drawing area.
    action->setShortcutContext(Qt::WindowShortcut);
    window_.Controls().PaintBox1->addAction(action);
    return action;
}

QAction *LessonActions::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QString LessonActions::LastFolder() const
{
    return Settings()
        .value(FolderKey, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .toString();
}

QString LessonActions::SaveFrame(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        return QStringLiteral("Das Bild kann nur als PNG (.png) oder SVG (.svg) gespeichert "
                              "werden, nicht als \u201E%1\u201C.")
            .arg(QFileInfo(path).fileName());
    const QString error = WriteFrameFile(path, window_.State(), window_.CurrentFrameSize(),
                                         window_.CurrentSwitches());
    if (error.isEmpty()) {
        const QFileInfo info(path);
        lastFile_ = info.absoluteFilePath();
        Settings().setValue(FolderKey, info.absolutePath());
    }
    return error;
}

QString LessonActions::RenderCommand(const QString &path) const
{
    const LessonState &s = window_.State();
    const FrameSize size = window_.CurrentFrameSize();
    const SceneSwitches sw = window_.CurrentSwitches();
    QStringList words{QStringLiteral("zykloide"), QStringLiteral("--render"), ShellQuoted(path)};
    words << QStringLiteral("--size")
          << QStringLiteral("%1x%2").arg(size.PanelWidth).arg(size.PanelHeight)
          << QStringLiteral("--inner") << QString::number(s.Pos1) << QStringLiteral("--outer")
          << QString::number(s.Pos2) << QStringLiteral("--offset") << QString::number(s.Pos3)
          << QStringLiteral("--angle") << QString::number(s.RollAngle, 'g', 12);
    if (sw.BothSelected)
        words << QStringLiteral("--curve") << QStringLiteral("both");
    else if (sw.HypoSelected)
        words << QStringLiteral("--curve") << QStringLiteral("hypo");
    if (sw.PureCurve)
        words << QStringLiteral("--pure");
    if (sw.GearForm)
        words << QStringLiteral("--gear");
    if (s.DotGrid)
        words << QStringLiteral("--grid") << QStringLiteral("dots");
    else if (s.PaperGrid)
        words << QStringLiteral("--grid") << QStringLiteral("paper");
    if (sw.Projector)
        words << QStringLiteral("--projector");
    if (sw.CurveFacts)
        words << QStringLiteral("--facts") << QStringLiteral("--turns") << QString::number(s.Pos4);
    return words.join(QLatin1Char(' '));
}

void LessonActions::CopyFrame()
{
    auto *mime = new QMimeData;
    mime->setImageData(window_.Frame());
    const FrameSize size = window_.CurrentFrameSize();
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(size.PanelWidth, size.PanelHeight));
        generator.setViewBox(QRect(0, 0, size.PanelWidth, size.PanelHeight));
        generator.setTitle(QStringLiteral("Epi- und Hypozykloide"));
        QPainter painter(&generator);
        LessonState state = window_.State();
        PaintFrame(painter, state, size, window_.CurrentSwitches());
    }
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
    const QString path = lastFile_.isEmpty() ? QStringLiteral("zykloide.png") : lastFile_;
    QGuiApplication::clipboard()->setText(RenderCommand(path));
}

QString LessonActions::PrintTo(QPagedPaintDevice &device) const
{
    return PaintWorksheet(device, window_.State(), window_.CurrentFrameSize(),
                          window_.CurrentSwitches());
}

void LessonActions::ApplyExample(const CurveExample &example)
{
    Ui::TFInter &ui = window_.Controls();
    if (window_.State().Running)
        ui.D2->click();
    switch (example.Choice) {
    case CurveChoice::Epicycloid:
        ui.r1->setChecked(true);
        break;
    case CurveChoice::Hypocycloid:
        ui.R2->setChecked(true);
        break;
    case CurveChoice::Both:
        ui.R3->setChecked(true);
        break;
    }
    ui.TB1->SetPosition(example.Inner);
    ui.TB2->SetPosition(example.Outer);
    ui.TB3->SetPosition(example.Offset);
    // Enough turns to close the curve, and the whole curve drawn: the rolling
    // circle stands where it started after those turns.
    const CurveFamily family = example.Choice == CurveChoice::Epicycloid ? CurveFamily::Epicycloid
                                                                         : CurveFamily::Hypocycloid;
    const int turns = FactsOf(family, example.Inner, example.Outer, example.Offset, 0).ClosingTurns;
    if (ui.TB4->Position() < turns)
        ui.TB4->SetPosition(turns);
    window_.MutableState().RollAngle = 360.0 * turns;
    window_.Darstellung(this);
}

void LessonActions::SaveWithDialog()
{
    QFileDialog dialog(&window_, QStringLiteral("Bild speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    dialog.setNameFilters({png, svg});
    dialog.setDefaultSuffix(QStringLiteral("png"));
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Epi- und Hypozykloide"));
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString error = PrintTo(printer);
    if (!error.isEmpty())
        Report(error);
}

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
