// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson script line by line: the conversion of number lines, the
// two reading operations that advance ScriptCursor, and the error that the
// script's string list raises for an index outside its lines.
#pragma once

#include "core/lesson_state.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zyk {

// Raised when a line outside the list is read. The message is the one the
// lesson window shows to the learner, so it stays in German.
class ListIndexError : public std::runtime_error
{
public:
    explicit ListIndexError(std::int32_t index);
    std::int32_t Index() const noexcept { return index_; }

private:
    std::int32_t index_;
};

// The whole line as a signed 32-bit integer, 0 for anything that is not one.
// Grammar: blanks, at most one sign, then either decimal digits or a hex prefix
// ("$", "x", "X", "0x", "0X") and hex digits. A sign goes before the prefix
// ("-$10" is -16). Hex digits spell a 32-bit pattern ("$FFFFFFFF" is -1, and a
// sign negates that pattern with wrap-around); more than eight of them, leading
// zeros included, give 0. Decimal values outside the int32 range, a prefix or
// sign with no digits, and anything after the digits (blanks too) give 0. Only
// the blank character counts as leading blank.
std::int32_t ParseNumberLine(std::string_view line);

// The line at ScriptCursor; advances ScriptCursor. Throws ListIndexError (and
// leaves ScriptCursor alone) when ScriptCursor is outside ScriptLines.
std::string ReadText(LessonState &state);

// As ReadText, converting the line by ParseNumberLine. The line read also becomes
// the line under test of the configuration pass.
std::int32_t ReadNumber(LessonState &state, std::string &lineUnderTest);

} // namespace zyk
