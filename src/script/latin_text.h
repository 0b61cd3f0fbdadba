// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers for script lines. The lines are UTF-8 now but were 8-bit
// Windows-1252 text once, so "a character" means one decoded character, and
// letter case is folded for ASCII and the Western European letters of that
// code page. Bytes that are no valid UTF-8 count as one character each, so any
// input has a well-defined answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zyk {

// Length in bytes of the character that starts at byte pos (pos < s.size()).
std::size_t CharLength(std::string_view s, std::size_t pos);

// The text with upper-case letters replaced by their lower-case partners:
// A-Z, À-Þ (not ×), Š, Œ, Ž and Ÿ.
std::string FoldCase(std::string_view s);

// Three-way comparison of the folded texts, byte by byte (which is code point
// order for UTF-8): negative, zero or positive.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

inline bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    return CompareTextIgnoringCase(a, b) == 0;
}

} // namespace zyk
