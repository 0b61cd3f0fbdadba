// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/lesson_script.h"

#include "script/latin_text.h"
#include "script/script_reader.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zyk {

namespace {

bool BeginsWithBracket(std::string_view line)
{
    return !line.empty() && line.front() == '[';
}

// True when the character at 1-based position of the mask is "1". Positions
// count characters, not bytes: the mask was 8-bit text, one byte a position.
bool MaskShows(std::string_view mask, int position)
{
    std::size_t pos = 0;
    for (int i = 1; i < position; ++i) {
        if (pos >= mask.size())
            return false;
        pos += CharLength(mask, pos);
    }
    return pos < mask.size() && mask[pos] == '1';
}

// The pass over one section's tag list. Every tag is a plain string compared
// with the whole line under test; number operands overwrite that line, text
// operands do not.
class TagPass
{
public:
    TagPass(LessonState &state, ScriptTarget &target) : state_(state), target_(target) {}

    // Runs the tag list up to and including the line under test "[".
    void Run()
    {
        do {
            lineUnderTest_ = ReadText(state_);
            TestAllTags();
        } while (lineUnderTest_ != "[");
    }

private:
    bool Is(std::string_view tag) const { return lineUnderTest_ == tag; }
    std::int32_t Number() { return ReadNumber(state_, lineUnderTest_); }
    // A number that becomes a position, a range end or a height: kept within
    // what the scene and the controls can hold. The line under test keeps the
    // number as read, so the tag tests that follow see the script's own text.
    std::int32_t Bounded() { return BoundedScriptValue(Number()); }
    std::string Text() { return ReadText(state_); }

    void SliderTag(Slider slider, Caption captionLabel, Caption valueLabel, std::int32_t &pos,
                   std::string_view suffix = {})
    {
        // Minimum 0 first, so that Max is accepted whatever range came before.
        target_.SliderSetMin(slider, 0);
        target_.SliderSetMax(slider, Bounded());
        target_.SliderSetMin(slider, Bounded());
        target_.SliderSetFrequency(slider, Bounded());
        const std::int32_t position = Bounded();
        target_.SliderSetPosition(slider, position);
        pos = position;
        target_.SetCaption(valueLabel, std::to_string(position).append(suffix));
        target_.SetCaption(captionLabel, Text());
    }

    void RadioCaptions()
    {
        for (Caption c : {Caption::r1, Caption::R2, Caption::R3, Caption::R4, Caption::R5})
            target_.SetCaption(c, Text());
    }

