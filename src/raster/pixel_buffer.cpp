// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pixel_buffer.h"

#include "raster/span_writer.h"

namespace zyk::raster {

// Sets up a picture over its own storage or borrowed rows, both reached through the same pointer,
// size and stride. Refused arguments leave an empty buffer, on which Fill does nothing.
PixelBuffer::PixelBuffer(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    own_.resize(std::size_t(width) * std::size_t(height));
    pixels_ = own_.data();
    width_ = width;
    height_ = height;
    stride_ = width;
}

PixelBuffer PixelBuffer::View(Pixel *pixels, int width, int height, std::ptrdiff_t stride)
{
    PixelBuffer view;
    if (pixels == nullptr || width < 1 || height < 1 || stride < width)
        return view;
    view.pixels_ = pixels;
    view.width_ = width;
    view.height_ = height;
    view.stride_ = stride;
    return view;
}

void PixelBuffer::Fill(Pixel value)
{
    // Filled row by row, since a view's stride may exceed its width and the pixels between rows
    // must stay untouched.
    for (int y = 0; y < height_; ++y)
        FillPixels(Row(y), std::size_t(width_), value);
}

} // namespace zyk::raster
