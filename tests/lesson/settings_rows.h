// SPDX-License-Identifier: GPL-3.0-or-later
// Picture descriptions that together touch every field at its ends and every
// choice: the rows of the round-trip tables of each form the description is
// written in (command line, page address, lesson file).
#pragma once

#include "lesson/frame_settings.h"

#include <utility>
#include <vector>

namespace zyk::test {

// Builds a table of named settings, each made by changing a default FrameSettings, so that a row
// states only what sets it apart. The names are string literals and stay valid after the return; a
// test can use them as row tags.
inline std::vector<std::pair<const char *, FrameSettings>> SettingsRows()
{
    std::vector<std::pair<const char *, FrameSettings>> rows;
    // Every call starts from a fresh s, so no change carries over into the next row.
    auto row = [&rows](const char *name, auto change) {
        FrameSettings s;
        change(s);
        rows.emplace_back(name, s);
    };
    row("defaults", [](FrameSettings &) {});
    row("smallest values", [](FrameSettings &s) { s = FrameSettings{1, 1, 20, 2, -100, 0.0, 1}; });
    // 32767 x 2048 is 67,106,816 pixels, just under the limit of 8192 x 8192 = 67,108,864; one
    // more row would exceed it. The angle 5760 is 16 turns of 360 degrees.
    row("largest values, widest area",
        [](FrameSettings &s) { s = FrameSettings{32767, 2048, 300, 200, 100, 5760.0, 16}; });
    row("tallest area", [](FrameSettings &s) { s.Width = 2048, s.Height = 32767; });
    row("square area at the pixel limit", [](FrameSettings &s) { s.Width = s.Height = 8192; });
    row("odd size", [](FrameSettings &s) { s.Width = 333, s.Height = 517; });
    row("half degrees", [](FrameSettings &s) { s.Angle = 437.5; });
    // The sum is not exactly 0.3 as a double. A writer that rounds to a few digits would read back
    // a different number.
    row("angle without a short decimal", [](FrameSettings &s) { s.Angle = 0.1 + 0.2; });
    row("hypocycloid", [](FrameSettings &s) { s.Curve = CurveMode::Hypocycloid; });
    row("both curves", [](FrameSettings &s) { s.Curve = CurveMode::BothCurves; });
    row("reine Kurve", [](FrameSettings &s) { s.Pure = true; });
    row("Zahnrad", [](FrameSettings &s) { s.Gear = true; });
    row("dotted grid", [](FrameSettings &s) { s.Grid = GridChoice::Dots; });
    row("graph paper", [](FrameSettings &s) { s.Grid = GridChoice::Paper; });
    row("projector", [](FrameSettings &s) { s.Projector = true; });
    row("curve facts", [](FrameSettings &s) { s.Facts = true; });
    row("fit", [](FrameSettings &s) { s.Fit = true; });
    row("everything at once", [](FrameSettings &s) {
        // Values are assigned by position, so a field inserted in the middle of FrameSettings
        // shifts all that follow.
        s = FrameSettings{1920,
                          1080,
                          120,
                          40,
                          15,
                          1000.5,
                          7,
                          CurveMode::BothCurves,
                          true,
                          true,
                          GridChoice::Paper,
                          true,
                          true,
                          true};
    });
    return rows;
}

} // namespace zyk::test