    // The order of these tests is part of the script format: a number operand
    // can make a later test of the same turn match.
    void TestAllTags()
    {
        ScriptTarget &t = target_;
        if (Is("#H"))
            t.SetHelpContext(Number());
        if (Is("#1"))
            SliderTag(Slider::TB1, Caption::L2, Caption::L7, state_.Pos1);
        if (Is("#2"))
            SliderTag(Slider::TB2, Caption::L3, Caption::L8, state_.Pos2);
        if (Is("#3"))
            SliderTag(Slider::TB3, Caption::L9, Caption::L10, state_.Pos3);
        if (Is("#4")) {
            const std::int32_t rows = Number();
            t.SetPanelHeight(Panel::P20, BoundedScriptValue(std::int64_t{rows} * 48));
            t.SetSliderVisible(Slider::TB6, rows > 1);
            SliderTag(Slider::TB4, Caption::L11, Caption::L12, state_.Pos4);
        }
        if (Is("#RX")) {
            t.SetPanelHeight(Panel::P13, Bounded());
            RadioCaptions();
        }
        if (Is("#R6"))
            t.SetCaption(Caption::R6, Text());
        if (Is("#13")) {
            t.SetEditGeometry(Edit::E1, 48, 116);
            t.SetEditGeometry(Edit::E2, 64, 100);
            t.SetEditGeometry(Edit::E3, 64, 100);
            t.SetPanelHeight(Panel::P25, Bounded());
            t.SetCaption(Caption::L4, Text());
            t.SetEditText(Edit::E1, Text());
            t.SetCaption(Caption::L5, Text());
            t.SetEditText(Edit::E2, Text());
            t.SetCaption(Caption::L19, Text());
            t.SetEditText(Edit::E3, Text());
        }
        if (Is("#14")) {
            t.SetCaption(Caption::L13, Text());
            t.SetEditText(Edit::E4, Text());
        }
        if (Is("#10"))
            SliderTag(Slider::TB6, Caption::L14, Caption::L15, state_.Pos6);
        if (Is("#12"))
            SliderTag(Slider::TB7, Caption::L17, Caption::L18, state_.Pos7);
        if (Is("#15"))
            SliderTag(Slider::TB8, Caption::tb8x, Caption::tb8y, state_.Pos8, "°");
        if (Is("#5")) {
            t.SetCaption(Caption::CB1, Text());
            t.SetPanelHeight(Panel::P19, Bounded());
        }
        if (Is("#12S"))
            t.SetCaption(Caption::L18, Text());
        if (Is("#1S"))
            Number();
        if (Is("#6"))
            t.SetCaption(Caption::CB2, Text());
        if (Is("#7"))
            t.SetCaption(Caption::CB3, Text());
        if (Is("#8"))
            t.SetCaption(Caption::CB4, Text());
        if (Is("#8b"))
            t.SetCaption(Caption::CB5, Text());
        if (Is("#8c"))
            t.SetCaption(Caption::CB6, Text());
        if (Is("#9"))
            t.SetPanelHeight(Panel::P29, Bounded());
        if (Is("#G")) {
            state_.DotGrid = true;
            state_.PaperGrid = false;
        }
        if (Is("#U")) {
            state_.DotGrid = false;
            state_.PaperGrid = false;
        }
        if (Is("#M"))
            state_.PaperGrid = true;
        if (Is("#C1"))
            t.SetChecked(Check::CB1, true);
        if (Is("#C1a"))
            t.SetChecked(Check::CB1, false);
        if (Is("#C2"))
            t.SetChecked(Check::CB2, true);
        if (Is("#C2a"))
            t.SetChecked(Check::CB2, false);
        if (Is("#C3"))
            t.SetChecked(Check::CB3, true);
        if (Is("#C4a"))
            t.SetChecked(Check::CB4, true);
        if (Is("#C4b"))
            t.SetChecked(Check::CB4, false);
        if (Is("#C4")) {
            t.SetChecked(Check::CB4, true);
            t.SetChecked(Check::CB5, true);
        }
        if (Is("#C5"))
            t.SetChecked(Check::CB5, true);
        if (Is("#C6"))
            t.SetChecked(Check::CB6, true);
        if (Is("#R1"))
            t.SelectRadio(Radio::r1);
        if (Is("#R2"))
            t.SelectRadio(Radio::R2);
        if (Is("#L5"))
            t.SetCaption(Caption::L15, Text());
        if (Is("#L6"))
            t.SetCaption(Caption::L18, Text());
        if (Is("#L4"))
            t.SetCaption(Caption::L12, Text());
        if (Is("#L3"))
            t.SetCaption(Caption::L10, Text());
        if (Is("#L2"))
            t.SetCaption(Caption::L8, Text());
        if (Is("#L1"))
            t.SetCaption(Caption::L7, Text());
        if (Is("#R")) {
            t.SetPanelHeight(Panel::P13, 90);
            RadioCaptions();
        }
        if (Is("#Sa")) {
            t.ShowAxesButton();
            state_.AxesFlag = true;
        }
        if (Is("#Sb")) {
            t.ShowAxesButton();
            state_.AxesFlag = false;
        }
        if (Is("#D10"))
            state_.DotGrid = false;
        if (Is("#D16"))
            state_.PaperGrid = false;
    }

    LessonState &state_;
    ScriptTarget &target_;
    std::string lineUnderTest_;
};

} // namespace

void listeerstellen(LessonState &state, TitleList &titles, std::int32_t &TitleIndex)
{
    titles.Clear();
    state.ScriptCursor = 1;
    for (;;) {
        std::string line = ReadText(state);
        if (line.empty())
            line = " ";
        if (BeginsWithBracket(line))
            break;
        titles.Add(std::move(line));
    }
    TitleIndex = 0;
}

void ApplyLessonSection(LessonState &state, ScriptTarget &target)
{
    const std::string kind = std::to_string(state.KindNumber);
    const std::string header = "[" + kind;

    // No header found leaves the cursor at line 0, as the search's "no index"
    // of -1 plus one did; the first section in the script is then applied.
    state.ScriptCursor = 0;
    for (std::size_t i = 0; i < state.ScriptLines.size(); ++i) {
        if (SameTextIgnoringCase(state.ScriptLines[i], header)) {
            state.ScriptCursor = static_cast<std::int32_t>(i + 1);
            break;
        }
    }
    const std::string mask = ReadText(state);

    if (kind == state.ConfiguredKind)
        return;

    static constexpr std::array<std::pair<Panel, int>, 11> MaskPositions{{
        {Panel::P23, 2},
        {Panel::P24, 3},
        {Panel::P21, 9},
        {Panel::P20, 10},
        {Panel::P28, 6},
        {Panel::P29, 7},
        {Panel::P27, 5},
        {Panel::P25, 4},
        {Panel::P13, 12},
        {Panel::P15, 13},
        {Panel::P19, 11},
    }};
    for (const auto &[panel, position] : MaskPositions)
        target.SetPanelVisible(panel, MaskShows(mask, position));

    // Set before the first tag, so that a pass that fails in the tag list is not
    // repeated by the next one.
    state.ConfiguredKind = kind;

    TagPass(state, target).Run();

    target.ClearMemo();
    for (;;) {
        std::string line = ReadText(state);
        if (line.empty())
            line = " ";
        if (BeginsWithBracket(line))
            break;
        target.AppendMemoLine(line);
    }
}

} // namespace zyk
