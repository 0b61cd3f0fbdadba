// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of an animation changes against the frame before it, found
// by comparing the pixels themselves (the frames are the truth, no model of
// the scene is asked), and that area in palette indexes with its exact
// colours: no colour is approximated or dithered. Free of Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zyk {

// Rows of 32-bit pixels 0xAARRGGBB; the alpha byte is ignored (an opaque
// frame such as Qt's RGB32 carries 0xFF there). Stride counts pixels.
struct PixelRows
{
    const std::uint32_t *Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    const std::uint32_t *Row(int y) const { return Pixels + y * Stride; }
};

// The colour of a pixel without its alpha byte.
constexpr std::uint32_t RgbOf(std::uint32_t pixel)
{
    return pixel & 0xFFFFFFu;
}

struct ChangedRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    friend bool operator==(const ChangedRect &, const ChangedRect &) = default;
};

// The smallest rectangle that holds every pixel whose colour differs between
// the two frames of equal size; empty when none does.
ChangedRect ChangedArea(const PixelRows &before, const PixelRows &after);

// An area of a frame in palette indexes. Colours holds 0xRRGGBB values in the
// order they occur; where there is a frame before and a pixel that stays as
// it was there, index 0 is transparent (Transparent 0, else -1) and stands
// for every such pixel.
struct IndexedArea
{
    ChangedRect Rect;
    std::vector<std::uint32_t> Colours;
    std::vector<std::uint8_t> Indexes; // Rect.Width x Rect.Height, row by row
    int Transparent = -1;
};

// The largest palette of a GIF image.
inline constexpr int PaletteMax = 256;

// The pixels of after within rect as indexes into an exact palette; pixels
// equal in before (when given) become transparent. Nothing when the area
// holds more colours than a palette has room for.
std::optional<IndexedArea> IndexArea(const PixelRows *before, const PixelRows &after,
                                     const ChangedRect &rect);

} // namespace zyk
