// SPDX-License-Identifier: GPL-3.0-or-later
// The description of one picture: everything that decides what a frame shows,
// as one value with one way to write it down and one way to read it back. The
// command line (--inner 300 --curve both ...), the copied command, a web
// page's address (#inner=300&curve=both&gear) and a lesson file (one
// "name value" per line) use the same option names and the same checks; a
// value that is refused changes nothing. Free of Qt.
#pragma once

#include "core/curve_mode.h"
#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyk {

enum class GridChoice
{
    None,
    Dots,  // a dotted grid every 50 pixels
    Paper, // graph paper
};

struct FrameSettings
{
    int Width = 826; // the drawing area at the designed window size
    int Height = 665;
    int Inner = 150; // R, "Innenkreis"
    int Outer = 50;  // r, "Außenkreis"
    int Offset = 0;  // e, "Verschiebung"
    double Angle = 0.0;
    int Turns = 4; // "Kurvenlänge"
    CurveMode Curve = CurveMode::Epicycloid;
    bool Pure = false; // "reine Kurve"
    bool Gear = false; // "Zahnrad"
    GridChoice Grid = GridChoice::None;
    bool Projector = false;
    bool Facts = false; // "Kurveninfo"
    bool Fit = false;   // "Einpassen"

    friend bool operator==(const FrameSettings &, const FrameSettings &) = default;
};

// What the options accept: the ranges of the lesson's sliders, sixteen full
// turns of the animation, and drawing areas up to the pixels of 8192 x 8192 in
// any shape (a full-screen window on a row of wide screens included).
namespace limits {
inline constexpr int InnerMin = 20, InnerMax = 300;
inline constexpr int OuterMin = 2, OuterMax = 200;
inline constexpr int OffsetMin = -100, OffsetMax = 100;
inline constexpr int TurnsMin = 1, TurnsMax = 16;
inline constexpr double AngleMax = 16 * 360;
inline constexpr int SideMax = 32767;
inline constexpr long long AreaMax = 8192LL * 8192LL;
} // namespace limits

// One option: its name (without dashes) and its value; the switches have none.
struct SettingOption
{
    std::string Name;
    std::optional<std::string> Value;
    friend bool operator==(const SettingOption &, const SettingOption &) = default;
};

enum class OptionKind
{
    Unknown,
    Value,  // takes a value: size, inner, outer, offset, angle, turns, curve, grid
    Switch, // stands alone: pure, gear, projector, facts, fit
};
OptionKind KindOfOption(std::string_view name);

// The settings as options: the values always (size, inner, outer, offset,
// angle, turns, curve), then the grid when there is one and the switches that
// are on. Reading them back gives the same settings.
std::vector<SettingOption> OptionsOf(const FrameSettings &settings);

// Takes one option into settings. Returns an empty string, or a German message
// that begins with label (e.g. "Die Option --inner"), says what the option
// accepts and quotes the value given; settings are then unchanged. Unknown
// names are refused as well.
std::string TakeOption(FrameSettings &settings, std::string_view name,
                       const std::optional<std::string_view> &value, std::string_view label);

// Empty when every value lies within what the options accept, else the German
// message for the first that does not (a lesson script may set other ranges).
std::string CheckSettings(const FrameSettings &settings);

struct ParsedSettings
{
    FrameSettings Settings;
    std::string Error; // empty, or German and naming the option and value
};

// Command-line words: "--size", "826x665", "--inner", "150", ..., "--gear".
std::vector<std::string> ToArguments(const FrameSettings &settings);

// A page address's fragment without the "#": "size=826x665&inner=150&...&gear".
// Names and values hold only characters an address keeps as they are.
std::string ToAddress(const FrameSettings &settings);
// Reads such a fragment (a leading "#" is allowed) over the defaults; a part
// that is refused is skipped, and the first such part's message is kept.
ParsedSettings FromAddress(std::string_view fragment);
// The same form as one word of a command line ("inner=300&curve=both"):
// strict, the first part refused ends the reading with its message, which
// begins with label.
ParsedSettings FromSettingsWord(std::string_view word, std::string_view label);

// A lesson file: a comment line, then one option per line, "name value" or
// "name" alone.
std::string ToLessonFile(const FrameSettings &settings);
// Reads such a file over the defaults: blank lines and lines beginning with
// "#" are skipped, a UTF-8 byte order mark at the start too; every message
// names the line. A file that is no lesson is refused as a whole: larger than
// LessonFileMax, with a NUL byte or bytes that are no UTF-8 anywhere, a
// control character or more than LessonLineMax bytes in an option's line, or
// no option at all.
ParsedSettings FromLessonFile(std::string_view text);
// The program writes lesson files of a few hundred bytes; a file near these
// sizes is no lesson (comments may be longer than an option's line).
inline constexpr std::size_t LessonFileMax = 64 * 1024;
inline constexpr std::size_t LessonLineMax = 200;
// Empty for a file of that many bytes that may be a lesson, else the German
// message that it is too large.
std::string LessonFileSizeProblem(std::uint64_t bytes);

// A word that a POSIX shell reads back unchanged: as it is when it holds only
// harmless characters, else in single quotes.
std::string ShellWord(std::string_view word);

// The shell command that writes the picture of settings to file:
// "PROGRAM --render FILE --size ... ", every word quoted for the shell.
std::string RenderCommand(std::string_view program, std::string_view file,
                          const FrameSettings &settings);

// The lesson state, sizes and switches that the frame of these settings is
// drawn from: the drawing area is the paint box's and the panel's size.
struct FrameInput
{
    LessonState State;
    FrameSize Size;
    SceneSwitches Switches;
};
FrameInput FrameInputOf(const FrameSettings &settings);

// The picture in German words for a worksheet: the curve, the radii, the
// offset, the turns and the angle, the chosen views, and the curve facts.
std::vector<std::string> DescribeSettings(const FrameSettings &settings);

} // namespace zyk
