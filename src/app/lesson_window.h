// Starting the lesson window as a program: icon, placement, event loop.
#pragma once

namespace zyk {

// Creates the lesson window, shows it centred and runs the event loop.
int RunLessonWindow();

} // namespace zyk
