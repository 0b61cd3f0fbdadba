// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace zyk {

namespace {

// A palette that finds the index of a colour quickly: the frames have a few
// colours, so the last one found is tried first, then the list.
class Palette
{
public:
    std::optional<std::uint8_t> IndexOf(std::uint32_t colour)
    {
        if (!colours_.empty() && colours_[last_] == colour)
            return std::uint8_t(last_);
        const auto found = std::find(colours_.begin(), colours_.end(), colour);
        if (found != colours_.end()) {
            last_ = std::size_t(found - colours_.begin());
            return std::uint8_t(last_);
        }
        if (colours_.size() >= std::size_t(PaletteMax))
            return std::nullopt;
        colours_.push_back(colour);
        last_ = colours_.size() - 1;
        return std::uint8_t(last_);
    }
    std::vector<std::uint32_t> Take() { return std::move(colours_); }

private:
    std::vector<std::uint32_t> colours_;
    std::size_t last_ = 0;
};

} // namespace

ChangedRect ChangedArea(const PixelRows &before, const PixelRows &after)
{
    int top = -1, bottom = -1, left = after.Width, right = -1;
    for (int y = 0; y < after.Height; ++y) {
        const std::uint32_t *a = before.Row(y);
        const std::uint32_t *b = after.Row(y);
        // Most rows of an animation's frame stay as they were: equal bytes
        // are equal colours, and the comparison of bytes is fast.
        if (std::memcmp(a, b, std::size_t(after.Width) * sizeof(std::uint32_t)) == 0)
            continue;
        int first = 0;
        while (first < after.Width && RgbOf(a[first]) == RgbOf(b[first]))
            ++first;
        if (first == after.Width)
            continue;
        int last = after.Width - 1;
        while (RgbOf(a[last]) == RgbOf(b[last]))
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::optional<IndexedArea> IndexArea(const PixelRows *before, const PixelRows &after,
                                     const ChangedRect &rect)
{
    IndexedArea area;
    area.Rect = rect;
    area.Indexes.resize(std::size_t(std::max(rect.Width, 0)) *
                        std::size_t(std::max(rect.Height, 0)));
    Palette palette;
    // Whether any pixel of the area stays as it was: then index 0 is the
    // transparent one. Its place holder has an alpha byte, so that it equals
    // no colour of the frame.
    bool anyStays = false;
    for (int y = rect.Y; before && y < rect.Y + rect.Height && !anyStays; ++y) {
        const std::uint32_t *a = before->Row(y) + rect.X;
        const std::uint32_t *b = after.Row(y) + rect.X;
        for (int x = 0; x < rect.Width && !anyStays; ++x)
            anyStays = RgbOf(a[x]) == RgbOf(b[x]);
    }
    if (anyStays) {
        palette.IndexOf(0xFF000000u);
        area.Transparent = 0;
    }
    std::uint8_t *out = area.Indexes.data();
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
        const std::uint32_t *b = after.Row(y) + rect.X;
        const std::uint32_t *a = anyStays ? before->Row(y) + rect.X : nullptr;
        for (int x = 0; x < rect.Width; ++x, ++out) {
            const std::uint32_t colour = RgbOf(b[x]);
            if (a && RgbOf(a[x]) == colour) {
                *out = 0;
                continue;
            }
            const std::optional<std::uint8_t> index = palette.IndexOf(colour);
            if (!index)
                return std::nullopt;
            *out = *index;
        }
    }
    area.Colours = palette.Take();
    if (anyStays)
        area.Colours.front() = 0; // never shown
    return area;
}

} // namespace zyk
