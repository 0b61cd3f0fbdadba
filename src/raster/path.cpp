// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/path.h"

#include "raster/cubic_curve.h"

#include <algorithm>

namespace zyk::raster {

// Gathers a path or polygon as scene points, then turns them into a closed 26.6 outline. Map and
// MapPolygon refill points_ and starts_, which must stay the same length, and close each subpath;
// Finish then maps points_ to the device in place, checks the range and writes the outline. These
// buffers are members kept between calls, so two calls on one mapper must not overlap.
OutlineMapper::OutlineMapper(const DeviceScale &scale, const PixelRect &device)
    : scale_(scale), device_{double(device.left), double(device.top),
                             std::min(double(device.right - device.left), CoordinateLimit),
                             std::min(double(device.bottom - device.top), CoordinateLimit)},
      curveThreshold_(0.25 / scale.Scale())
{
}

// A subpath that does not end where it began gets a line back to its start.
void OutlineMapper::CloseSubpath()
{
    if (points_.empty())
        return;
    const PointF start = points_[subpathStart_];
    if (!SamePoint(points_.back(), start)) {
        points_.push_back(start);
        starts_.push_back(false);
    }
}

// Curves are flattened in scene coordinates, with a threshold that shrinks as
// the mapping enlarges. A curve wholly outside the device is replaced by its
// chord: nothing of it would show.
void OutlineMapper::CurveTo(PointF c1, PointF c2, PointF end)
{
    if (points_.empty())
        return;
    // The curve begins at the last point gathered, so the ops must be handled in order.
    const CubicCurve curve{points_.back(), c1, c2, end};
    bool outside = false;
    // The bounds are worked out only when the end lies outside the device, as an end inside
    // already means the curve may show.
    if (!device_.Contains(scale_.Map(end)))
        outside = !scale_.Map(curve.Bounds()).Overlaps(device_);
    if (outside)
        points_.push_back(end);
    else
        curve.Flatten(points_, curveThreshold_);
    // Flattening adds a varying number of points, none of which begins a subpath.
    starts_.resize(points_.size(), false);
}

bool OutlineMapper::Map(const Path &path, FillRule rule, Outline &out)
{
    points_.clear();
    starts_.clear();
    subpathStart_ = 0;
    const std::size_t count = path.Ops.size();
    for (std::size_t i = 0; i < count; ++i) {
        switch (path.Ops[i]) {
        case PathOp::MoveTo:
            if (i == count - 1)
                continue; // a move at the end starts nothing
            // Close the previous subpath before subpathStart_ moves on, or its closing line would
            // run to the wrong point.
            CloseSubpath();
            subpathStart_ = points_.size();
            points_.push_back(path.Points[i]);
            starts_.push_back(true);
            break;
        case PathOp::LineTo:
            points_.push_back(path.Points[i]);
            starts_.push_back(false);
            break;
        case PathOp::CurveTo:
            CurveTo(path.Points[i], path.Points[i + 1], path.Points[i + 2]);
            // Ops and Points share one index, so the two CurveData entries are stepped over
            // together with their points.
            i += 2;
            break;
        case PathOp::CurveData:
            break;
        }
    }
    // No move follows the last subpath to close it.
    CloseSubpath();
    return Finish(rule, out);
}

bool OutlineMapper::MapPolygon(std::span<const Point> points, FillRule rule, Outline &out)
{
    points_.clear();
    for (const Point &p : points)
        points_.push_back(PointF{double(p.x), double(p.y)});
    starts_.assign(points_.size(), false);
    subpathStart_ = 0;
    if (!points_.empty()) {
        starts_[0] = true;
        CloseSubpath();
    }
    return Finish(rule, out);
}

bool OutlineMapper::Finish(FillRule rule, Outline &out)
{
    // Cleared first, so a refused path leaves no points of an earlier one behind.
    out.Clear();
    out.Rule = rule;
    if (points_.empty())
        return true;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const PointF p = scale_.Map(points_[i]);
        points_[i] = p;
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // The extent is limited as well as each coordinate: x from -5000000 to 5000000 passes the
    // first tests but is refused for its width of 10000000, above 8388607.
    if (!(minX >= -CoordinateLimit && maxX <= CoordinateLimit && minY >= -CoordinateLimit &&
          maxY <= CoordinateLimit && maxX - minX <= CoordinateLimit &&
          maxY - minY <= CoordinateLimit))
        return false;
    out.Points.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // A start marks the point before it as the end of the previous subpath: two closed
        // triangles of four points each give Ends 3 and 7, the 7 added after the loop.
        if (starts_[i] && i != 0)
            out.Ends.push_back(int(out.Points.size()) - 1);
        out.Points.push_back(
            FixedPoint{RoundHalfAway(points_[i].x * 64), RoundHalfAway(points_[i].y * 64)});
    }
    out.Ends.push_back(int(out.Points.size()) - 1);
    return true;
}

} // namespace zyk::raster
