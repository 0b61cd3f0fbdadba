// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/curve_layer.h"

#include "raster/raster_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace zyk::raster {

// Keeps polylines of one pen drawn in a pixel layer of their own, so that curves which grow need
// only their new part drawn. Reset fixes size, scale, clip and pen and must come first: until then
// Extend returns an empty list. Extend compares each polyline with what was kept of it, then
// either clears everything or goes on, stepping thin pens from a saved state and refilling whole
// boxes for wide ones. It returns the changed areas, and LayOver writes the result onto a frame.
// bounds_ limits the work of clearing and laying over, and occupied_ holds one bit for each pixel.
void CurveLayer::Reset(int width, int height, double scale, const PixelRect &clip, Color pen,
                       int penWidth)
{
    if (pixels_.Width() != width || pixels_.Height() != height) {
        pixels_ = PixelBuffer(width, height);
        // The whole buffer counts as drawn, so that the Clear below zeroes every pixel of the new
        // one.
        bounds_ = PixelRect{0, 0, width, height};
        // Rounded up to whole words: a width of 100 takes (100 + 63) / 64 = 2 words.
        wordsPerRow_ = (std::size_t(std::max(width, 0)) + 63) / 64;
        occupied_.assign(wordsPerRow_ * std::size_t(std::max(height, 0)), 0);
    }
    // Must run before bounds_ is emptied, since it tells where the old curves lie.
    Clear(bounds_);
    bounds_ = PixelRect{};
    scale_ = scale;
    clip_ = clip.Intersected(PixelRect{0, 0, width, height});
    pen_ = pen;
    penWidth_ = penWidth;
    thin_ = IsThinPen(penWidth, scale);
    exact_ = true;
    writer_ = std::make_unique<SpanWriter>(pixels_, clip_);
    writer_->SetPixel(PixelOf(pen));
    // With nothing kept, the next Extend that is given a polyline finds the numbers unequal and
    // draws all afresh.
    kept_.clear();
}

void CurveLayer::Clear(const PixelRect &area)
{
    const PixelRect a = area.Intersected(PixelRect{0, 0, pixels_.Width(), pixels_.Height()});
    if (a.IsEmpty())
        return;
    const int firstWord = a.left >> 6;
    const int lastWord = (a.right - 1) >> 6;
    // The masks pick the area's bits in its outer words. For left 70 and right 130 the words are 1
    // and 2: firstMask drops bits 0 to 5 of word 1, lastMask keeps bits 0 and 1 of word 2, which
    // are the pixels 128 and 129.
    const std::uint64_t firstMask = ~std::uint64_t(0) << (a.left & 63);
    const std::uint64_t lastMask = ~std::uint64_t(0) >> (63 - ((a.right - 1) & 63));
    for (int y = a.top; y < a.bottom; ++y) {
        std::memset(pixels_.Row(y) + a.left, 0, std::size_t(a.right - a.left) * sizeof(Pixel));
        std::uint64_t *bits = occupied_.data() + std::size_t(y) * wordsPerRow_;
        for (int w = firstWord; w <= lastWord; ++w) {
            // Collects the bits outside the area. When first and last word are the same, both
            // sides are kept; words in between become 0.
            std::uint64_t keep = 0;
            if (w == firstWord)
                keep |= ~firstMask;
            if (w == lastWord)
                keep |= ~lastMask;
            bits[w] &= keep;
        }
    }
}

