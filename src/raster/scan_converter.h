// SPDX-License-Identifier: GPL-3.0-or-later
// Filling closed outlines without antialiasing, with the rules of Qt's aliased
// scan converter: vertices in 26.6 fixed point, a pixel filled when its centre
// lies inside, edges stepped row by row in 16.16 fixed point from where they
// cross the first pixel centre, and edges beyond the left or right side of the
// clip folded onto that side so that they keep their winding.
#pragma once

#include "raster/span_writer.h"

#include <cstdint>
#include <vector>

namespace zyk::raster {

// A vertex in 26.6 fixed point (1/64 pixel).
struct FixedPoint
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

enum class FillRule
{
    OddEven,
    Winding,
};

// Closed outlines: contour i runs from the vertex after the end of contour i - 1
// to vertex Ends[i]. A contour is not closed for it: its last vertex must
// repeat its first where an edge is to join them.
struct Outline
{
    std::vector<FixedPoint> Points;
    std::vector<int> Ends;
    FillRule Rule = FillRule::OddEven;

    void Clear()
    {
        Points.clear();
        Ends.clear();
    }
};

class ScanConverter
{
public:
    // Fills outline within clip (which lies within the writer's buffer).
    void Fill(const Outline &outline, const PixelRect &clip, SpanWriter &out);

private:
    struct Edge
    {
        std::int64_t x;    // 16.16, at the centre of row top
        std::int64_t step; // 16.16 per row
        int top, bottom;   // first and last row
        int winding;
    };

    void AddEdge(FixedPoint a, FixedPoint b);
    bool FoldAtSide(std::int64_t &x, int &top, int &bottom, std::int64_t step, std::int64_t side,
                    int winding);
    void SortByTop();
    void Scan(FillRule rule, SpanWriter &out);

    std::vector<Edge> edges_;
    std::vector<Edge *> active_;
    std::vector<Edge> sorted_;        // SortByTop's output, kept for its capacity
    std::vector<std::size_t> starts_; // SortByTop's count of edges above each row
    int top_ = 0;
    int bottom_ = 0;
    std::int64_t leftFP_ = 0;
    std::int64_t rightFP_ = 0;
};

} // namespace zyk::raster
