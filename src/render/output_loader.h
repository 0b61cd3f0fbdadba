// SPDX-License-Identifier: GPL-3.0-or-later
// Finds and loads the module with Qt's SVG and printing (output/output_module.h)
// the first time it is needed, from the folder that the build and the package
// put it in relative to the program's own file; never from a path named by the
// environment or the current folder.
#pragma once

#include "output/output_module.h"

#include <QString>

namespace zyk {

// The module, loaded on the first call and kept for the rest of the process;
// null when it cannot be loaded, with the reason in German in problem.
const OutputModule *LoadOutputModule(QString *problem = nullptr);

// Where the module is looked for, for a program whose file lies in
// programFolder.
QString OutputModulePath(const QString &programFolder);

} // namespace zyk