std::vector<PixelRect> CurveLayer::Extend(std::span<const std::span<const Point>> polylines)
{
    if (!writer_)
        return {};
    // The first segment of a polyline that ends on its start is stepped as
    // joining the last one: a curve that closes, or leaves its start again,
    // is drawn afresh with all others. So is one that went back.
    bool afresh = kept_.size() != polylines.size();
    bool anything = afresh;
    for (std::size_t i = 0; i < polylines.size() && !afresh; ++i) {
        const std::span<const Point> p = polylines[i];
        const bool closes = p.size() >= 2 && p.front() == p.back();
        const Kept &k = kept_[i];
        // Only the number of points and the closing are compared, not the coordinates: points
        // already drawn must stay as they were until the next Reset. An open curve that grows from
        // 5 to 8 points sets anything but not afresh.
        const bool same = p.size() == k.count && closes == k.closes;
        anything |= !same;
        afresh |= !same && (closes || k.closes || p.size() < k.count);
    }
    if (!anything)
        return {};
    std::vector<PixelRect> changed;
    if (afresh) {
        // The old curves vanish from this area, so the caller must hear of it even where nothing
        // new is drawn. The empty Kept entries then make every polyline start from its first
        // point.
        changed.push_back(bounds_);
        Clear(bounds_);
        bounds_ = PixelRect{};
        kept_.assign(polylines.size(), Kept{});
    }

    if (thin_) {
        for (std::size_t i = 0; i < polylines.size(); ++i)
            changed.push_back(StepThin(polylines[i], kept_[i]));
    } else {
        // Around the last kept point the pen's end becomes a corner; beyond
        // it lie the new points. Each such area is filled again from all
        // curves, since another curve may cross it.
        std::vector<PixelRect> areas;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            const std::span<const Point> p = polylines[i];
            Kept &k = kept_[i];
            if (p.size() != k.count) {
                // Starts at the last kept point, not the first new one: with 10 points kept of 13
                // the box spans points 9 to 12, and so holds the new corner at point 9.
                const std::size_t from = k.count > 0 ? k.count - 1 : 0;
                areas.push_back(
                    BoxOf(p.subspan(from))
                        .Intersected(PixelRect{0, 0, pixels_.Width(), pixels_.Height()}));
            }
            k.count = p.size();
            k.closes = p.size() >= 2 && p.front() == p.back();
        }
        // Runs after all boxes are known. Each fill draws all curves in full, so areas that
        // overlap may be cleared and filled in turn without losing anything.
        for (const PixelRect &area : areas) {
            if (area.IsEmpty())
                continue;
            Clear(area);
            FillWide(polylines, area);
            changed.push_back(area);
        }
    }
    // The old bounds are empty on the first call after a Reset, and so is the result for a thin
    // curve that did not grow.
    std::erase_if(changed, [](const PixelRect &r) { return r.IsEmpty(); });
    for (const PixelRect &r : changed) {
        bounds_ = bounds_.United(r);
        // Reads the pixels, so it has to follow the drawing.
        NoteOccupied(r);
    }
    return changed;
}

void CurveLayer::NoteOccupied(const PixelRect &area)
{
    // Pixels are only added between clears (which clear their bits too).
    const PixelRect a = area.Intersected(PixelRect{0, 0, pixels_.Width(), pixels_.Height()});
    if (a.IsEmpty())
        return;
    for (int y = a.top; y < a.bottom; ++y) {
        std::uint64_t *bits = occupied_.data() + std::size_t(y) * wordsPerRow_;
        const Pixel *row = pixels_.Row(y);
        // Zero is what Clear leaves, so it counts as not drawn. Pixel 70 sets bit 6 of word 1.
        for (int x = a.left; x < a.right; ++x)
            if (row[x] != 0)
                bits[x >> 6] |= std::uint64_t(1) << (x & 63);
    }
}

