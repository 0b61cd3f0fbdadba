// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/task_sheet.h"

#include "core/curve_facts.h"
#include "movie/animation_plan.h"
#include "render/frame_file.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace zyk {

namespace {

// Sizes on the page, in millimetres.
constexpr double Margin = 15.0; // of a PDF page
constexpr double CellGap = 6.0; // between cells
constexpr double RuleSpacing = 8.0;
constexpr double TitleGap = 4.0; // below the title line's rule
// The picture's share of a cell's height, at most.
constexpr double PictureShare = 0.5;
// A picture in a cell is this many pixels wide; its height follows the cell.
constexpr int PictureWidth = 600;

QString CurveName(CurveMode mode)
{
    switch (mode) {
    case CurveMode::Hypocycloid:
        return QStringLiteral("Hypozykloide");
    case CurveMode::BothCurves:
        return QStringLiteral("Epi- und Hypozykloide");
    case CurveMode::Epicycloid:
        break;
    }
    // Epicycloid breaks out of the switch to here, so a value outside the enumeration also gets a
    // name instead of running off the end of the function.
    return QStringLiteral("Epizykloide");
}

// Columns and rows of a page with that many cells.
std::pair<int, int> GridOf(int cells)
{
    // The default stands for six cells. A count of 0 does not get here, because PaintTaskSheet
    // returns before asking for the grid.
    switch (cells) {
    case 1:
        return {1, 1};
    case 2:
        return {1, 2};
    case 4:
        return {2, 2};
    default:
        return {2, 3};
    }
}

QFont SheetFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

int TaskSheetCells(int curves)
{
    // The sizes ascend, so the first that holds the curves is the smallest: 3 curves give 4 cells,
    // 5 give 6. With 0 or 7 curves no size matches and the loop falls through to 0.
    for (int cells : {1, 2, 4, 6})
        if (curves >= 1 && curves <= cells)
            return cells;
    return 0;
}

QString DefaultTaskSheetTitle()
{
    return QStringLiteral("Epi- und Hypozykloiden");
}

FrameSettings CellPicture(const FrameSettings &curve, double aspect)
{
    FrameSettings picture = curve;
    picture.Width = PictureWidth;
    // An aspect of 1.5 gives 600 / 1.5 = 400 pixels. The floor of 0.01 rules out a division by
    // zero and limits the height to 60000; the outer floor keeps at least one pixel for a very
    // wide cell.
    picture.Height = std::max(1, int(std::lround(PictureWidth / std::max(aspect, 0.01))));
    picture.Fit = true;
    picture.Facts = false;
    // At angle 0 no curve is drawn yet: a cell shows the whole curve then.
    if (picture.Angle == 0.0)
        picture.Angle = AnimationEndAngle(curve);
    return picture;
}

QString CurveHeading(const FrameSettings &curve)
{
    // Each arg call fills the lowest place marker left, so the order of the calls must follow the
    // numbers. The curve's name can go first because it contains no percent sign.
    return QStringLiteral("%1: R = %2, r = %3, e = %4")
        .arg(CurveName(curve.Curve))
        .arg(curve.Inner)
        .arg(curve.Outer)
        .arg(curve.Offset);
}

std::vector<QString> CellTexts(int number, const FrameSettings &curve)
{
    std::vector<QString> texts;
    texts.push_back(QStringLiteral("%1   %2").arg(number).arg(CurveHeading(curve)));
    for (const std::string &line :
         DescribeCurves(curve.Curve, curve.Inner, curve.Outer, curve.Offset, curve.Turns))
        texts.push_back(QString::fromStdString(line));
    return texts;
}

QString PaintTaskSheet(QPagedPaintDevice &device, const TaskSheet &sheet)
{
    const int count = int(sheet.Curves.size());
    const int cells = TaskSheetCells(count);
    if (cells == 0)
        return QStringLiteral("Ein Arbeitsblatt hat 1 bis %1 Kurven, nicht %2.")
            .arg(TaskSheetCurvesMax)
            .arg(count);
    // Every curve is checked before the painter begins, so a bad one leaves the device untouched.
    // The first error found is the one returned.
    for (const FrameSettings &curve : sheet.Curves)
        if (const std::string error = CheckSettings(curve); !error.empty())
            return QString::fromStdString(error);
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Das Arbeitsblatt konnte nicht beginnen.");

    // Device units per millimetre: at 1200 dots per inch, 1200 / 25.4 is about 47.2. All page
    // measures below, vertical ones too, are multiplied by it.
    const double mm = device.logicalDpiX() / 25.4;
    const double pageWidth = device.width(), pageHeight = device.height();
    const QPen rulePen(QColor(150, 150, 150), 0.2 * mm);
    const QPen framePen(Qt::gray, 0.25 * mm);

    // The title line: the title at the left, room for name and date at the right.
    const QFont titleFont = SheetFont(15, true);
    const QFont nameFont = SheetFont(10);
    // Measured against the device, not the screen, so that widths and heights come out in the same
    // units as the page's.
    const QFontMetricsF titleMetrics(titleFont, &device);
    const double titleBase = titleMetrics.ascent();
    painter.setPen(Qt::black);
    painter.setFont(nameFont);
    const QString nameDate = QStringLiteral("Name: ________________   Datum: __________");
    const double nameWidth = QFontMetricsF(nameFont, &device).horizontalAdvance(nameDate);
    painter.drawText(QPointF(pageWidth - nameWidth, titleBase), nameDate);
    painter.setFont(titleFont);
    const QString title = sheet.Title.trimmed().isEmpty() ? DefaultTaskSheetTitle() : sheet.Title;
    // What the name and date leave of the line, less a gap of 4 mm. On a very narrow page this
    // would be negative, so it stops at 0; a title too long for the room is cut with an ellipsis.
    const QRectF titleRoom(0, 0, std::max(0.0, pageWidth - nameWidth - 4 * mm),
                           titleMetrics.height());
    painter.drawText(QPointF(0, titleBase),
                     titleMetrics.elidedText(title, Qt::ElideRight, titleRoom.width()));
    const double titleRule = titleMetrics.height() + 1.5 * mm;
    painter.setPen(QPen(Qt::black, 0.3 * mm));
    painter.drawLine(QPointF(0, titleRule), QPointF(pageWidth, titleRule));

    // The cells below it.
    const auto [columns, rows] = GridOf(cells);
    const double top = titleRule + TitleGap * mm;
    // Gaps lie only between cells, so there is one fewer than there are columns. On A4 with 15 mm
    // margins the width is 180 mm, and two columns get (180 - 6) / 2 = 87 mm each.
    const double cellWidth = (pageWidth - (columns - 1) * CellGap * mm) / columns;
    const double cellHeight = (pageHeight - top - (rows - 1) * CellGap * mm) / rows;
    const QFont textFont = SheetFont(cells <= 2 ? 10 : 8.5);
    const QFont numberFont = SheetFont(cells <= 2 ? 10 : 8.5, true);
    const QFontMetricsF textMetrics(textFont, &device);
    const double lineHeight = textMetrics.lineSpacing();

    // Runs over the cells, not the curves, filling row by row: with two columns, cell 3 is in
    // column 1 of row 1, counted from 0. Cells from count on have no curve to index.
    for (int cell = 0; cell < cells; ++cell) {
        const double x = (cell % columns) * (cellWidth + CellGap * mm);
        const double y = top + (cell / columns) * (cellHeight + CellGap * mm);
        const bool filled = cell < count;
        const std::vector<QString> texts =
            filled ? CellTexts(cell + 1, sheet.Curves[std::size_t(cell)]) : std::vector<QString>{};
        // The picture takes what the texts and two rules leave, up to half the
        // cell, and never more than its width.
        const double textsHeight = double(std::max<std::size_t>(texts.size(), 1)) * lineHeight;
        // The width limit is 0.8 of the cell's width, 69.6 mm for a cell of 87 mm. The last term
        // can turn negative in a low cell with many texts; the floor of 10 mm in the next
        // statement keeps the height positive, which the aspect and the picture's height depend
        // on.
        const double pictureHeight = std::min({cellHeight * PictureShare, cellWidth * 0.8,
                                               cellHeight - textsHeight - 2.5 * RuleSpacing * mm});
        const QRectF pictureRect(x, y, cellWidth, std::max(pictureHeight, 10 * mm));

        if (filled) {
            // The aspect comes from the final rectangle, after all limits, so the picture scaled
            // by its width also fills the height, up to the rounding to whole pixels.
            const FrameSettings picture = CellPicture(sheet.Curves[std::size_t(cell)],
                                                      pictureRect.width() / pictureRect.height());
            const double scale = pictureRect.width() / picture.Width;
            // Saved and restored around the picture, because the shift, scale and clip must not
            // carry over to the texts, the rules and the next cell, which are placed in page
            // units.
            painter.save();
            painter.translate(pictureRect.topLeft());
            painter.scale(scale, scale);
            // The frame's clear reaches a pixel beyond its edges: keep that off
            // the page.
            painter.setClipRect(QRect(0, 0, picture.Width, picture.Height));
            DrawPicture(painter, picture);
            painter.restore();
        }
        // Drawn after the picture, so the frame's line lies on top of its edge, and after the
        // restore, so the pen's width is in page units and not enlarged by the picture's scale.
        painter.setPen(framePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pictureRect);

        // The top of the next text line. drawText wants the baseline, so the ascent is added at
        // each call, while textY itself moves on by whole lines.
        double textY = pictureRect.bottom() + 1.5 * mm;
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            painter.setFont(i == 0 ? numberFont : textFont);
            painter.drawText(QPointF(x, textY + textMetrics.ascent()),
                             textMetrics.elidedText(texts[i], Qt::ElideRight, cellWidth));
            textY += lineHeight;
        }
        // The loop above drew nothing here, as texts is empty. The number takes the one line that
        // textsHeight counts at least, and the rules start below it as in a filled cell.
        if (!filled) {
            painter.setFont(numberFont);
            painter.drawText(QPointF(x, textY + textMetrics.ascent()), QString::number(cell + 1));
            textY += lineHeight;
        }
        // Ruled lines for the tasks, down to the cell's bottom.
        painter.setPen(rulePen);
        // The first rule lies one spacing below the texts. The small tolerance keeps a rule that
        // falls exactly on the cell's bottom when the repeated additions round slightly past it.
        // If the texts reach too far down, no rule is drawn.
        for (double rule = textY + RuleSpacing * mm; rule <= y + cellHeight + 0.01;
             rule += RuleSpacing * mm)
            painter.drawLine(QPointF(x, rule), QPointF(x + cellWidth, rule));
    }
    // Ended by hand rather than by the destructor, so that a failure can be reported to the
    // caller.
    if (!painter.end())
        return QStringLiteral("Das Arbeitsblatt konnte nicht abgeschlossen werden.");
    return {};
}

