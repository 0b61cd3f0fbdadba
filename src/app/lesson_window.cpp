#include "app/display_check.h"
#include "app/render_command.h"

#include <cstdio>

namespace zyk {

// Until the lesson window exists, the program explains how to render a frame.
int RunLessonWindow()
{
    std::fputs(UsageText().toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace zyk
