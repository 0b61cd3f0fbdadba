// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed amount of work for a profiler: 40 animation ticks (or, with "full",
// 40 changes of "Verschiebung" 0 <-> 1, with "inner" of "Innenkreis"
// 300 <-> 299, with "drag" of "Innenkreis" as a drag delivers them) of the
// lesson window at the heaviest setting; a second argument sets another count,
// a third the outer radius (50 unless given). No timing of its own. For
// example:
//   valgrind --tool=callgrind --toggle-collect='zyk::TFInter::Timer1Timer*' profile_tick
//   valgrind --tool=callgrind --toggle-collect='zyk::TFInter::TB3C*' profile_tick full
#include "interleaved.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zyk::TFInter window;
    window.show();
    const int outer = argc > 3 ? std::atoi(argv[3]) : 50;
    bench::MakeHeaviest(window, 826, 665, outer);
    zyk::test::Form ui(window);
    const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
    const bool inner = argc > 1 && std::strcmp(argv[1], "inner") == 0;
    const bool drag = argc > 1 && std::strcmp(argv[1], "drag") == 0;
    bench::SetRollAngle(window, full || inner || drag ? 16 * 360 : 15 * 360 + 100);
    const int count = argc > 2 ? std::atoi(argv[2]) : 40;
    const std::vector<int> values = bench::DragValues();
    for (int i = 0; i < count; ++i) {
        if (drag)
            ui.TB1->SetPosition(values[std::size_t(i) % values.size()]);
        else if (full)
            ui.TB3->SetPosition(ui.TB3->Position() == 0 ? 1 : 0);
        else if (inner)
            ui.TB1->SetPosition(ui.TB1->Position() == 300 ? 299 : 300);
        else
            window.Timer1Timer(nullptr);
    }
    return 0;
}
