// SPDX-License-Identifier: GPL-3.0-or-later
// The curves of an animation on a layer of their own, extended as the wheels
// roll on: each curve is a polyline that only gains points from frame to
// frame, and the layer holds exactly the pixels the whole polylines set when
// drawn at once (zero where no curve is). A one-pixel pen is continued where
// its stepping stopped; a wide pen's outline is filled again, but only where
// the new points changed it (around the last kept point and the new ones):
// elsewhere the outline of the longer polyline covers the same pixels.
#pragma once

#include "draw/canvas.h"
#include "raster/hairline.h"
#include "raster/pixel_buffer.h"
#include "raster/span_writer.h"

#include <memory>
#include <span>
#include <vector>

namespace zyk::raster {

class CurveLayer
{
public:
    // Starts afresh with an empty layer of width x height device pixels, for
    // polylines in scene coordinates drawn at scale (the painter's, as
    // PainterScale gives it) under clip (as the whole
    // frame is) with a solid pen of that colour and width.
    void Reset(int width, int height, double scale, const PixelRect &clip, Color pen, int penWidth);
    // Brings each curve to its polyline (the points so far; a curve that was
    // given fewer points before keeps them as its start). Returns the device
    // boxes of the pixels that may have changed, one for each curve that grew
    // (the two curves grow far apart, and one box holding both would make a
    // tick recompose most of the frame).
    std::vector<PixelRect> Extend(std::span<const std::span<const Point>> polylines);

    const PixelBuffer &Pixels() const { return pixels_; }
    // Copies the layer's pixels inside area onto frame (of the layer's size)
    // where the layer holds one: source-over, as every pixel is opaque or
    // zero. Its cost follows the curves inside area (and one word of bits
    // per 64 pixels of each row), not the area's size.
    void LayOver(PixelBuffer &frame, const PixelRect &area) const;
    // The box of every pixel the layer holds.
    const PixelRect &Bounds() const { return bounds_; }
    // Whether the raster canvas drew every shape exactly.
    bool Exact() const { return exact_; }

private:
    struct Kept
    {
        std::size_t count = 0; // points drawn
        bool closes = false;   // the last of them is the first
        HairlineStepper::State state;
    };

    // Clears the pixels of area and their bits.
    void Clear(const PixelRect &area);
    // Notes which pixels of area now hold one of the layer.
    void NoteOccupied(const PixelRect &area);
    PixelRect StepThin(std::span<const Point> points, Kept &kept);
    void FillWide(std::span<const std::span<const Point>> polylines, const PixelRect &area);
    PixelRect BoxOf(std::span<const Point> points) const;

    PixelBuffer pixels_;
    std::unique_ptr<SpanWriter> writer_;
    double scale_ = 1.0;
    PixelRect clip_;
    Color pen_ = colors::Red;
    int penWidth_ = 1;
    bool thin_ = true;
    bool exact_ = true;
    PixelRect bounds_;
    std::vector<Kept> kept_;
    // One bit per pixel, set exactly where the layer holds one: a tick lays
    // the curves over a large part of the frame, where they hold only a few
    // pixels of each row, and so visits only those (and a word of bits per 64
    // pixels).
    std::vector<std::uint64_t> occupied_;
    std::size_t wordsPerRow_ = 0;
};

} // namespace zyk::raster