QByteArray TaskSheetPdf(const TaskSheet &sheet, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the writer before the buffer is read, so the bytes returned include
        // whatever it writes last.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(Margin, Margin, Margin, Margin),
                                         QPageLayout::Millimeter));
        // Must be set before painting: PaintTaskSheet takes the page's size and its millimetres
        // from the writer's resolution.
        writer.setResolution(1200);
        writer.setTitle(sheet.Title.trimmed().isEmpty() ? DefaultTaskSheetTitle() : sheet.Title);
        writer.setCreator(QStringLiteral("zykloide"));
        // Bytes may already be in the buffer at this point. They are dropped, so the caller gets a
        // complete page or nothing. A null error only loses the message.
        if (const QString problem = PaintTaskSheet(writer, sheet); !problem.isEmpty()) {
            if (error)
                *error = problem;
            return {};
        }
    }
    return buffer.data();
}

QString WriteTaskSheet(const QString &path, const TaskSheet &sheet)
{
    // Asked first, so that no page is painted for a target that cannot be written. Path and reason
    // go into one arg call, which fills both markers at once; a "%2" within the path is then left
    // alone.
    if (const QString reason = FileTargetProblem(path); !reason.isEmpty())
        return QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2")
            .arg(path, reason);
    QString error;
    const QByteArray pdf = TaskSheetPdf(sheet, &error);
    // Empty bytes are the sign of failure; the general wording covers the case that no message
    // came with them.
    if (pdf.isEmpty())
        return QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2")
            .arg(path, error.isEmpty() ? QStringLiteral("das Arbeitsblatt ließ sich nicht erzeugen")
                                       : error);
    return WriteWholeFile(path, pdf);
}

} // namespace zyk
