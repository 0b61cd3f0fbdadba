// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/worksheet_dialog.h"

#include "core/curve_examples.h"
#include "core/curve_facts.h"
#include "render/lesson_file.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zyk {

// Collects the curves for a one-page worksheet and reports which output the user wants. Rows come
// in through AddEntry, from the constructor and from AddLessonFiles, and each row carries an index
// into curves_, which only grows. Sheet reads the checked rows from top to bottom; Summary puts
// their number into German words, and ShowSummary shows that text and switches the two output
// buttons. The dialog ends with SavePdf, Print or a rejection as its result.
WorksheetDialog::WorksheetDialog(const FrameSettings &shown, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Arbeitsblatt"));
    title_ = new QLineEdit(DefaultTaskSheetTitle(), this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setMaxLength(120);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("curves"));
    list_->setAccessibleName(QStringLiteral("Kurven des Arbeitsblatts"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    auto *add = new QPushButton(QStringLiteral("&Lektionen hinzufügen …"), this);
    add->setObjectName(QStringLiteral("addLessons"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);

    AddEntry(QStringLiteral("Gezeigte Kurve \u2013 %1").arg(CurveHeading(shown)), shown, true);
    for (const CurveExample &example : CurveExamples()) {
        FrameSettings curve;
        curve.Curve = example.Curve;
        curve.Inner = example.Inner;
        curve.Outer = example.Outer;
        curve.Offset = example.Offset;
        // A curve that closes only after more turns than limits::TurnsMax gets that maximum
        // instead, so the setting stays within its range.
        curve.Turns =
            std::min(ClosingTurnsOf(example.Curve, example.Inner, example.Outer, example.Offset),
                     limits::TurnsMax);
        AddEntry(QStringLiteral("Beispiel %1 \u2013 %2")
                     .arg(QString::fromUtf8(example.Name), CurveHeading(curve)),
                 curve, false);
    }

    auto *buttons = new QDialogButtonBox(this);
    save_ =
        buttons->addButton(QStringLiteral("Als &PDF speichern …"), QDialogButtonBox::AcceptRole);
    save_->setObjectName(QStringLiteral("savePdf"));
    print_ = buttons->addButton(QStringLiteral("&Drucken …"), QDialogButtonBox::AcceptRole);
    print_->setObjectName(QStringLiteral("print"));
    buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    // Both buttons have the AcceptRole, but the box's accepted signal is left unconnected: done()
    // with a code of its own lets the result tell saving from printing.
    connect(save_, &QPushButton::clicked, this, [this] { done(SavePdf); });
    connect(print_, &QPushButton::clicked, this, [this] { done(Print); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &WorksheetDialog::AddLessonFilesWithDialog);
    // Connected only after the first rows are in. Earlier, each new row would call ShowSummary
    // while save_ and print_ are still null; this is why the constructor calls it once itself at
    // the end.
    connect(list_, &QListWidget::itemChanged, this, &WorksheetDialog::ShowSummary);
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this, &WorksheetDialog::ShowSummary);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ü&berschrift:"), title_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(
        QStringLiteral("Kurven auf der Seite (1, 2, 4 oder 6 Felder; die Reihenfolge lässt sich "
                       "mit der Maus ändern):"),
        this));
    layout->addWidget(list_);
    layout->addWidget(add, 0, Qt::AlignLeft);
    layout->addWidget(summary_);
    layout->addWidget(buttons);
    resize(560, 460);
    // The curves are what is chosen here first; the arrows and the space bar
    // go through the list from the picture on screen.
    list_->setCurrentRow(0);
    list_->setFocus();
    ShowSummary();
}

void WorksheetDialog::AddEntry(const QString &text, const FrameSettings &curve, bool chosen)
{
    // The curve is stored before its row exists: every change to a row
    // announces itself, and the summary then reads the row's curve.
    curves_.push_back(curve);
    // Passing list_ appends the row at the end and gives the list ownership of the item.
    auto *item = new QListWidgetItem(text, list_);
    // A row that accepts no drops makes a dragged row land between two others instead of on top of
    // one and replacing it.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsDropEnabled);
    // The curve travels with its row when the rows are moved.
    item->setData(Qt::UserRole, int(curves_.size() - 1));
    // Set last, after the index: until then the row is unchecked and Sheet passes over it. A
    // checked row without an index would read as 0 and stand for the first curve.
    item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

// The curve is found by the stored index, not by the row number, because dragging reorders the
// rows but not curves_. If the third entry is dragged to the top, curves_[2] becomes the first
// curve of the sheet.
TaskSheet WorksheetDialog::Sheet() const
{
    TaskSheet sheet;
    sheet.Title = title_->text().trimmed();
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem *item = list_->item(row);
        if (item->checkState() == Qt::Checked)
            sheet.Curves.push_back(curves_[std::size_t(item->data(Qt::UserRole).toInt())]);
    }
    return sheet;
}

QString WorksheetDialog::AddLessonFiles(const QStringList &paths)
{
    QStringList problems;
    for (const QString &path : paths) {
        const LessonFileContents lesson = ReadLessonFile(path);
        if (!lesson.Error.isEmpty()) {
            // One unreadable file does not stop the others; its message is kept and the loop goes
            // on.
            problems << lesson.Error;
            continue;
        }
        AddEntry(QStringLiteral("%1 \u2013 %2")
                     .arg(QFileInfo(path).fileName(), CurveHeading(lesson.Settings)),
                 lesson.Settings, true);
    }
    ShowSummary();
    return problems.join(QLatin1Char('\n'));
}

void WorksheetDialog::AddLessonFilesWithDialog()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Lektionen hinzufügen"), QString(),
        QStringLiteral("Lektion (*.%1);;Alle Dateien (*)").arg(QLatin1String(LessonFileSuffix)));
    // A cancelled file dialog gives an empty list, so nothing is added and no warning appears.
    if (const QString problems = AddLessonFiles(paths); !problems.isEmpty())
        QMessageBox::warning(this, windowTitle(), problems);
}

