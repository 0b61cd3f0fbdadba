// SPDX-License-Identifier: GPL-3.0-or-later
// Where the rasterisers put their pixels: runs of one opaque colour written
// straight into the rows of a pixel buffer, cut to the clip rectangle, and the
// box of all pixels written so far (what a caller must bring to the screen).
//
// The clip is part of what is drawn: QPainter steps some shapes differently
// under a clip, and the rasterisers follow it. The mask is not: it only keeps
// writes out of what lies outside it, so a part of a picture can be drawn
// again exactly as the whole picture draws it there.
#pragma once

#include "raster/float_geometry.h"
#include "raster/pixel_buffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <span>
#include <vector>

namespace zyk::raster {

// Sets n pixels to value, 16 at a time where it can: copies of a block of
// constant size compile to vector stores on every target, where a plain loop
// of single pixels stays scalar at -O2.
inline void FillPixels(Pixel *p, std::size_t n, Pixel value)
{
    // A colour of four equal bytes (white, black) is a fill of bytes: the C
    // library's memset, or one memory.fill where WebAssembly has bulk memory.
    if (((value >> 8) | (value << 24)) == value) {
        std::memset(p, int(value & 0xFFu), n * sizeof(Pixel));
        return;
    }
#if defined(__GLIBC__)
    // Long runs of other colours through glibc's wmemset (wchar_t has 32 bits
    // there), which picks the widest stores the processor has, as memset does.
    static_assert(sizeof(wchar_t) == sizeof(Pixel));
    if (n >= 64) {
        std::wmemset(reinterpret_cast<wchar_t *>(p), wchar_t(value), n);
        return;
    }
#endif
    constexpr std::size_t Block = 16;
    if (n >= Block) {
        Pixel block[Block];
        for (Pixel &b : block)
            b = value;
        std::size_t i = 0;
        for (; i + Block <= n; i += Block)
            std::memcpy(p + i, block, sizeof block);
        // The rest as one more block that ends with the run, over some of
        // the pixels already set.
        if (i < n)
            std::memcpy(p + n - Block, block, sizeof block);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        p[i] = value;
}

class SpanWriter
{
public:
    // clip must lie within the buffer.
    SpanWriter(PixelBuffer &buffer, const PixelRect &clip)
        : buffer_(buffer), clip_(clip), cut_(clip)
    {
    }

    void SetPixel(Pixel value) { pixel_ = value; }
    const PixelRect &Clip() const { return clip_; }
    // clip must lie within the buffer.
    void SetClip(const PixelRect &clip);
    // Writes only inside mask from now on (and inside the clip).
    void SetMask(const PixelRect &mask) { SetMasks(std::span<const PixelRect>(&mask, 1)); }
    // Writes only inside these rectangles from now on (and inside the clip),
    // so that one pass draws a shape into all of them. They must not overlap.
    void SetMasks(std::span<const PixelRect> masks);
    // Where writes land: the clip within the mask (the box of all masks).
    const PixelRect &Cut() const { return cut_; }
    // Under several masks, for a shape that sets no pixel outside box: if
    // one mask holds box, writes land only inside that one from now on (the
    // others see none of the shape), so that each span and pixel need not be
    // tested against all of them. Undone by Widen. Returns whether it
    // narrowed.
    bool NarrowTo(const PixelRect &box);
    void Widen() { CutMasks(); }
    // Whether every pixel of box lands: it lies within the clip and within
    // one mask.
    bool Holds(const PixelRect &box) const
    {
        return box.left >= cut_.left && box.right <= cut_.right && box.top >= cut_.top &&
               box.bottom <= cut_.bottom && (cuts_.empty() || HeldByACut(box));
    }

    // Pixels x0 ... x1 - 1 of row y, as far as they lie in the clip.
    void Span(int y, int x0, int x1)
    {
        if (y < cut_.top || y >= cut_.bottom)
            return;
        if (cuts_.empty())
            SpanIn(cut_, y, x0, x1);
        else
            SpanInCuts(y, x0, x1);
    }
    // One pixel, if it lies in the clip.
    void Dot(int x, int y)
    {
        if (x < cut_.left || x >= cut_.right || y < cut_.top || y >= cut_.bottom)
            return;
        if (!cuts_.empty() && !InCuts(x, y))
            return;
        buffer_.Row(y)[x] = pixel_;
        Touch(x, y, x + 1, y + 1);
    }
    // Lines whose pixels are all known to land, for a caller that steps many
    // in a row: it keeps what it needs by value, so that the caller's loop
    // need not read the writer again after each pixel it writes. Valid while
    // the writer's pixel, clip and masks stay as they are.
    class Lines
    {
    public:
        explicit Lines(SpanWriter &writer)
            : writer_(writer), pixels_(writer.buffer_.Row(0)), stride_(writer.buffer_.Stride()),
              value_(writer.pixel_), cut_(writer.cut_), oneCut_(writer.cuts_.empty())
        {
        }
        // As SpanWriter::Cut and Holds.
        const PixelRect &Cut() const { return cut_; }
        bool Holds(const PixelRect &box) const
        {
            return box.left >= cut_.left && box.right <= cut_.right && box.top >= cut_.top &&
                   box.bottom <= cut_.bottom && (oneCut_ || writer_.HeldByACut(box));
        }
        // The pixels of a line stepped one per row (vertical) or per column:
        // at major positions from ... last, the minor coordinate minor >> 16
        // growing by inc at each step (16.16 fixed point). The caller has made
        // sure that Holds their box, so no pixel is tested on its own, and
        // adds the box to the writer's touched one (AddTouched), once for many
        // lines if it likes.
        void Step(bool vertical, int from, int last, std::int64_t minor, std::int64_t inc) const
        {
            if (vertical) {
                Pixel *row = pixels_ + std::ptrdiff_t(from) * stride_;
                for (int i = from; i <= last; ++i) {
                    row[minor >> 16] = value_;
                    row += stride_;
                    minor += inc;
                }
            } else {
                for (int i = from; i <= last; ++i) {
                    pixels_[std::ptrdiff_t(minor >> 16) * stride_ + i] = value_;
                    minor += inc;
                }
            }
        }

    private:
        SpanWriter &writer_;
        Pixel *pixels_;
        std::ptrdiff_t stride_;
        Pixel value_;
        PixelRect cut_;
        bool oneCut_;
    };
    // Counts box as written (it must not be empty).
    void AddTouched(const PixelRect &box) { Touch(box.left, box.top, box.right, box.bottom); }
    // Rows top ... bottom - 1 between left and right - 1, cut to the clip.
    void Block(int left, int top, int right, int bottom)
    {
        if (cuts_.empty())
            BlockIn(cut_, PixelRect{left, top, right, bottom});
        else
            BlockInCuts(PixelRect{left, top, right, bottom});
    }

    // The box of every pixel written since the last call of ResetTouched.
    const PixelRect &Touched() const { return touched_; }
    void ResetTouched() { touched_ = PixelRect{}; }

private:
    // The clip within each mask: one rectangle in cut_ alone, or several in
    // cuts_ (and their box in cut_). Writing into several is kept out of
    // line, away from the inlined path every shape takes.
    void CutMasks();
    void SpanInCuts(int y, int x0, int x1);
    bool InCuts(int x, int y) const;
    bool HeldByACut(const PixelRect &box) const;
    void BlockInCuts(const PixelRect &block);
    void SpanIn(const PixelRect &cut, int y, int x0, int x1)
    {
        x0 = std::max(x0, cut.left);
        x1 = std::min(x1, cut.right);
        if (x0 >= x1)
            return;
        FillPixels(buffer_.Row(y) + x0, std::size_t(x1 - x0), pixel_);
        Touch(x0, y, x1, y + 1);
    }
    void BlockIn(const PixelRect &cut, const PixelRect &block)
    {
        const PixelRect r = block.Intersected(cut);
        if (r.IsEmpty())
            return;
        for (int y = r.top; y < r.bottom; ++y)
            FillPixels(buffer_.Row(y) + r.left, std::size_t(r.right - r.left), pixel_);
        Touch(r.left, r.top, r.right, r.bottom);
    }
    void Touch(int left, int top, int right, int bottom)
    {
        if (touched_.IsEmpty()) {
            touched_ = {left, top, right, bottom};
            return;
        }
        touched_.left = std::min(touched_.left, left);
        touched_.top = std::min(touched_.top, top);
        touched_.right = std::max(touched_.right, right);
        touched_.bottom = std::max(touched_.bottom, bottom);
    }

    PixelBuffer &buffer_;
    PixelRect clip_;
    std::vector<PixelRect> masks_;
    PixelRect cut_;
    std::vector<PixelRect> cuts_;
    Pixel pixel_ = 0xFF000000u;
    PixelRect touched_;
};

} // namespace zyk::raster
