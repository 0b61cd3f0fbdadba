// SPDX-License-Identifier: GPL-3.0-or-later
// One-pixel lines without antialiasing, stepped as Qt's cosmetic stroker steps
// them: end points truncated to 26.6 fixed point, one pixel per row (mainly
// vertical lines) or per column (mainly horizontal ones) at the pixel centres,
// the minor coordinate in 16.16 fixed point. Where segments of a path meet,
// the stepper leaves out a pixel the last segment already set, fills the gap
// where the direction class changes, and extends a segment by half a pixel
// where the path turns back on itself. Lines are first cut in floating point
// to one pixel beyond the device rectangle, so the steps depend on the device's
// size but never on the clip. A dotted pen switches pixels on and off along
// the major axis in 1/64 pixel steps.
#pragma once

#include "raster/float_geometry.h"
#include "raster/path.h"
#include "raster/span_writer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

namespace zyk::raster {

class HairlineStepper
{
public:
    // device: the whole picture (which decides the cut); the writer clips.
    HairlineStepper(SpanWriter &out, const PixelRect &device, bool dotted);

    // A polyline or polygon of scene points, mapped to the device as it is
    // stepped. implicitClose: a segment from the last point back to the first
    // follows. A path whose last point is its first joins its first segment
    // to its last.
    void Polygon(std::span<const Point> points, const DeviceScale &scale, bool implicitClose);

    // A polyline stepped in pieces, each piece continuing where the last one
    // ended: StartPolyline with its first point, then ExtendPolyline with the
    // next points, as often as they come. The pixels are those of the whole
    // polyline stepped at once, provided closesOnStart says whether its last
    // point will be its first, and beforeLast is then the point before that.
    // Where the points repeat (a closed curve drawn over several turns) and
    // the stepper comes round in the same state, the repeats are passed over:
    // they would set the same pixels again.
    void StartPolyline(PointF first, bool closesOnStart, PointF beforeLast);
    void ExtendPolyline(std::span<const Point> points, const DeviceScale &scale);

    // Where a polyline stepped so far stands, to continue it later with a
    // stepper on the same buffer: Save after ExtendPolyline, Restore instead
    // of StartPolyline.
    struct State;
    State Save() const;
    // How many segments were passed over as repeats.
    std::size_t PassedOver() const { return passedOver_; }
    void Restore(const State &state);

    // One subpath of lines and cubic curves in device points (an ellipse
    // drawn as curves): BeginSubpath at its start, then its lines and curves
    // in order. closed: the subpath ends where it began (compared before
    // mapping); beforeLast and last are then its last two points (for a
    // curve its second control point and its end). A curve is halved, at
    // most six times, until the control points of each piece lie within
    // about a quarter pixel of its chord, and each piece is stepped as a line.
    void BeginSubpath(PointF start, bool closed, PointF beforeLast, PointF last);
    void LineTo(PointF to);
    void CurveTo(PointF c1, PointF c2, PointF to);

private:
    enum Direction : int
    {
        NoDirection = 0,
        TopToBottom = 0x1,
        BottomToTop = 0x2,
        LeftToRight = 0x4,
        RightToLeft = 0x8,
        VerticalMask = 0x3,
        HorizontalMask = 0xc,
    };
    struct PixelPos
    {
        int x = INT_MIN;
        int y = INT_MIN;
        friend bool operator==(const PixelPos &, const PixelPos &) = default;
    };
    class Dashes;
    // How the path stands where the next segment starts: the direction and
    // last pixel of the segment before, for the join.
    struct Joint
    {
        Direction lastDir = NoDirection;
        PixelPos lastPixel;
        bool lastAxisAligned = false;
    };

    // A segment as it is stepped: its major positions i ... is - 1 (i != is)
    // in the direction dir, the minor one m >> 16 at i, growing by inc (16.16).
    struct Steps
    {
        bool vertical = false;
        bool swapped = false;
        Direction dir = NoDirection;
        int i = 0;
        int is = 0;
        std::int64_t m = 0;
        std::int64_t inc = 0;
    };
    // Where a run of segments writes: straight into the pixels where a
    // segment's box is held, noting the box of those writes, which goes to
    // the writer's touched box once at the end of the run (AddTo).
    struct Run
    {
        explicit Run(SpanWriter &out) : lines(out) {}
        SpanWriter::Lines lines;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        void Add(const PixelRect &box)
        {
            left = std::min(left, box.left);
            top = std::min(top, box.top);
            right = std::max(right, box.right);
            bottom = std::max(bottom, box.bottom);
        }
        void AddTo(SpanWriter &out) const
        {
            if (left < right)
                out.AddTouched(PixelRect{left, top, right, bottom});
        }
    };

    void StartPath();
    bool Cut(double &x1, double &y1, double &x2, double &y2);
    void RememberLastSegment(PointF from, PointF to);
    bool Step(double x1, double y1, double x2, double y2);
    template <bool Dotted> bool StepLine(double x1, double y1, double x2, double y2);
    template <bool Dotted>
    bool StepFixed(Joint &joint, int x1, int y1, int x2, int y2, bool drawsAlone, Run &run);
    template <bool Held>
    void StepWholeSegment(Joint &joint, int x1, int y1, int x2, int y2, Run &run);
    template <bool Dotted, bool Held = false> void StepAndJoin(Joint &joint, Steps s, Run &run);
    std::size_t StepWhole(std::span<const Point> points, std::size_t from, std::size_t to, int k);
    void Subdivide(PointF *points, int level);

    SpanWriter &out_;
    double xmin_, xmax_, ymin_, ymax_;
    bool dotted_;
    int patternOffset_ = 0;
    Joint joint_;
    PointF current_;
    bool firstSegment_ = true;
    std::size_t passedOver_ = 0;
};

struct HairlineStepper::State
{
    int patternOffset = 0;
    Direction lastDir = NoDirection;
    PixelPos lastPixel;
    bool lastAxisAligned = false;
    PointF current;
    bool firstSegment = true;

    // Everything a segment's pixels and the state it leaves depend on, besides
    // the point it goes to.
    friend bool operator==(const State &a, const State &b)
    {
        return a.patternOffset == b.patternOffset && a.lastDir == b.lastDir &&
               a.lastPixel == b.lastPixel && a.lastAxisAligned == b.lastAxisAligned &&
               a.current.x == b.current.x && a.current.y == b.current.y &&
               a.firstSegment == b.firstSegment;
    }
};

} // namespace zyk::raster
