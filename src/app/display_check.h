// Tells before Qt starts whether a window can be shown at all; without a display
// Qt's platform plugin would abort the program with a cryptic message.
#pragma once

#include <QString>

namespace zyk {

// Empty when a window can be opened, else a German message saying what to do.
QString MissingDisplayMessage();

// The German message for a display that is named but cannot be reached.
QString UnreachableDisplayMessage();

} // namespace zyk
