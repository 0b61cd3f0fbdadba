// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/curve_vertices.h"

#include <algorithm>
#include <cmath>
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

// RoundToPixel(x), without a library call for the common case: adding and
// taking away 1.5 * 2^52 rounds a double of magnitude below 2^51 to a whole
// number in the current rounding mode, which is what nearbyint does. Other
// values (and NaN) take RoundToPixel itself.
inline std::int32_t RoundNear(double x)
{
    if (!(x > -100000.0 && x < 100000.0))
        return RoundToPixel(x);
    constexpr double Shift = 6755399441055744.0; // 1.5 * 2^52
    return static_cast<std::int32_t>((x + Shift) - Shift);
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
    s = std::sin(x * DegToRad);
    c = std::cos(x * DegToRad);
}

void CurveVertices::Use(const SceneLayout &layout, const CurvePlacement &curve)
{
    const Key key{curve.distance, curve.ySign, layout.r, layout.d, layout.base, layout.centerY};
    if (valid_ && key == key_)
        return;
    key_ = key;
    valid_ = true;
    layout_ = layout;
    curve_ = curve;
    points_.clear();
    points_.push_back(CurveStart(layout, curve));
    const int turns = ClosingTurns(curve.distance, layout.r);
    period_ = turns > 0 ? turns * 360 : 0;
    const double k = CurveRatio(layout, curve);
    if (!(k == ratio_)) {
        ratio_ = k;
        sinK_.clear();
        cosK_.clear();
    }
}

std::span<const Point> CurveVertices::UpTo(int n, WholeDegreeTrig &trig)
{
    if (n < 0)
        n = 0;
    const double k = ratio_;
    points_.reserve(std::size_t(n) + 1);
    for (int i = int(sinK_.size()); i <= n; ++i) {
        double sinKI, cosKI;
        trig.SinCos(k * i, sinKI, cosKI);
        sinK_.push_back(sinKI);
        cosK_.push_back(cosKI);
    }
    // CurvePoint's arithmetic, term for term, with the cheaper rounding.
    const double base = layout_.base, centerY = layout_.centerY, d = layout_.d;
    const double a = curve_.distance, ya = curve_.ySign * curve_.distance;
    const std::size_t from = points_.size();
    points_.resize(std::size_t(n) + 1);
    const double *sines = trig.SinesUpTo(n);
    const double *cosines = trig.CosinesUpTo(n);
    for (std::size_t j = from; j <= std::size_t(n); ++j) {
        double sinI, cosI;
        if (sines != nullptr) {
            sinI = sines[j];
            cosI = cosines[j];
        } else {
            trig.SinCos(double(j), sinI, cosI);
        }
        points_[j] = Point{RoundNear(base + a * cosI - d * cosK_[j]),
                           RoundNear(centerY + ya * sinI - d * sinK_[j])};
    }
    return std::span<const Point>(points_.data(), std::size_t(n) + 1);
}

} // namespace zyk