QString WorksheetDialog::Summary() const
{
    const int count = int(Sheet().Curves.size());
    const int cells = TaskSheetCells(count);
    // No curve is asked for first, so that it gets its own text; after that, 0 cells means too
    // many curves for one page.
    if (count == 0)
        return QStringLiteral("Keine Kurve gewählt: bitte mindestens eine ankreuzen.");
    if (cells == 0)
        return QStringLiteral("%1 Kurven gewählt: eine Seite fasst höchstens %2.")
            .arg(count)
            .arg(TaskSheetCurvesMax);
    const QString curves =
        count == 1 ? QStringLiteral("1 Kurve") : QStringLiteral("%1 Kurven").arg(count);
    const QString fields =
        cells == 1 ? QStringLiteral("1 Feld") : QStringLiteral("%1 Feldern").arg(cells);
    // With 3 curves on 4 cells the text reads "3 Kurven: eine Seite A4 mit 4 Feldern, eines bleibt
    // frei."
    QString text = QStringLiteral("%1: eine Seite A4 mit %2").arg(curves, fields);
    if (cells > count)
        text += cells - count == 1 ? QStringLiteral(", eines bleibt frei")
                                   : QStringLiteral(", %1 bleiben frei").arg(cells - count);
    return text + QLatin1Char('.');
}

void WorksheetDialog::ShowSummary()
{
    summary_->setText(Summary());
    // The same cell count that Summary uses decides here, so neither button can end the dialog
    // while TaskSheetCells gives 0 for the checked curves.
    const bool fits = TaskSheetCells(int(Sheet().Curves.size())) != 0;
    save_->setEnabled(fits);
    print_->setEnabled(fits);
}

} // namespace zyk
