// SPDX-License-Identifier: GPL-3.0-or-later
// What the program needs of Qt's SVG and printing modules, behind one small
// interface. Both are large libraries that no start of the window needs: the
// module that holds this code (zykloide-output.so, installed beside the
// program's other files) is loaded the first time a picture is written as SVG
// or something is printed, by OutputModuleOf in render/output_loader.h. The
// drawing itself stays in the program: the module only lends the SVG
// generator and the printer with its dialog, and calls back.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace zyk {

// The frame of an SVG document: its size, the coordinates it is drawn in, and
// the title and description it carries.
struct SvgDocument
{
    QSize Size;
    QRect ViewBox;
    QString Title;
    QString Description;
};

// Where a print goes, as the print dialog left it: a PDF file that the user
// chose ("in Datei drucken"), written by the program itself whole or not at
// all, or else the printer's pages to paint on.
struct PrintTarget
{
    QPagedPaintDevice *Device = nullptr;
    QString PdfFile;
    QPageLayout Layout;
    int Resolution = 0;
};

// What the print dialog offers: the document's name, the dialog's title and
// whether the page is set to A4 upright first.
struct PrintRequest
{
    QString DocumentName;
    QString DialogTitle;
    bool A4Portrait = false;
};

class OutputModule
{
public:
    // The SVG file of what draw paints; empty when the generator fails.
    virtual QByteArray Svg(const SvgDocument &document,
                           const std::function<void(QPainter &)> &draw) const = 0;

    // Shows the print dialog over parent; when it is accepted, print is
    // called with the chosen target and its message returned. Empty when the
    // dialog was cancelled.
    virtual QString Print(QWidget *parent, const PrintRequest &request,
                          const std::function<QString(const PrintTarget &)> &print) const = 0;

protected:
    ~OutputModule() = default;
};

} // namespace zyk

// The module's one exported function, looked up by this name. The number
// goes up with every change of the interface above, so that a module built
// against another one (a file left from another build) is refused instead
// of being called wrongly.
#define ZYK_OUTPUT_MODULE_ENTRY_FUNCTION zyk_output_module_1
#define ZYK_OUTPUT_MODULE_STRING(name) #name
#define ZYK_OUTPUT_MODULE_NAME_OF(name) ZYK_OUTPUT_MODULE_STRING(name)
#define ZYK_OUTPUT_MODULE_ENTRY ZYK_OUTPUT_MODULE_NAME_OF(ZYK_OUTPUT_MODULE_ENTRY_FUNCTION)
extern "C" {
using ZykOutputModuleEntry = const zyk::OutputModule *(*)();
}
