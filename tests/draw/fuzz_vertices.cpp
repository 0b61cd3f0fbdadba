// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry point for the kept curve vertices: the input chooses a curve
// (centre, rolling radius, offset, distance, direction), how far it is read
// and in which steps, and a second offset read after the first. Every vertex
// must equal the one the scene's polyline computes with std::sin and std::cos,
// bit for bit after rounding; later turns are copied from the first, so this
// looks for a vertex that a later turn rounds differently.
//
// Built and run by `./run-tests --fuzz SECONDS` (clang, ASan and UBSan).
#include "draw/curve_vertices.h"
#include "draw/rolling_circle_scene.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

// Reads whole numbers from the input, in given ranges; 0 bytes once it ends.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    int Between(int low, int high)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | (at_ < size_ ? data_[at_++] : 0u);
        return low + int(v % std::uint32_t(high - low + 1));
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

zyk::Point SceneVertex(const zyk::SceneLayout &g, const zyk::CurvePlacement &c, int i)
{
    if (i == 0)
        return zyk::CurveStart(g, c);
    constexpr double rad = std::numbers::pi / 180.0;
    const double k = zyk::CurveRatio(g, c);
    return zyk::CurvePoint(g, c, std::cos(i * rad), std::sin(i * rad), std::cos(k * i * rad),
                           std::sin(k * i * rad));
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    // Scaled as up to 20 times the lesson's largest radii, on areas up to 8192
    // pixels wide.
    zyk::SceneLayout g;
    g.base = in.Between(-100, 8192);
    g.centerY = in.Between(-100, 8192);
    zyk::CurvePlacement c;
    if (in.Between(0, 3) == 0) {
        g.r = in.Between(1, 4000);
        c.distance = double(in.Between(-4000, 10000));
    } else {
        // Mostly curves that close within 16 turns, whose later turns are
        // copied: r = g t and a distance that is a multiple of g.
        const int common = in.Between(1, 250), turns = in.Between(1, 16);
        g.r = common * turns;
        c.distance = double(common * in.Between(-16, 40));
    }
    g.d = in.Between(-4000, 6000);
    c.ySign = in.Between(0, 1) == 0 ? 1.0 : -1.0;
    const int n = in.Between(0, 36000);
    const int step = in.Between(1, 2000);
    const int otherD = in.Between(-4000, 6000);

    zyk::WholeDegreeTrig trig;
    zyk::CurveVertices vertices;
    for (const int d : {g.d, otherD}) {
        g.d = d;
        vertices.Use(g, c);
        std::span<const zyk::Point> points;
        for (int upTo = std::min(n, step);; upTo = std::min(n, upTo + step)) {
            points = vertices.UpTo(upTo, trig);
            Check(points.size() == std::size_t(upTo) + 1);
            if (upTo == n)
                break;
        }
        for (int i = 0; i <= n; ++i)
            Check(points[std::size_t(i)] == SceneVertex(g, c, i));
    }
    return 0;
}
