// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/output_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zyk {

namespace {

// The folder of the running program's file, links resolved, as the kernel
// names it; the application object asks the same file when there is one.
QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString OutputModulePath(const QString &programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/" ZYK_OUTPUT_MODULE_FROM_PROGRAM
                                                          "/" ZYK_OUTPUT_MODULE_NAME));
}

const OutputModule *LoadOutputModule(QString *problem)
{
    // Loaded once; a module that failed is tried again the next time.
    static const OutputModule *loaded = nullptr;
    if (loaded)
        return loaded;
    const QString path = OutputModulePath(ProgramFolder());
    auto fail = [&](const QString &why) -> const OutputModule * {
        if (problem)
            *problem = QStringLiteral("das Modul für SVG und Drucken \u201E%1\u201C %2")
                           .arg(QDir::toNativeSeparators(path), why);
        return nullptr;
    };
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("fehlt (das Programm ist unvollständig installiert)"));
    // Kept loaded for the life of the process: the module's code is called
    // until the end. The one loader stays reachable from here, so that it is
    // not taken for a leak.
    static QLibrary *const library = new QLibrary;
    library->setFileName(path);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry =
        reinterpret_cast<ZykOutputModuleEntry>(library->resolve(ZYK_OUTPUT_MODULE_ENTRY));
    if (!entry)
        return fail(QStringLiteral("lässt sich nicht laden: %1").arg(library->errorString()));
    loaded = entry();
    return loaded;
}

} // namespace zyk
