// SPDX-License-Identifier: GPL-3.0-or-later
// The curve's vertices, computed once per parameter set and kept: an animation
// tick only reads further along. The vertices are bit for bit those that the
// full scene computes, by the same function (CurvePoint) on the same sines and
// cosines; sines and cosines of whole degrees come from a table of exactly the
// values the scene would compute.
#pragma once

#include "draw/rolling_circle_scene.h"

#include <array>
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

    void SinCos(double x, double &s, double &c)
    {
        if (x >= 0.0 && x < double(cos_.size())) {
            const auto i = std::size_t(x);
            if (double(i) == x) {
                s = sin_[i];
                c = cos_[i];
                return;
            }
        }
        Compute(x, s, c);
    }

    // sin and cos of x degrees computed on the spot: the same values SinCos
    // gives, without growing the table (which keeps pointers into it valid).
    static void Direct(double x, double &s, double &c);

    // The kept sines and cosines of 0 ... n degrees, or nullptr when n is past
    // the limit; for a caller that reads them in a row.
    const double *SinesUpTo(int n)
    {
        Ensure(n);
        return n >= 0 && std::size_t(n) < sin_.size() ? sin_.data() : nullptr;
    }
    const double *CosinesUpTo(int n)
    {
        Ensure(n);
        return n >= 0 && std::size_t(n) < cos_.size() ? cos_.data() : nullptr;
    }

private:
    void Compute(double x, double &s, double &c);
    void Ensure(int n)
    {
        if (n >= 0 && std::size_t(n) >= cos_.size() && n <= Limit) {
            double s, c;
            Compute(double(n), s, c);
        }
    }

    std::vector<double> sin_;
    std::vector<double> cos_;
};

class CurveVertices
{
public:
    // Starts afresh when the curve's parameters differ from the kept ones and
    // from those used before them, which are kept too.
    void Use(const SceneLayout &layout, const CurvePlacement &curve);
    // Vertices 0 ... n (0 is the start point), without ShiftX.
    std::span<const Point> UpTo(int n, WholeDegreeTrig &trig);

    // The number of degrees after which the curve would close on itself if the
    // ratio A / r (or D / r) were exact, or 0; the vertices need not repeat
    // with it exactly, rounding may put one a pixel off.
    int Period() const { return now_.period; }

private:
    void KeepTurnsK(std::size_t count);
    static constexpr std::size_t BlockTurns = 64;

    struct Key
    {
        double distance = 0.0, ySign = 0.0;
        int r = 0, d = 0, base = 0, centerY = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };
    // What is kept for one set of parameters.
    struct Kept
    {
        Key key;
        bool valid = false;
        SceneLayout layout;
        CurvePlacement curve;
        std::vector<Point> points;
        int period = 0;
        // Vertices of the first period whose twins in later turns are computed
        // rather than copied, as they lie close to where rounding changes.
        std::vector<std::size_t> uncertain;
        double edgeMargin = 0.0;
        // sin and cos of k i degrees for i = 0, 1, ..., near enough (KeepTurnsK):
        // they depend only on the ratio k, which an offset change leaves alone, so
        // they outlive the vertices.
        double ratio = 0.0;
        std::vector<double> sinK;
        std::vector<double> cosK;
        // sin and cos of k j degrees for j = 0 ... BlockTurns - 1, the turns
        // within a block of KeepTurnsK.
        double blockRatio = 0.0;
        bool blockKnown = false;
        std::array<double, BlockTurns> blockSin{};
        std::array<double, BlockTurns> blockCos{};
    };
    // The vertices in use, and those of the parameters used before: a slider
    // going back and forth finds them again.
    Kept now_;
    Kept spare_;
};

} // namespace zyk