void CurveLayer::LayOver(PixelBuffer &frame, const PixelRect &area) const
{
    // Cut to the bounds, so that an empty layer costs nothing, and to the part both buffers share,
    // as their sizes may differ.
    const PixelRect a = area.Intersected(bounds_).Intersected(
        PixelRect{0, 0, std::min(pixels_.Width(), frame.Width()),
                  std::min(pixels_.Height(), frame.Height())});
    if (a.IsEmpty())
        return;
    const int firstWord = a.left >> 6;
    const int lastWord = (a.right - 1) >> 6;
    const std::uint64_t firstMask = ~std::uint64_t(0) << (a.left & 63);
    const std::uint64_t lastMask = ~std::uint64_t(0) >> (63 - ((a.right - 1) & 63));
    // Every pixel of the layer is the pen's: the bits alone say what to
    // write, and the layer's own rows (one cache line for each pixel of a
    // curve that crosses rows) are not read.
    const Pixel pen = PixelOf(pen_);
    for (int y = a.top; y < a.bottom; ++y) {
        const std::uint64_t *bits = occupied_.data() + std::size_t(y) * wordsPerRow_;
        Pixel *out = frame.Row(y);
        for (int w = firstWord; w <= lastWord; ++w) {
            std::uint64_t word = bits[w];
            if (w == firstWord)
                word &= firstMask;
            if (w == lastWord)
                word &= lastMask;
            // Takes the lowest set bit and then removes it, so the loop runs once for each pixel
            // drawn: bits 2 and 4 of word 1 give x = 66 and then 68.
            while (word != 0) {
                const int x = w * 64 + std::countr_zero(word);
                word &= word - 1;
                out[x] = pen;
            }
        }
    }
}

PixelRect CurveLayer::StepThin(std::span<const Point> points, Kept &kept)
{
    const std::size_t n = points.size();
    if (n == kept.count)
        return {};
    // Touched then covers this polyline's new pixels alone.
    writer_->ResetTouched();
    const DeviceScale scale(scale_);
    HairlineStepper stepper(*writer_, PixelRect{0, 0, pixels_.Width(), pixels_.Height()}, false);
    auto at = [&](std::size_t i) {
        return scale.Map(PointF{double(points[i].x), double(points[i].y)});
    };
    if (n >= 2) {
        // With fewer than two points kept nothing was drawn and no state saved, so the line begins
        // at its first point.
        if (kept.count < 2) {
            // As the canvas starts a polyline (one point alone draws nothing).
            const bool closes = points.front() == points.back();
            stepper.StartPolyline(at(0), closes, at(n > 2 ? n - 2 : n - 1));
            stepper.ExtendPolyline(points.subspan(1), scale);
        } else {
            stepper.Restore(kept.state);
            // Hands over the new points only, since the restored state stands at the last kept
            // one. Extend has reset the count of a curve that got shorter, so the count is never
            // past the end here.
            stepper.ExtendPolyline(points.subspan(kept.count), scale);
        }
        kept.state = stepper.Save();
    }
    kept.count = n;
    kept.closes = n >= 2 && points.front() == points.back();
    return writer_->Touched();
}

void CurveLayer::FillWide(std::span<const std::span<const Point>> polylines, const PixelRect &area)
{
    RasterCanvas canvas(pixels_, scale_, clip_);
    // The mask confines the full polylines to the area just cleared; pixels outside it stay as
    // they are.
    canvas.SetMask(area);
    canvas.SetPenColor(pen_);
    canvas.SetPenWidth(penWidth_);
    for (const std::span<const Point> p : polylines)
        canvas.Polyline(p);
    // Once a fill was not exact, this stays false until Reset.
    exact_ &= canvas.Exact();
}

PixelRect CurveLayer::BoxOf(std::span<const Point> points) const
{
    if (points.empty())
        return {};
    const Extent e = ExtentOf(points);
    // A miter corner reaches no further than twice the pen's width.
    const double s = scale_;
    // Room in device pixels: a pen of width 3 at scale 2 gives 2 * 3 * 2 + 3 = 15. Points from x =
    // 10 to 20 then give left 5 and right 56, the right edge being exclusive.
    const double room = 2.0 * std::max(penWidth_, 1) * s + 3.0;
    // Converting a double beyond the range of int is undefined, so the value is limited first,
    // which also leaves room for the + 1 below.
    auto cut = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return PixelRect{cut(std::floor(e.x1 * s - room)), cut(std::floor(e.y1 * s - room)),
                     cut(std::ceil(e.x2 * s + room)) + 1, cut(std::ceil(e.y2 * s + room)) + 1};
}

} // namespace zyk::raster
