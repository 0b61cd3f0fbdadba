// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/script_reader.h"

#include <cstddef>

namespace zyk {

ListIndexError::ListIndexError(std::int32_t index)
    : std::runtime_error("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")"),
      index_(index)
{
}

namespace {

// Returns -1 for a character that is no hex digit, so the caller can tell it from the valid digit
// 0.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t ParseNumberLine(std::string_view line)
{
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && line[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }

    bool hex = false;
    // A lone 0 opens a hex prefix only when x or X follows; in "07" it stays a decimal digit.
    if (i < n && (line[i] == '$' || line[i] == 'x' || line[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    // Catches an empty line, blanks alone and a sign or prefix with nothing after it, so both
    // loops below start with at least one character.
    if (i == n)
        return 0;

    if (hex) {
        // Eight hex digits fill the 32 bits exactly, so the shift below never pushes a digit out.
        if (n - i > 8)
            return 0;
        std::uint32_t pattern = 0;
        for (; i < n; ++i) {
            const int digit = HexDigit(line[i]);
            if (digit < 0)
                return 0;
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        // The pattern is a two's complement value; negating it wraps like the
        // 32-bit arithmetic of the original conversion.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    // One more than the largest positive value, so that "-2147483648" passes the loop; the last
    // return turns the same magnitude without a minus into 0.
    constexpr std::int64_t limit = std::int64_t{1} << 31; // magnitude of INT32_MIN
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        magnitude = magnitude * 10 + (line[i] - '0');
        // Checked after each digit, which keeps the 64-bit magnitude from overflowing however long
        // the line is.
        if (magnitude > limit)
            return 0;
    }
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    return magnitude < limit ? static_cast<std::int32_t>(magnitude) : 0;
}

std::string ReadText(LessonState &state)
{
    const std::int32_t index = state.ScriptCursor;
    if (index < 0 || static_cast<std::size_t>(index) >= state.ScriptLines.size())
        throw ListIndexError(index);
    ++state.ScriptCursor;
    return state.ScriptLines[static_cast<std::size_t>(index)];
}

std::int32_t ReadNumber(LessonState &state, std::string &lineUnderTest)
{
    // A throw from ReadText leaves lineUnderTest as it was. A line that is no number is still
    // consumed and gives 0.
    lineUnderTest = ReadText(state);
    return ParseNumberLine(lineUnderTest);
}

} // namespace zyk
