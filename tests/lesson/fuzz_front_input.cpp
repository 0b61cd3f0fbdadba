// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for what a front end hands to the lesson from outside:
// a lesson file's text, a page address, and the learner's actions. The first
// byte chooses which; the rest is the input.
//
// Built and run by `./run-tests --fuzz SECONDS` (clang, ASan and UBSan).
//
// Besides crashes, sanitizer reports and hangs it checks:
// - a lesson file or an address that is read without a message gives settings
//   within what the options accept, and writing those settings down and
//   reading them back gives the same settings;
// - a lesson on the embedded script, driven by any sequence of handlers,
//   keeps every slider's position within its range and the rolling angle
//   within [0, 16 turns], and its own picture description is always one that
//   it accepts again unchanged.
#include "lesson/frame_settings.h"
#include "lesson/lesson.h"
#include "recording_front_end.h"
#include "script/embedded_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Names the broken rule before aborting, so that a finding says what it found.
[[noreturn]] void Fail(const char *rule, int line)
{
    std::fprintf(stderr, "fuzz_front_input.cpp:%d: broken: %s\n", line, rule);
    std::abort();
}
#define CHECK(rule) ((rule) ? void() : Fail(#rule, __LINE__))

// Accepted settings are within the limits and survive their own round trip.
void CheckParsed(const zyk::ParsedSettings &parsed, bool wholeInput)
{
    CHECK(zyk::CheckSettings(parsed.Settings).empty());
    if (wholeInput && !parsed.Error.empty())
        return;
    const zyk::ParsedSettings fromFile = zyk::FromLessonFile(zyk::ToLessonFile(parsed.Settings));
    CHECK(fromFile.Error.empty() && fromFile.Settings == parsed.Settings);
    const zyk::ParsedSettings fromAddress = zyk::FromAddress(zyk::ToAddress(parsed.Settings));
    CHECK(fromAddress.Error.empty() && fromAddress.Settings == parsed.Settings);
}

// Reads the input as a sequence of actions, each one byte and its arguments.
class Actions
{
public:
    Actions(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Int16()
    {
        const int high = Byte();
        return std::int16_t(high << 8 | Byte());
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void CheckLesson(const zyk::Lesson &lesson)
{
    for (zyk::Slider slider :
         {zyk::Slider::TB1, zyk::Slider::TB2, zyk::Slider::TB3, zyk::Slider::TB4, zyk::Slider::TB6,
          zyk::Slider::TB7, zyk::Slider::TB8}) {
        const zyk::TrackBarRange &range = lesson.SliderRange(slider);
        CHECK(range.Min <= range.Position && range.Position <= range.Max);
    }
    const zyk::LessonState &state = lesson.State();
    CHECK(state.RollAngle >= 0.0 && state.RollAngle <= zyk::limits::AngleMax);
    const zyk::FrameSettings settings = lesson.Settings();
    CHECK(zyk::CheckSettings(settings).empty());
}

zyk::SpinPart Part(std::uint8_t b)
{
    return b % 3 == 0   ? zyk::SpinPart::None
           : b % 3 == 1 ? zyk::SpinPart::Top
                        : zyk::SpinPart::Bottom;
}

void DriveLesson(Actions input)
{
    zyk::test::RecordingFrontEnd front;
    zyk::Lesson lesson{front};
    lesson.FormCreate(zyk::test::EmbeddedScript());
    lesson.FormShow();
    // At most a few hundred actions: each may draw a frame's worth of work.
    for (int step = 0; step < 300 && !input.AtEnd(); ++step) {
        switch (input.Byte() % 24) {
        case 0:
            lesson.TB1C(input.Int16());
            break;
        case 1:
            lesson.TB2C(input.Int16());
            break;
        case 2:
            lesson.TB3C(input.Int16());
            break;
        case 3:
            lesson.TB4C(input.Int16());
            break;
        case 4:
            lesson.TB6C(input.Int16());
            break;
        case 5:
            lesson.TB7C(input.Int16());
            break;
        case 6:
            lesson.TB8C(input.Int16());
            break;
        case 7:
            lesson.S13C(Part(input.Byte()));
            break;
        case 8:
            lesson.S22C(Part(input.Byte()));
            break;
        case 9:
            lesson.Rx8BC(Part(input.Byte()));
            break;
        case 10:
            lesson.CheckClick(zyk::Check(input.Byte() % 6), input.Byte() & 1);
            break;
        case 11:
            lesson.r1Click(zyk::Radio(input.Byte() % 7));
            break;
        case 12:
            lesson.S2C();
            break;
        case 13: {
            const int ticks = input.Byte() % 32;
            for (int i = 0; i < ticks; ++i)
                lesson.Timer1Timer();
            break;
        }
        case 14:
            lesson.Rx1C(input.Int16());
            break;
        case 15:
            lesson.Rx2C(input.Int16());
            break;
        case 16: {
            const int x = input.Int16(), y = input.Int16();
            lesson.PB1MD(zyk::MouseButton(input.Byte() % 3), x, y);
            break;
        }
        case 17: {
            const int x = input.Int16(), y = input.Int16();
            lesson.PB1MM(x, y);
            break;
        }
        case 18:
            lesson.PB1MU();
            break;
        case 19:
            lesson.PB1KD(zyk::AreaKey(input.Byte() % 8));
            break;
        case 20:
            lesson.PB1MW(std::int8_t(input.Byte()));
            break;
        case 21: {
            const auto examples = zyk::CurveExamples();
            lesson.ApplyExample(examples[input.Byte() % examples.size()]);
            break;
        }
        case 22: {
            const std::uint8_t b = input.Byte();
            lesson.SetViews({bool(b & 1), bool(b & 2), bool(b & 4)});
            break;
        }
        case 23: {
            // A picture description from a few bytes of the input, checked or not.
            zyk::FrameSettings s = lesson.Settings();
            s.Inner = input.Int16();
            s.Outer = input.Int16();
            s.Offset = input.Int16();
            s.Angle = input.Int16() / 2.0;
            const bool accepted = lesson.Apply(s).empty();
            CHECK(accepted == zyk::CheckSettings(s).empty());
            break;
        }
        }
        CheckLesson(lesson);
    }
    // The lesson's own description is one it accepts unchanged.
    const zyk::FrameSettings settings = lesson.Settings();
    CHECK(lesson.Apply(settings).empty());
    CHECK(lesson.Settings() == settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        CheckParsed(zyk::FromLessonFile(text), true);
        break;
    case 1:
        CheckParsed(zyk::FromAddress(text), false);
        break;
    case 2:
        DriveLesson(Actions(data + 1, size - 1));
        break;
    }
    return 0;
}
