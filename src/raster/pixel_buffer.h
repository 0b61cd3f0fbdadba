// SPDX-License-Identifier: GPL-3.0-or-later
// A picture as 32-bit pixels, row after row: each pixel 0xFFRRGGBB in the
// machine's byte order, the layout of QImage::Format_RGB32, so a QImage can
// wrap the rows without copying them. The buffer either owns its pixels or
// views rows that belong to someone else (a QImage, a browser's canvas).
#pragma once

#include "draw/canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zyk::raster {

using Pixel = std::uint32_t;

// The opaque pixel of a colour.
constexpr Pixel PixelOf(Color c)
{
    return 0xFF000000u | (Pixel(RedOf(c)) << 16) | (Pixel(GreenOf(c)) << 8) | Pixel(BlueOf(c));
}

class PixelBuffer
{
public:
    // An empty buffer of no size.
    PixelBuffer() = default;
    // Owns width x height pixels (uninitialised); sizes below 1 give an empty
    // buffer.
    PixelBuffer(int width, int height);
    // Views the rows of someone else's pixels; stride is the distance from one
    // row to the next, in pixels. The pixels must outlive the view.
    static PixelBuffer View(Pixel *pixels, int width, int height, std::ptrdiff_t stride);
    // Moving keeps the pixels where they are; a copy would have to decide
    // whose pixels it views, so there is none.
    PixelBuffer(PixelBuffer &&) = default;
    PixelBuffer &operator=(PixelBuffer &&) = default;
    PixelBuffer(const PixelBuffer &) = delete;
    PixelBuffer &operator=(const PixelBuffer &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }
    Pixel *Row(int y) { return pixels_ + y * stride_; }
    const Pixel *Row(int y) const { return pixels_ + y * stride_; }
    Pixel *Data() { return pixels_; }
    const Pixel *Data() const { return pixels_; }

    void Fill(Pixel value);

private:
    std::vector<Pixel> own_;
    Pixel *pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
};

} // namespace zyk::raster
