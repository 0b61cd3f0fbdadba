// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/curve_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace zyk {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// Turns of the roll angle after which a curve of ratio A / r (or D / r) closes:
// r / gcd(A, r), as long as that is a whole number of turns that fits.
int ClosingTurns(double distance, int r)
{
    if (r <= 0 || distance != std::floor(distance) || std::fabs(distance) > 1e9)
        return 0;
    const std::int64_t a = std::int64_t(std::fabs(distance));
    const std::int64_t g = std::gcd(a, std::int64_t(r));
    const std::int64_t turns = g == 0 ? 1 : r / g;
    return turns <= 1000 ? int(turns) : 0;
}

// A vertex's x and y side by side, computed and rounded together in one vector
// register (GCC's and Clang's vector extensions; on x86-64 SSE2).
using Pair = double __attribute__((vector_size(16)));
using PixelPair = std::int32_t __attribute__((vector_size(8)));

// RoundToPixel of both lanes, without a branch or a library call: NaN becomes
// 0, the clamp to +-100000 comes first (which rounds to the same bound as
// clamping afterwards), and adding and taking away 1.5 * 2^52 rounds to a whole
// number in the current rounding mode, as nearbyint does.
inline PixelPair RoundNear(Pair v)
{
    constexpr double Limit = 100000.0;
    constexpr double Shift = 6755399441055744.0; // 1.5 * 2^52
    const Pair zero = {0.0, 0.0}, low = {-Limit, -Limit}, high = {Limit, Limit};
    const Pair shift = {Shift, Shift};
    v = v == v ? v : zero;
    v = v > low ? v : low;
    v = v < high ? v : high;
    return __builtin_convertvector((v + shift) - shift, PixelPair);
}

// Whether a coordinate pair lies within margin of a value where rounding to a
// whole pixel changes (a half), or outside the range rounded by the shift (NaN
// included). Both lanes at once, as RoundNear rounds them, the magnitudes
// taken by clearing the sign bits. Where it does not, the pair rounds to whole,
// which it is given: (v + shift) - shift.
inline bool NearRoundingEdge(Pair v, Pair whole, double margin)
{
    using Bits = std::int64_t __attribute__((vector_size(16)));
    const Bits magnitude = {INT64_MAX, INT64_MAX};
    const Pair off = Pair(Bits(v - whole) & magnitude); // 0 ... 0.5
    const Pair size = Pair(Bits(v) & magnitude);
    const Pair edge = {0.5 - margin, 0.5 - margin};
    const Pair range = {99999.0, 99999.0};
    const Bits inside = (off < edge) & (size < range);
    return (inside[0] & inside[1]) == 0;
}

inline Pair Whole(Pair v)
{
    constexpr double Shift = 6755399441055744.0; // 1.5 * 2^52
    const Pair shift = {Shift, Shift};
    return (v + shift) - shift;
}

inline bool NearRoundingEdge(Pair v, double margin)
{
    return NearRoundingEdge(v, Whole(v), margin);
}

} // namespace

void WholeDegreeTrig::Compute(double x, double &s, double &c)
{
    if (x >= 0.0 && x <= double(Limit) && x == std::floor(x)) {
        // Grow to the next power of two, so a table fills in few steps.
        const auto i = std::size_t(x);
        std::size_t size = std::max<std::size_t>(512, cos_.size());
        while (size <= i)
            size *= 2;
        size = std::min<std::size_t>(size, std::size_t(Limit) + 1);
        for (std::size_t j = cos_.size(); j < size; ++j) {
            sin_.push_back(std::sin(double(j) * DegToRad));
            cos_.push_back(std::cos(double(j) * DegToRad));
        }
        s = sin_[i];
        c = cos_[i];
        return;
    }
    Direct(x, s, c);
}

void WholeDegreeTrig::Direct(double x, double &s, double &c)
{
    s = std::sin(x * DegToRad);
    c = std::cos(x * DegToRad);
}

