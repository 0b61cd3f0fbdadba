// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet page of several curves ("Arbeitsblatt"): a title line with room
// for name and date, then 1, 2, 4 or 6 cells, each with a curve drawn by the
// one drawing routine (vector in a PDF), its radii as plain numbers, its ratio
// and facts, and ruled lines for tasks beneath. A PDF is A4 portrait and
// written whole or not at all.
#pragma once

#include "lesson/frame_settings.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace zyk {

struct TaskSheet
{
    QString Title;                     // the title line; a default when empty
    std::vector<FrameSettings> Curves; // 1 to TaskSheetCurvesMax
};

inline constexpr int TaskSheetCurvesMax = 6;

// The cells of a page for that many curves: 1, 2, 4 or 6 (0 for none or more
// than six); cells beyond the curves stay empty for the pupils' own drawings.
int TaskSheetCells(int curves);

// The title line when none is given.
QString DefaultTaskSheetTitle();

// The curve as a cell shows it: the whole scene fitted into a picture of the
// cell's shape, without the facts drawn into it (they stand beneath); at
// angle 0, where no curve is drawn yet, the whole curve up to where it closes
// (or "Kurvenlänge" turns).
FrameSettings CellPicture(const FrameSettings &curve, double aspect);

// The curve and its radii as plain numbers: "Epizykloide: R = 150, r = 50, e = 0".
QString CurveHeading(const FrameSettings &curve);

// The texts beneath a curve: its number with its heading, then the ratio and
// facts lines.
std::vector<QString> CellTexts(int number, const FrameSettings &curve);

// Paints the page onto the device (a QPrinter or QPdfWriter) within its page
// layout. Returns an empty string or a German message.
QString PaintTaskSheet(QPagedPaintDevice &device, const TaskSheet &sheet);

// The page as the bytes of an A4 portrait PDF; empty and a German message in
// error on failure.
QByteArray TaskSheetPdf(const TaskSheet &sheet, QString *error);

// The PDF written to path whole or not at all. Returns an empty string or a
// German message naming the file.
QString WriteTaskSheet(const QString &path, const TaskSheet &sheet);

} // namespace zyk
