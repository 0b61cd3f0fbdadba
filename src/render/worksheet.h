// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet page: the picture scaled to the width of the page and drawn by
// the one drawing routine (vector in a PDF, at the printer's resolution on
// paper), the picture's description in words beneath it.
#pragma once

#include "lesson/frame_settings.h"

#include <QByteArray>
#include <QString>

class QPageLayout;
class QPagedPaintDevice;

namespace zyk {

// Paints one page onto the device (a QPrinter or QPdfWriter). Returns an empty
// string or a German message.
QString PaintWorksheet(QPagedPaintDevice &device, const FrameSettings &settings);

// The page as the bytes of a PDF file, with that page layout and resolution;
// empty and a German message in error on failure.
QByteArray WorksheetPdf(const FrameSettings &settings, const QPageLayout &layout, int resolution,
                        QString *error);

} // namespace zyk