void CurveVertices::Use(const SceneLayout &layout, const CurvePlacement &curve)
{
    const Key key{curve.distance, curve.ySign, layout.r, layout.d, layout.base, layout.centerY};
    if (now_.valid && key == now_.key)
        return;
    std::swap(now_, spare_);
    if (now_.valid && key == now_.key)
        return;
    now_.key = key;
    now_.valid = true;
    now_.layout = layout;
    now_.curve = curve;
    now_.points.clear();
    now_.points.push_back(CurveStart(layout, curve));
    const int turns = ClosingTurns(curve.distance, layout.r);
    now_.period = turns > 0 ? turns * 360 : 0;
    now_.uncertain.clear();
    // For angles below 2^24 degrees the sines and cosines of an angle and of it
    // less a period differ by less than 1e-9 (the rounding of the angle, of k
    // and of the conversion to radians, each below 4e-11 radians there); the
    // margin allows a thousand times that, in pixels of the curve's size.
    now_.edgeMargin = 1e-6 * (1.0 + std::fabs(curve.distance) + std::fabs(double(layout.d)));
    const double k = CurveRatio(layout, curve);
    if (!(k == now_.ratio)) {
        now_.ratio = k;
        if (spare_.valid && k == spare_.ratio) {
            now_.sinK = spare_.sinK;
            now_.cosK = spare_.cosK;
        } else {
            now_.sinK.clear();
            now_.cosK.clear();
        }
    }
}

// sin and cos of k i degrees for i up to count - 1, for the first turn's
// vertices, which need them only within far less than the margin that decides
// where a vertex is computed exactly (UpTo): the pair of every 64th i is
// computed as the scene computes it, those between by turning it on by k j
// degrees (j = 1 ... 63, kept per ratio), each with no dependence on the one
// before it, so the compiler can take several at once. A pair so turned lies
// within a few ulps of sin and cos of the angle fl(k b) + fl(k j); that differs
// from the scene's angle only by roundings (of k i, k b, k j and of the
// conversion to radians, each below 4e-11 radians while k i stays below 2^24
// degrees). Beyond, each pair is computed.
void CurveVertices::KeepTurnsK(std::size_t count)
{
    const std::size_t kept = now_.sinK.size();
    if (count <= kept)
        return;
    const double k = now_.ratio;
    if (now_.blockRatio != k || !now_.blockKnown) {
        for (std::size_t j = 0; j < BlockTurns; ++j)
            WholeDegreeTrig::Direct(k * double(j), now_.blockSin[j], now_.blockCos[j]);
        now_.blockRatio = k;
        now_.blockKnown = true;
    }
    const double limit = std::ldexp(1.0, 24);
    now_.sinK.resize(count);
    now_.cosK.resize(count);
    double *sines = now_.sinK.data();
    double *cosines = now_.cosK.data();
    const double *blockSin = now_.blockSin.data();
    const double *blockCos = now_.blockCos.data();
    for (std::size_t b = kept / BlockTurns * BlockTurns; b < count; b += BlockTurns) {
        const std::size_t from = std::max(b, kept), to = std::min(b + BlockTurns, count);
        if (!(std::fabs(k * double(b + BlockTurns)) < limit)) {
            for (std::size_t i = from; i < to; ++i)
                WholeDegreeTrig::Direct(k * double(i), sines[i], cosines[i]);
            continue;
        }
        double s, c;
        WholeDegreeTrig::Direct(k * double(b), s, c);
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t j = i - b; // j = 0 gives s and c unchanged
            sines[i] = s * blockCos[j] + c * blockSin[j];
            cosines[i] = c * blockCos[j] - s * blockSin[j];
        }
    }
}

