#include "draw/curve_vertices.h"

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

} // namespace

void WholeDegreeTrig::SinCos(double x, double &s, double &c)
{
    if (x >= 0.0 && x <= double(Limit) && x == std::floor(x)) {
        const auto i = std::size_t(x);
        if (i >= cos_.size()) {
            // Grow to the next power of two, so a table fills in few steps.
            std::size_t size = std::max<std::size_t>(512, cos_.size());
            while (size <= i)
                size *= 2;
            size = std::min<std::size_t>(size, std::size_t(Limit) + 1);
            for (std::size_t j = cos_.size(); j < size; ++j) {
                sin_.push_back(std::sin(double(j) * DegToRad));
                cos_.push_back(std::cos(double(j) * DegToRad));
            }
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
    checkedUpTo_ = 0;
}

std::span<const Point> CurveVertices::UpTo(int n, WholeDegreeTrig &trig)
{
    if (n < 0)
        n = 0;
    const double k = CurveRatio(layout_, curve_);
    points_.reserve(std::size_t(n) + 1);
    for (int i = int(points_.size()); i <= n; ++i) {
        double sinI, cosI, sinKI, cosKI;
        trig.SinCos(double(i), sinI, cosI);
        trig.SinCos(k * i, sinKI, cosKI);
        points_.push_back(CurvePoint(layout_, curve_, cosI, sinI, cosKI, sinKI));
    }
    return std::span<const Point>(points_.data(), std::size_t(n) + 1);
}

int CurveVertices::SegmentsToDraw(int n)
{
    if (n <= 0)
        return 0;
    // The period is only relied on as far as the vertices are seen to repeat:
    // rounding could in principle put one vertex of a later turn one pixel off.
    while (period_ > 0 && checkedUpTo_ < n && checkedUpTo_ + period_ <= n) {
        const int i = checkedUpTo_;
        if (points_[std::size_t(i)] != points_[std::size_t(i + period_)])
            period_ = 0;
        else
            ++checkedUpTo_;
    }
    // Segment p + 1 repeats segment 1 but follows segment p, as the first
    // segment of a closed outline would; a painter may set a pixel more there, so
    // the repeats are drawn until they follow what the first turn's did.
    if (period_ > 0 && n > period_ + 2)
        return period_ + 2;
    return n;
}

} // namespace zyk
