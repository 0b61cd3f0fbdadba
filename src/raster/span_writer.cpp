// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/span_writer.h"

namespace zyk::raster {

// Keeps pixel writes inside the clip and a set of mask rectangles. A change to either rebuilds the
// cuts through CutMasks, and the header's inline writers come to the loops here only while cuts_
// is not empty.
void SpanWriter::SetClip(const PixelRect &clip)
{
    clip_ = clip;
    CutMasks();
}

void SpanWriter::SetMasks(std::span<const PixelRect> masks)
{
    masks_.assign(masks.begin(), masks.end());
    CutMasks();
}

void SpanWriter::CutMasks()
{
    cuts_.clear();
    if (masks_.empty()) {
        cut_ = clip_;
        return;
    }
    // Starts empty, so masks that all miss the clip let nothing land, whereas no masks at all
    // leave the whole clip open.
    cut_ = PixelRect{};
    for (const PixelRect &mask : masks_) {
        const PixelRect cut = clip_.Intersected(mask);
        if (cut.IsEmpty())
            continue;
        cuts_.push_back(cut);
        cut_ = cut_.United(cut);
    }
    // A single remaining cut already equals cut_, so the writers can take their one-rectangle
    // path.
    if (cuts_.size() <= 1)
        cuts_.clear();
}

bool SpanWriter::NarrowTo(const PixelRect &box)
{
    if (cuts_.empty())
        return false;
    // Nothing lands outside the clip anyway.
    const PixelRect lands = box.Intersected(clip_);
    // The cuts end at the clip, so the box must too: with a clip ending at 100, a box 90 to 120
    // becomes 90 to 100 and fits a cut 80 to 100.
    for (const PixelRect &cut : cuts_)
        if (lands.left >= cut.left && lands.right <= cut.right && lands.top >= cut.top &&
            lands.bottom <= cut.bottom) {
            cut_ = cut;
            // masks_ stays untouched, so Widen can rebuild the cuts; SetClip and SetMasks also end
            // the narrowing.
            cuts_.clear();
            return true;
        }
    return false;
}

void SpanWriter::SpanInCuts(int y, int x0, int x1)
{
    for (const PixelRect &cut : cuts_)
        if (y >= cut.top && y < cut.bottom)
            SpanIn(cut, y, x0, x1);
}

bool SpanWriter::InCuts(int x, int y) const
{
    return std::any_of(cuts_.begin(), cuts_.end(), [&](const PixelRect &c) {
        return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
    });
}

bool SpanWriter::HeldByACut(const PixelRect &box) const
{
    // One cut must hold the whole box: 5 to 15 across cuts 0 to 10 and 10 to 20 gives false.
    return std::any_of(cuts_.begin(), cuts_.end(), [&](const PixelRect &c) {
        return box.left >= c.left && box.right <= c.right && box.top >= c.top &&
               box.bottom <= c.bottom;
    });
}

void SpanWriter::BlockInCuts(const PixelRect &block)
{
    // Each part is touched separately, so touched_ may also span the gaps between cuts.
    for (const PixelRect &cut : cuts_)
        BlockIn(cut, block);
}

} // namespace zyk::raster