std::span<const Point> CurveVertices::UpTo(int n, WholeDegreeTrig &trig)
{
    if (n < 0)
        n = 0;
    const std::size_t from = now_.points.size(), to = std::size_t(n) + 1;
    const std::size_t period = std::size_t(now_.period);
    // The first turn of the curve; later turns mostly repeat it (below).
    const std::size_t first = period > 0 ? std::min(to, period) : to;
    // sin and cos of k i for the first turn are kept, near enough (below); the
    // few others needed are computed on the spot.
    const double k = now_.ratio;
    KeepTurnsK(first);
    // CurvePoint's arithmetic, term for term, on x and y at once.
    const Pair origin = {double(now_.layout.base), double(now_.layout.centerY)};
    const Pair radius = {now_.curve.distance, now_.curve.ySign * now_.curve.distance};
    const Pair d = {double(now_.layout.d), double(now_.layout.d)};
    const double *sines = trig.SinesUpTo(n);
    const double *cosines = trig.CosinesUpTo(n);
    const double *sinK = now_.sinK.data();
    const double *cosK = now_.cosK.data();
    const std::size_t keptK = now_.sinK.size();
    // near: k j's sine and cosine may come from the kept ones, which lie within
    // 1e-12 of the computed ones.
    auto exact = [&](std::size_t j, bool near = false) {
        Pair turn;
        if (sines != nullptr) {
            turn = Pair{cosines[j], sines[j]};
        } else {
            double sinI, cosI;
            WholeDegreeTrig::Direct(double(j), sinI, cosI);
            turn = Pair{cosI, sinI};
        }
        Pair turnK;
        if (near && j < keptK) {
            turnK = Pair{cosK[j], sinK[j]};
        } else {
            double sinKI, cosKI;
            WholeDegreeTrig::Direct(k * double(j), sinKI, cosKI);
            turnK = Pair{cosKI, sinKI};
        }
        return origin + radius * turn - d * turnK;
    };

    now_.points.resize(to);
    Point *out = now_.points.data();
    // Which vertices of the first turn a later turn may round differently.
    // The kept sines and cosines of k j are off by far less than the margin:
    // a vertex not near a rounding edge rounds as the computed one would, and
    // the few near it are computed.
    auto nearEdge = [&](std::size_t j) {
        if (period > 0)
            now_.uncertain.push_back(j);
        const PixelPair p = RoundNear(exact(j));
        out[j] = Point{p[0], p[1]};
    };
    if (sines != nullptr && first <= keptK) {
        // exact(j, true) with the table lookups unchecked; a pair away from
        // every rounding edge is finite and within the clamp, so it rounds to
        // its whole values as RoundNear would round it.
        for (std::size_t j = from; j < first; ++j) {
            const Pair v =
                origin + radius * Pair{cosines[j], sines[j]} - d * Pair{cosK[j], sinK[j]};
            const Pair whole = Whole(v);
            if (NearRoundingEdge(v, whole, now_.edgeMargin)) {
                nearEdge(j);
                continue;
            }
            const PixelPair p = __builtin_convertvector(whole, PixelPair);
            out[j] = Point{p[0], p[1]};
        }
    } else {
        for (std::size_t j = from; j < first; ++j) {
            const Pair v = exact(j, true);
            if (NearRoundingEdge(v, now_.edgeMargin)) {
                nearEdge(j);
                continue;
            }
            const PixelPair p = RoundNear(v);
            out[j] = Point{p[0], p[1]};
        }
    }
    // Later turns: the sines and cosines of i and k i degrees and of those less
    // a period differ in their last bits only, so each vertex rounds as its twin
    // in the first turn did, except where that one lies close to a rounding
    // edge; those are computed. The bound holds while k i stays below 2^24
    // degrees; beyond, every vertex is computed.
    const double copyLimit = std::ldexp(1.0, 24) / std::max(1.0, std::fabs(now_.ratio));
    const std::size_t copied = std::max(first, std::min(to, std::size_t(copyLimit)));
    const std::size_t later = std::max(from, first);
    for (std::size_t j = later; j < copied; ++j)
        out[j] = out[j - period];
    for (const std::size_t residue : now_.uncertain) {
        for (std::size_t j = residue + (later - residue + period - 1) / period * period; j < copied;
             j += period) {
            const PixelPair p = RoundNear(exact(j));
            out[j] = Point{p[0], p[1]};
        }
    }
    for (std::size_t j = std::max(from, copied); j < to; ++j) {
        const PixelPair p = RoundNear(exact(j));
        out[j] = Point{p[0], p[1]};
    }
    return std::span<const Point>(out, to);
}

} // namespace zyk
