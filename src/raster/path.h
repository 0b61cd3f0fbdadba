// SPDX-License-Identifier: GPL-3.0-or-later
// Paths of lines and cubic curves, the device mapping, and filling a path the
// way Qt's raster engine fills one without antialiasing: curves flattened
// before the mapping (finer as the mapping enlarges), every subpath closed
// back to its start, vertices rounded to 26.6 fixed point and handed to the
// scan converter.
#pragma once

#include "draw/canvas.h"
#include "raster/float_geometry.h"
#include "raster/scan_converter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zyk::raster {

enum class PathOp : std::uint8_t
{
    MoveTo,
    LineTo,
    CurveTo,   // first control point of a cubic
    CurveData, // its second control point and end
};

struct Path
{
    std::vector<PointF> Points;
    std::vector<PathOp> Ops;

    void Clear()
    {
        Points.clear();
        Ops.clear();
    }
    void MoveTo(PointF p) { Add(PathOp::MoveTo, p); }
    void LineTo(PointF p) { Add(PathOp::LineTo, p); }
    void CubicTo(PointF c1, PointF c2, PointF end)
    {
        Add(PathOp::CurveTo, c1);
        Add(PathOp::CurveData, c2);
        Add(PathOp::CurveData, end);
    }

private:
    void Add(PathOp op, PointF p)
    {
        Ops.push_back(op);
        Points.push_back(p);
    }
};

// From the scene's pixels to device pixels: the scale of a high-density
// screen (1 maps nothing).
class DeviceScale
{
public:
    explicit DeviceScale(double scale = 1.0) : scale_(scale) {}

    double Scale() const { return scale_; }
    bool IsIdentity() const { return scale_ == 1.0; }
    PointF Map(PointF p) const
    {
        if (IsIdentity())
            return p;
        return {scale_ * p.x + 0.0, scale_ * p.y + 0.0};
    }
    RectF Map(const RectF &r) const
    {
        if (IsIdentity())
            return {r.x + 0.0, r.y + 0.0, r.w, r.h};
        double x = scale_ * r.x + 0.0, y = scale_ * r.y + 0.0;
        double w = scale_ * r.w, h = scale_ * r.h;
        if (w < 0) {
            w = -w;
            x -= w;
        }
        if (h < 0) {
            h = -h;
            y -= h;
        }
        return {x, y, w, h};
    }

private:
    double scale_;
};

// The largest device coordinate the fixed-point rasterisers take as they are;
// a shape reaching beyond it is not drawn here (see RasterCanvas::Exact).
inline constexpr double CoordinateLimit = (1 << 23) - 1;

// Turns paths into outlines for the scan converter.
class OutlineMapper
{
public:
    // device: the whole picture; curves wholly outside it are not flattened.
    OutlineMapper(const DeviceScale &scale, const PixelRect &device);

    // A path of move-tos, line-tos and cubics (in scene coordinates) as a
    // closed outline with the given rule. Returns false when the path reaches
    // beyond CoordinateLimit (the outline is then empty).
    bool Map(const Path &path, FillRule rule, Outline &out);
    // The same for a polygon of whole scene pixels: one subpath.
    bool MapPolygon(std::span<const Point> points, FillRule rule, Outline &out);

private:
    void CloseSubpath();
    void CurveTo(PointF c1, PointF c2, PointF end);
    bool Finish(FillRule rule, Outline &out);

    DeviceScale scale_;
    RectF device_;
    double curveThreshold_;
    std::vector<PointF> points_;
    std::vector<bool> starts_; // whether points_[i] begins a subpath
    std::size_t subpathStart_ = 0;
};

} // namespace zyk::raster
