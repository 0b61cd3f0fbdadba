// SPDX-License-Identifier: GPL-3.0-or-later
// The module itself: the SVG generator and the printer with its dialog.
#include "output/output_module.h"
#include "output/printer_target.h"

#include <QBuffer>
#include <QPainter>
#include <QPrintDialog>
#include <QSvgGenerator>

namespace zyk {

namespace {

// Lends out a painter on an SVG held in memory and a printer set up by its dialog, and leaves what
// is drawn to the callbacks. It keeps no state between calls, so one constant object, handed out
// by the exported function below, serves every caller.
class QtOutput final : public OutputModule
{
public:
    QByteArray Svg(const SvgDocument &document,
                   const std::function<void(QPainter &)> &draw) const override
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(document.Size);
        generator.setViewBox(document.ViewBox);
        generator.setTitle(document.Title);
        generator.setDescription(document.Description);
        QPainter painter;
        if (!painter.begin(&generator))
            return {};
        draw(painter);
        // The generator writes the document to its device when painting ends, so the buffer is
        // read only after this.
        if (!painter.end())
            return {};
        return buffer.data();
    }

    QString Print(QWidget *parent, const PrintRequest &request,
                  const std::function<QString(const PrintTarget &)> &print) const override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(request.DocumentName);
        // Set before the dialog is made, so that the dialog opens with this page.
        if (request.A4Portrait) {
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(QPageLayout::Portrait);
        }
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(request.DialogTitle);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // The target points at the local printer: print must not keep it.
        return print(PrintTargetOf(printer));
    }
};

} // namespace

} // namespace zyk

extern "C" Q_DECL_EXPORT const zyk::OutputModule *ZYK_OUTPUT_MODULE_ENTRY_FUNCTION()
{
    // Owned by the module; callers must not delete it.
    static const zyk::QtOutput output;
    return &output;
}
