// The curve's vertices, computed once per parameter set and kept: an animation
// tick only reads further along. The vertices are bit for bit those that the
// full scene computes, by the same function (CurvePoint) on the same sines and
// cosines; sines and cosines of whole degrees come from a table of exactly the
// values the scene would compute.
#pragma once

#include "draw/rolling_circle_scene.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zyk {

// sin and cos of x degrees, as sin(x * pi / 180) and cos(x * pi / 180), kept for
// whole non-negative x up to a limit; other x are computed on each call.
class WholeDegreeTrig
{
public:
    static constexpr std::int64_t Limit = 65536;

    void SinCos(double x, double &s, double &c);

private:
    std::vector<double> sin_;
    std::vector<double> cos_;
};

class CurveVertices
{
public:
    // Starts afresh when the curve's parameters differ from the kept ones.
    void Use(const SceneLayout &layout, const CurvePlacement &curve);
    // Vertices 0 ... n (0 is the start point), without ShiftX.
    std::span<const Point> UpTo(int n, WholeDegreeTrig &trig);

    // How many of the segments 1 ... n must be drawn to paint every pixel of all
    // n: once the vertices repeat with a period p (the curve has closed and runs
    // over itself), segments beyond p + 2 repeat earlier ones in the same
    // surroundings. The vertices up to n must have been computed.
    int SegmentsToDraw(int n);

    // The period the vertices up to n were seen to repeat with, or 0.
    int Period() const { return period_; }

private:
    struct Key
    {
        double distance = 0.0, ySign = 0.0;
        int r = 0, d = 0, base = 0, centerY = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };
    Key key_;
    bool valid_ = false;
    SceneLayout layout_;
    CurvePlacement curve_;
    std::vector<Point> points_;
    // The period the curve closes with, 0 when there is none to rely on; checked
    // against the vertices up to checkedUpTo_.
    int period_ = 0;
    int checkedUpTo_ = 0;
};

} // namespace zyk
