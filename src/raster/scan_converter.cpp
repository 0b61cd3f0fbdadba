// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/scan_converter.h"

#include <algorithm>

namespace zyk::raster {

namespace {

constexpr std::int64_t One = 65536; // 1.0 in 16.16
constexpr std::int64_t Half = One / 2;

} // namespace

void ScanConverter::Fill(const Outline &outline, const PixelRect &clip, SpanWriter &out)
{
    const std::vector<FixedPoint> &p = outline.Points;
    if (p.size() < 3 || outline.Ends.empty() || clip.IsEmpty())
        return;
    std::int64_t minY = p[0].y, maxY = p[0].y;
    for (const FixedPoint &v : p) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Rows whose centres the outline's height reaches.
    top_ = std::max(clip.top, int((minY + 32) >> 6));
    bottom_ = std::min(clip.bottom - 1, int((maxY - 32) >> 6));
    if (top_ > bottom_)
        return;
    leftFP_ = std::int64_t(clip.left) * One;
    rightFP_ = std::int64_t(clip.right) * One;

    edges_.clear();
    std::size_t first = 0;
    for (const int end : outline.Ends) {
        for (std::size_t j = first; j < std::size_t(end); ++j)
            AddEdge(p[j], p[j + 1]);
        first = std::size_t(end) + 1;
    }
    Scan(outline.Rule, out);
}

void ScanConverter::AddEdge(FixedPoint a, FixedPoint b)
{
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    int top = std::max(top_, int((a.y + 32) >> 6));
    int bottom = std::min(bottom_, int((b.y - 32) >> 6));
    if (top > bottom)
        return;

    // x at the pixel centres: the vertex is moved by half a pixel so that
    // truncating x later finds the first pixel whose centre lies right of it.
    const std::int64_t ax = Half + a.x * 1024;
    if (b.x == a.x) {
        edges_.push_back({std::clamp(ax, leftFP_, rightFP_), 0, top, bottom, winding});
        return;
    }
    const double slope = double(b.x - a.x) / double(b.y - a.y);
    const std::int64_t step = std::int64_t(slope * 65536.);
    std::int64_t x = ax + ((step * (std::int64_t(top) * One + Half - a.y * 1024)) >> 16);

    // Most edges lie strictly between the sides, where there is nothing to
    // fold.
    const std::int64_t last = x + step * (bottom - top);
    if (std::min(x, last) > leftFP_ && std::max(x, last) < rightFP_) {
        edges_.push_back({x, step, top, bottom, winding});
        return;
    }
    if (FoldAtSide(x, top, bottom, step, leftFP_, winding))
        return;
    if (FoldAtSide(x, top, bottom, step, rightFP_, winding))
        return;
    edges_.push_back({x, step, top, bottom, winding});
}

// The part of an edge beyond a side of the clip becomes a vertical edge on that
// side (it still counts for the winding of what lies between); returns whether
// nothing of the edge is left inside.
bool ScanConverter::FoldAtSide(std::int64_t &x, int &top, int &bottom, std::int64_t step,
                               std::int64_t side, int winding)
{
    const bool right = side == rightFP_;
    const auto onSide = [&](int from, int to) { edges_.push_back({side, 0, from, to, winding}); };

    if (x == side) {
        if ((step > 0) ^ right)
            return false;
        onSide(top, bottom);
        return true;
    }
    const std::int64_t last = x + step * (bottom - top);
    if (last == side) {
        if ((step < 0) ^ right)
            return false;
        onSide(top, bottom);
        return true;
    }
    if ((last < side) ^ (x < side)) {
        // Rows, in 16.16, until the edge crosses the side.
        const auto rows = std::int64_t(double(side - x) / (double(step) * (1. / 65536.)));
        if ((x < side) ^ right) { // the first rows lie beyond the side
            const int height = int((rows + 1) >> 16);
            const int middle = top + height;
            onSide(top, middle);
            if (middle == bottom)
                return true;
            x += step * (height + 1);
            top = middle + 1;
        } else { // the last rows lie beyond the side
            const int height = int(rows >> 16);
            const int middle = top + height;
            if (middle != bottom) {
                onSide(middle + 1, bottom);
                bottom = middle;
            }
        }
        return false;
    }
    if ((x < side) ^ right) { // wholly beyond the side
        onSide(top, bottom);
        return true;
    }
    return false;
}

// Every edge starts within top_ ... bottom_. Where there are not many more
// rows than edges, counting the edges of each row sorts them in two passes
// (in any order within a row: the scan sorts by x what starts there).
void ScanConverter::SortByTop()
{
    const std::size_t rows = std::size_t(bottom_ - top_) + 1;
    if (rows > 4 * edges_.size()) {
        std::sort(edges_.begin(), edges_.end(),
                  [](const Edge &a, const Edge &b) { return a.top < b.top; });
        return;
    }
    starts_.assign(rows + 1, 0);
    for (const Edge &e : edges_)
        ++starts_[std::size_t(e.top - top_) + 1];
    for (std::size_t i = 1; i < rows; ++i)
        starts_[i] += starts_[i - 1];
    sorted_.resize(edges_.size());
    for (const Edge &e : edges_)
        sorted_[starts_[std::size_t(e.top - top_)]++] = e;
    edges_.swap(sorted_);
}

void ScanConverter::Scan(FillRule rule, SpanWriter &out)
{
    if (edges_.empty())
        return;
    SortByTop();
    const int mask = rule == FillRule::Winding ? ~0 : 1;
    active_.clear();
    // Only the rows where writes land are scanned. An edge steps by whole
    // 16.16 units per row, so one that began above them is brought down to
    // their first row exactly; the order of edges at the same x sets no pixel.
    const int first = std::max(edges_.front().top, out.Cut().top);
    const int last = std::min(bottom_, out.Cut().bottom - 1);
    std::size_t next = 0;
    for (; next < edges_.size() && edges_[next].top < first; ++next) {
        Edge &e = edges_[next];
        if (e.bottom < first)
            continue;
        e.x += e.step * (first - e.top);
        active_.push_back(&e);
    }
    for (int y = first; y <= last; ++y) {
        for (; next < edges_.size() && edges_[next].top == y; ++next)
            active_.push_back(&edges_[next]);
        // Mostly in order already from the row before: insertion sort by x.
        for (std::size_t i = 1; i < active_.size(); ++i) {
            Edge *e = active_[i];
            std::size_t j = i;
            for (; j > 0 && e->x < active_[j - 1]->x; --j)
                active_[j] = active_[j - 1];
            active_[j] = e;
        }
        int x = 0;
        int winding = 0;
        std::size_t kept = 0;
        for (Edge *e : active_) {
            const int current = int(e->x >> 16);
            if (winding & mask)
                out.Span(y, x, current);
            x = current;
            winding += e->winding;
            if (e->bottom != y) {
                e->x += e->step;
                active_[kept++] = e;
            }
        }
        active_.resize(kept);
        if (active_.empty() && next == edges_.size())
            break;
    }
}

} // namespace zyk::raster
