// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the lesson-script reader: the input, split at line
// feeds, becomes the script; it goes through the title list and two
// configuration passes against a target that only counts calls.
//
// Built and run by `./run-tests --fuzz SECONDS`; by hand (clang only):
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build-fuzz/tests/script/fuzz_script -dict=tests/script/fuzz_script.dict \
//       -max_total_time=60 CORPUS_FOLDER tests/script/fuzz_corpus
//
// Besides crashes and sanitizer reports it checks a few properties: the title
// list stays sorted and free of duplicates, decimal number lines agree with a
// plain reference conversion, and a second pass over a configured kind changes
// nothing.
#include "script/latin_text.h"
#include "script/lesson_script.h"
#include "script/script_reader.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class CountingTarget : public zyk::ScriptTarget
{
public:
    int calls = 0;

    void SliderSetMin(zyk::Slider, int) override { ++calls; }
    void SliderSetMax(zyk::Slider, int) override { ++calls; }
    void SliderSetFrequency(zyk::Slider, int) override { ++calls; }
    void SliderSetPosition(zyk::Slider, int) override { ++calls; }
    void SetSliderVisible(zyk::Slider, bool) override { ++calls; }
    void SetCaption(zyk::Caption, const std::string &) override { ++calls; }
    void SetEditText(zyk::Edit, const std::string &) override { ++calls; }
    void SetEditGeometry(zyk::Edit, int, int) override { ++calls; }
    void SetPanelVisible(zyk::Panel, bool) override { ++calls; }
    void SetPanelHeight(zyk::Panel, int) override { ++calls; }
    void SetChecked(zyk::Check, bool) override { ++calls; }
    void SelectRadio(zyk::Radio) override { ++calls; }
    void SetHelpContext(int) override { ++calls; }
    void ShowAxesButton() override { ++calls; }
    void ClearMemo() override { ++calls; }
    void AppendMemoLine(const std::string &) override { ++calls; }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// For lines of blanks, an optional sign and decimal digits only: the value of
// a straightforward conversion, 0 outside the int32 range.
void CheckDecimalLine(std::string_view line)
{
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return;
    const bool negative = line[i] == '-';
    if (line[i] == '+' || line[i] == '-')
        ++i;
    const std::string_view digits = line.substr(i);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return;
    if (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X'))
        return;
    std::string text(negative ? "-" : "");
    text += digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    std::int32_t expected = 0;
    if (error == std::errc() && value >= INT32_MIN && value <= INT32_MAX)
        expected = static_cast<std::int32_t>(value);
    Check(zyk::ParseNumberLine(line) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zyk::LessonState state;
    state.KindNumber = 37;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\n', start);
        state.ScriptLines.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    for (const std::string &line : state.ScriptLines)
        CheckDecimalLine(line);

    zyk::TitleList titles;
    std::int32_t titleIndex = 0;
    try {
        zyk::listeerstellen(state, titles, titleIndex);
    } catch (const zyk::ListIndexError &) {
    }
    for (std::int32_t i = 0; i < titles.size(); ++i) {
        Check(!titles.At(i).empty() && titles.At(i).front() != '[');
        if (i > 0)
            Check(zyk::CompareTextIgnoringCase(titles.At(i - 1), titles.At(i)) < 0);
    }

    CountingTarget target;
    try {
        zyk::ApplyLessonSection(state, target);
    } catch (const zyk::ListIndexError &) {
    }
    if (state.ConfiguredKind == "37") {
        const int callsBefore = target.calls;
        try {
            zyk::ApplyLessonSection(state, target);
        } catch (const zyk::ListIndexError &) {
            // Only a script without a line after the section header gets here,
            // and such a pass never configured anything.
            std::abort();
        }
        Check(target.calls == callsBefore);
    }
    return 0;
}
