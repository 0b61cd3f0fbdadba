// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the whole configuration pass: the input, split at
// line feeds, becomes the lesson script; the reset pass reads the title list and
// applies the lesson's section to a stand-in of the window's controls (the track
// bars with their range rules, check boxes, radio group, labels, edits, panels
// and memo). Frames are then composed from the resulting state through the draw
// library onto a canvas that only checks what it is given, and the animation
// ticks a few times.
//
// Built and run by `./run-tests --fuzz SECONDS` (clang, ASan and UBSan).
//
// Besides crashes, sanitizer reports, hangs and large allocations it checks:
// every slider position, range end and stored position stays within
// ScriptValueLimit; every slider's position lies in its range; no frame draws an
// outline of more than 4 x MaxTeeth vertices or more operations than its
// curves, grids and wheels need; after every tick RollAngle lies in
// [0, Pos4 x 360), or is 0 when Pos4 is not positive.
#include "core/animation_tick.h"
#include "core/handle_points.h"
#include "draw/frame_composition.h"
#include "draw/gear_outline.h"
#include "recording_target.h"
#include "script/lesson_script.h"
#include "script/script_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The drawing area at the designed window size.
constexpr int FrameWidth = 826;
constexpr int FrameHeight = 665;

// A canvas that draws nothing and bounds what a frame asks for: the curves'
// one-degree steps are at most 100,000 each (RoundToPixel's range), the grids a
// few hundred lines, the wheels 4 x MaxTeeth vertices each.
class CheckingCanvas final : public zyk::Canvas
{
public:
    std::int64_t operations = 0;

    void SetPenColor(zyk::Color) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(zyk::PenStyle) override {}
    void SetBrushColor(zyk::Color) override {}
    void SetFont(const zyk::FontSpec &) override {}
    void Rectangle(int, int, int, int) override { Count(1); }
    void Ellipse(int, int, int, int) override { Count(1); }
    void Polygon(std::span<const zyk::Point> vertices) override
    {
        Check(vertices.size() <= 4 * std::size_t(zyk::MaxTeeth));
        Count(std::int64_t(vertices.size()));
    }
    void MoveTo(int, int) override { Count(1); }
    void LineTo(int, int) override { Count(1); }
    void TextOut(int, int, std::string_view) override { Count(1); }
    int TextWidth(std::string_view text) override { return int(text.size()) * 8; }

private:
    void Count(std::int64_t n)
    {
        operations += n;
        Check(operations <= 1'000'000);
    }
};

void ComposeFrame(zyk::LessonState &state, const zyk::SceneSwitches &switches)
{
    CheckingCanvas canvas;
    zyk::Darstellungx(canvas, state, zyk::FrameSize::Uniform(FrameWidth, FrameHeight), switches);
}

bool InLimit(std::int32_t value)
{
    return value >= -zyk::ScriptValueLimit && value <= zyk::ScriptValueLimit;
}

void CheckTick(const zyk::LessonState &state)
{
    if (state.Pos4 <= 0)
        Check(state.RollAngle == 0.0);
    else
        Check(state.RollAngle >= 0.0 && state.RollAngle < double(state.Pos4) * 360.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zyk::LessonState state;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\n', start);
        state.ScriptLines.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    // The window's creation and reset pass, in their order.
    zyk::TitleList titles;
    std::int32_t titleIndex = 0;
    try {
        zyk::listeerstellen(state, titles, titleIndex);
    } catch (const zyk::ListIndexError &) {
        return 0; // creation ends here, before any configuration
    }
    state.StepSize = 1;
    state.KindNumber = 37;
    state.Configuring = true;
    state.Scale = zyk::ScaleFor(FrameWidth, FrameHeight);
    zyk::ResetHandles(state);
    zyk::test::RecordingTarget controls;
    try {
        zyk::ApplyLessonSection(state, controls);
    } catch (const zyk::ListIndexError &) {
        // reported; the frame is drawn all the same
    }
    state.Configuring = false;

    for (const std::int32_t pos :
         {state.Pos1, state.Pos2, state.Pos3, state.Pos4, state.Pos6, state.Pos7, state.Pos8})
        Check(InLimit(pos));
    for (const auto &[slider, s] : controls.sliders) {
        Check(InLimit(s.range.Min) && InLimit(s.range.Max) && InLimit(s.frequency));
        Check(s.range.Min <= s.range.Max);
        Check(s.range.Position >= s.range.Min && s.range.Position <= s.range.Max);
    }
    for (const auto &[panel, height] : controls.panelHeight)
        Check(InLimit(height));

    // The frame of the pass, with the switches the script left.
    auto checked = [&](zyk::Check c) {
        const auto it = controls.checked.find(c);
        return it != controls.checked.end() && it->second;
    };
    const zyk::SceneSwitches scripted{
        checked(zyk::Check::CB1), checked(zyk::Check::CB2),
        zyk::CurveModeOf(controls.selected == zyk::Radio::R2, controls.selected == zyk::Radio::R3)};
    ComposeFrame(state, scripted);

    // What a user can reach from there: every slider at either end of its
    // range, with both curves and the gear form ticked.
    const zyk::LessonState configured = state;
    for (const bool atMax : {false, true}) {
        state = configured;
        auto end = [&](zyk::Slider s, std::int32_t &pos) {
            const auto it = controls.sliders.find(s);
            if (it != controls.sliders.end())
                pos = atMax ? it->second.range.Max : it->second.range.Min;
        };
        end(zyk::Slider::TB1, state.Pos1);
        end(zyk::Slider::TB2, state.Pos2);
        end(zyk::Slider::TB3, state.Pos3);
        end(zyk::Slider::TB4, state.Pos4);
        ComposeFrame(state, zyk::SceneSwitches{false, true, zyk::CurveMode::BothCurves});
        // The views of the context menu on the same state: curve facts,
        // projector pens and the fitted scene.
        zyk::SceneSwitches views{false, true, zyk::CurveMode::BothCurves};
        views.CurveFacts = views.Projector = views.FitView = true;
        ComposeFrame(state, views);
    }

    // A few ticks at the largest step width of the window's step field (20),
    // then one near the end of the turns.
    state = configured;
    state.StepSize = 20;
    for (int i = 0; i < 3; ++i) {
        zyk::AdvanceRollAngle(state);
        CheckTick(state);
    }
    ComposeFrame(state, scripted);
    if (state.Pos4 > 0) {
        // Near the end of the turns, at most four turns in: the curve's steps
        // cost time per run, not coverage.
        state.RollAngle = std::max(0.0, std::min(double(state.Pos4), 4.0) * 360.0 - 5.0);
        zyk::AdvanceRollAngle(state);
        CheckTick(state);
        ComposeFrame(state, zyk::SceneSwitches{false, true, zyk::CurveMode::BothCurves});
    }
    return 0;
}
