// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring a subject against a baseline in the same run: the two alternate for
// several rounds, so a machine that is busier in one moment slows both alike.
// Each round gives one value of each and their ratio; the report gives the
// medians and the range of the ratios.
#pragma once

#include "form_controls.h"
#include "widgets/track_bar.h"
#include "window/tfinter.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Comparison
{
    std::vector<double> baseline;
    std::vector<double> subject;
    std::vector<double> ratios;
};

// The drawing areas the frame benchmarks measure: the designed one and a large
// one.
struct FrameArea
{
    int width, height;
};
inline constexpr FrameArea FrameAreas[] = {{826, 665}, {1920, 1053}};

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline Comparison Interleave(int rounds, const std::function<double()> &baseline,
                             const std::function<double()> &subject)
{
    Comparison c;
    for (int r = 0; r < rounds; ++r) {
        c.baseline.push_back(baseline());
        c.subject.push_back(subject());
        c.ratios.push_back(c.baseline.back() > 0.0 ? c.subject.back() / c.baseline.back() : 0.0);
    }
    return c;
}

// One line: what was measured, both medians with their unit, and the ratio's
// median and range over the rounds.
inline void Report(const std::string &what, const Comparison &c, const char *unit)
{
    const auto [lo, hi] = std::minmax_element(c.ratios.begin(), c.ratios.end());
    std::printf("  %-44s %10.1f %-7s vs %10.1f %-7s ratio %6.2f  (range %.2f-%.2f, %zu rounds)\n",
                what.c_str(), Median(c.subject), unit, Median(c.baseline), unit, Median(c.ratios),
                *lo, *hi, c.ratios.size());
}

// CPU time of the process in microseconds, its helper threads included (Qt
// does large copies and fills partly in its own thread pool): steadier than the
// wall clock on a machine that others share.
inline double ProcessMicros()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Microseconds of CPU per call of f, over at least minMicros of CPU.
inline double MicrosPerCall(const std::function<void()> &f, double minMicros)
{
    f(); // warm
    int calls = 0;
    const double start = ProcessMicros();
    double now = start;
    do {
        f();
        ++calls;
        now = ProcessMicros();
    } while (now - start < minMicros);
    return (now - start) / calls;
}

// Puts the roll angle where a benchmark wants it, through the lesson (which
// draws that frame as well).
inline void SetRollAngle(zyk::TFInter &window, double angle)
{
    zyk::FrameSettings settings = window.TheLesson().Settings();
    settings.Angle = angle;
    window.TheLesson().Apply(settings);
}

// The heaviest picture: 16 turns, both curves, gear form, inner radius 300, in a
// lesson window whose drawing area has the given size. The outer radius sets the
// rolling wheel's size: at 200, its largest, the moving parts cover about 43 %
// of the designed drawing area per tick, at 50 about 4 %.
inline void MakeHeaviest(zyk::TFInter &window, int panelWidth, int panelHeight, int outer = 50)
{
    zyk::test::Form ui(window);
    const QSize chrome = window.size() - ui.P12->size();
    window.resize(QSize(panelWidth, panelHeight) + chrome);
    QApplication::processEvents();
    ui.TB1->SetPosition(300);
    ui.TB2->SetPosition(outer);
    ui.TB4->SetPosition(16);
    ui.CB2->setChecked(true);
    ui.R3->setChecked(true);
    SetRollAngle(window, 15 * 360);
    QApplication::processEvents();
}

// "Innenkreis" as a drag delivers it: 125 motion events a second move the
// thumb by one to three values each, down from 300 to 200 and back.
inline std::vector<int> DragValues()
{
    static constexpr int Steps[] = {1, 2, 1, 3, 2, 2, 1};
    std::vector<int> down;
    int value = 300;
    for (std::size_t i = 0; value > 200; ++i) {
        value = std::max(200, value - Steps[i % std::size(Steps)]);
        down.push_back(value);
    }
    std::vector<int> values = down;
    for (auto it = down.rbegin() + 1; it != down.rend(); ++it)
        values.push_back(*it);
    values.push_back(300);
    return values;
}

} // namespace bench
