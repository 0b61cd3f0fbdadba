// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/latin_text.h"

namespace zyk {

namespace {

bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the top bits 10, the range 0x80 to 0xBF.
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t CharLength(std::string_view s, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    // Stays 1 for ASCII, a stray continuation byte and bytes that cannot lead a sequence, such as
    // 0xC0 or 0xFF.
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut off by the end of the text counts its lead byte alone, which also keeps the
    // loop below in bounds.
    if (pos + length > s.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[pos + i])))
            return 1;
    }
    return length;
}

std::string FoldCase(std::string_view s)
{
    std::string folded;
    // The exact size, as every replacement keeps the number of bytes.
    folded.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t length = CharLength(s, pos);
        const auto c0 = static_cast<unsigned char>(s[pos]);
        if (length == 1) {
            folded += (c0 >= 'A' && c0 <= 'Z') ? static_cast<char>(c0 + 32) : s[pos];
        } else if (length == 2) {
            // Ä is C3 84 and becomes C3 A4; Š is C5 A0 and becomes C5 A1. Only Ÿ, C5 B8, needs a
            // new lead byte as well: C3 BF.
            auto c1 = static_cast<unsigned char>(s[pos + 1]);
            unsigned char lead = c0;
            // U+00C0 ... U+00DE except U+00D7 (the multiplication sign).
            if (c0 == 0xC3 && c1 >= 0x80 && c1 <= 0x9E && c1 != 0x97)
                c1 += 0x20;
            // The other letter pairs of Windows-1252: Š, Œ, Ž, and Ÿ whose
            // partner ÿ lies in Latin-1.
            else if (c0 == 0xC5 && (c1 == 0xA0 || c1 == 0x92 || c1 == 0xBD))
                c1 += 1;
            else if (c0 == 0xC5 && c1 == 0xB8) {
                lead = 0xC3;
                c1 = 0xBF;
            }
            folded += static_cast<char>(lead);
            folded += static_cast<char>(c1);
        } else {
            folded.append(s.substr(pos, length));
        }
        pos += length;
    }
    return folded;
}

int CompareTextIgnoringCase(std::string_view a, std::string_view b)
{
    return FoldCase(a).compare(FoldCase(b));
}

} // namespace zyk
