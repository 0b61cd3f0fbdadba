// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/curve_facts_text.h"

#include "core/curve_facts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zyk {

// Measures all lines first, then draws the panel to fit the widest, then the text on it. The font
// must be set before measuring, as TextWidth uses the current one.
void DrawCurveFacts(const FrameContext &frame, const LessonState &state)
{
    const std::vector<std::string> lines =
        DescribeCurves(frame.Curve, state.Pos1, state.Pos2, state.Pos3, state.Pos4);

    Canvas &c = frame.canvas;
    const int points = frame.Projector ? 16 : 10;
    const int lineHeight = frame.Projector ? 28 : 17; // the font's height and a little air
    const int margin = frame.Projector ? 10 : 6;
    c.SetFont(FontSpec{"Verdana", points, colors::Black, false, false});
    int width = 0;
    for (const std::string &line : lines)
        width = std::max(width, c.TextWidth(line));

    c.SetPenWidth(1);
    c.SetPenColor(colors::Silver);
    c.SetBrushColor(colors::White);
    const int x = 4, y = 4;
    // Two lines in the normal view give a height of 2 * 17 + 2 * 6 = 46, so y runs from 4 to 50,
    // exclusive.
    c.Rectangle(x, y, x + width + 2 * margin, y + int(lines.size()) * lineHeight + 2 * margin);
    // Drawn after the rectangle, whose fill would otherwise cover the text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.TextOut(x + margin, y + margin + int(i) * lineHeight, lines[i]);
}

} // namespace zyk
