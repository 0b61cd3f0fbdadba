// SPDX-License-Identifier: GPL-3.0-or-later
// The print target of a QPrinter: for the module, and for tests that print
// into a PDF file without the dialog. Whoever includes this links Qt's
// printing module.
#pragma once

#include "output/output_module.h"

#include <QPrinter>

namespace zyk {

inline PrintTarget PrintTargetOf(QPrinter &printer)
{
    PrintTarget target;
    target.Device = &printer;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        target.PdfFile = printer.outputFileName();
    target.Layout = printer.pageLayout();
    target.Resolution = printer.resolution();
    return target;
}

} // namespace zyk
