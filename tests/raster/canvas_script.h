// SPDX-License-Identifier: GPL-3.0-or-later
// Random canvas calls read from bytes, for the fuzz target and for the seeded
// sample of the primitive tests: a picture (device size, device pixel ratio,
// clip) and a run of calls (pens of every width and style, brushes,
// rectangles, ellipses, polygons, polylines) with coordinates mostly near the
// picture, some far outside and a few beyond what the raster canvas takes.
#pragma once

#include "draw/canvas.h"
#include "raster_compare.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zyk::test {

// Reads small numbers off the front of a byte string, and past its end from a
// generator seeded by the whole string: every string gives a full script, and
// the fuzzer's mutations steer its start.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes)
    {
        for (const std::uint8_t b : bytes) // FNV-1a
            state_ = (state_ ^ b) * 1099511628211u;
    }

    std::uint32_t Byte()
    {
        if (pos_ < bytes_.size())
            return bytes_[pos_++];
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return std::uint32_t(state_ >> 33) & 0xFFu;
    }
    std::uint32_t Word() { return Byte() | (Byte() << 8); }
    std::uint32_t Long() { return Word() | (Word() << 16); }
    // A number in lo ... hi.
    int Range(int lo, int hi)
    {
        const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
        const std::uint32_t raw = span <= 256 ? Byte() : span <= 65536 ? Word() : Long();
        return int(std::int64_t(lo) + std::int64_t(raw % span));
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::uint64_t state_ = 14695981039346656037u;
};

struct CanvasCall
{
    enum Kind
    {
        PenColor,
        PenWidth,
        PenStyle,
        BrushColor,
        Rectangle,
        Ellipse,
        Polygon,
        MoveTo,
        LineTo,
    };
    CanvasCall(Kind k = PenColor, int a_ = 0, int b_ = 0, int c_ = 0, int d_ = 0)
        : kind(k), a(a_), b(b_), c(c_), d(d_)
    {
    }

    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<Point> points;
};

struct CanvasScript
{
    Setup setup;
    std::vector<CanvasCall> calls;

    // The calls that draw something: rectangles, ellipses, polygons and
    // line-tos.
    int DrawingCalls() const
    {
        int n = 0;
        for (const CanvasCall &c : calls)
            n += c.kind >= CanvasCall::Rectangle && c.kind != CanvasCall::MoveTo;
        return n;
    }

    void Play(Canvas &canvas) const
    {
        for (const CanvasCall &c : calls) {
            switch (c.kind) {
            case CanvasCall::PenColor:
                canvas.SetPenColor(Color(c.a));
                break;
            case CanvasCall::PenWidth:
                canvas.SetPenWidth(c.a);
                break;
            case CanvasCall::PenStyle:
                canvas.SetPenStyle(c.a ? PenStyle::Dot : PenStyle::Solid);
                break;
            case CanvasCall::BrushColor:
                canvas.SetBrushColor(Color(c.a));
                break;
            case CanvasCall::Rectangle:
                canvas.Rectangle(c.a, c.b, c.c, c.d);
                break;
            case CanvasCall::Ellipse:
                canvas.Ellipse(c.a, c.b, c.c, c.d);
                break;
            case CanvasCall::Polygon:
                canvas.Polygon(c.points);
                break;
            case CanvasCall::MoveTo:
                canvas.MoveTo(c.a, c.b);
                break;
            case CanvasCall::LineTo:
                canvas.LineTo(c.a, c.b);
                break;
            }
        }
    }
};

inline CanvasScript ReadScript(std::span<const std::uint8_t> bytes, int maxCalls = 24)
{
    ByteReader in(bytes);
    CanvasScript script;
    // Mostly small pictures; now and then a large or a very flat one.
    const int sizeClass = in.Range(0, 15);
    int w = in.Range(1, 160), h = in.Range(1, 160);
    if (sizeClass == 0)
        w = in.Range(1, 1500), h = in.Range(1, 1200);
    else if (sizeClass == 1)
        w = in.Range(1, 8192), h = in.Range(1, 3);
    script.setup.device = QSize(w, h);
    // The screens' ratios, and odd ones that a scale factor can make (QPainter
    // reads a ratio in steps of 1/65536 and draws one below 1 unscaled).
    static const double ratios[] = {1.0, 1.0, 1.0, 1.25, 1.5,     1.75,
                                    2.0, 2.5, 3.0, 1.1,  4.0 / 3, 0.75};
    script.setup.ratio = ratios[in.Range(0, 11)];
    // A clip in logical pixels, in half-pixel steps, reaching past the picture.
    if (in.Range(0, 2) == 0) {
        const double lw = w / script.setup.ratio, lh = h / script.setup.ratio;
        const double x = in.Range(-8, int(lw) + 8) / 2.0, y = in.Range(-8, int(lh) + 8) / 2.0;
        const double cw = in.Range(0, int(lw) * 2 + 16) / 2.0,
                     ch = in.Range(0, int(lh) * 2 + 16) / 2.0;
        script.setup.clip = QRectF(x, y, cw, ch);
    }

    const int lw = int(w / script.setup.ratio) + 1, lh = int(h / script.setup.ratio) + 1;
    // One script in eight may reach beyond what the raster canvas takes.
    const bool beyond = in.Range(0, 7) == 0;
    auto coordinate = [&](int extent) {
        switch (in.Range(0, 15)) {
        case 0:
            return in.Range(-300, extent + 300);
        case 1:
            return in.Range(-200000, 200000);
        case 2:
            // Far beyond, yet no two coordinates more than 2^31 apart: the
            // painter canvas computes a box's size in 32 bits.
            if (beyond)
                return in.Range(-1000000000, 1000000000);
            return in.Range(-6, extent + 6);
        default:
            return in.Range(-6, extent + 6);
        }
    };
    auto colour = [&] {
        static const Color palette[] = {colors::Black, colors::Red, colors::Blue, colors::Silver,
                                        colors::LightYellow};
        const int i = in.Range(0, 5);
        return i < 5 ? palette[i] : Color(in.Long() & 0xFFFFFF);
    };
    static const int widths[] = {-1, 0, 1, 1, 1, 2, 3, 3, 4, 5, 9};
    Point start{0, 0}, at{0, 0}; // where the run of line-tos began, and is
    auto near = [&](Point p) { return Point{p.x + in.Range(-3, 3), p.y + in.Range(-3, 3)}; };
    while (int(script.calls.size()) < maxCalls) {
        CanvasCall call{CanvasCall::PenColor};
        switch (in.Range(0, 11)) {
        case 0:
            call = {CanvasCall::PenColor, int(colour())};
            break;
        case 1:
            call = {CanvasCall::PenWidth, widths[in.Range(0, 10)]};
            break;
        case 2:
            call = {CanvasCall::PenStyle, in.Range(0, 1)};
            break;
        case 3:
            call = {CanvasCall::BrushColor, int(colour())};
            break;
        case 4:
        case 5:
            call = {CanvasCall::Rectangle, coordinate(lw), coordinate(lh), coordinate(lw),
                    coordinate(lh)};
            break;
        case 6:
        case 7:
            call = {CanvasCall::Ellipse, coordinate(lw), coordinate(lh), coordinate(lw),
                    coordinate(lh)};
            break;
        case 8: {
            call = {CanvasCall::Polygon};
            const int shape = in.Range(0, 7);
            if (shape == 0) { // an axis-parallel rectangle, maybe closed
                const int x1 = coordinate(lw), y1 = coordinate(lh);
                const int x2 = coordinate(lw), y2 = coordinate(lh);
                call.points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
                if (in.Range(0, 1))
                    call.points.push_back({x1, y1});
                break;
            }
            const int n = in.Range(1, 14);
            for (int i = 0; i < n; ++i) {
                const bool small = i > 0 && in.Range(0, 3) == 0;
                call.points.push_back(small ? near(call.points.back())
                                            : Point{coordinate(lw), coordinate(lh)});
            }
            if (shape == 1) // closed on its first vertex
                call.points.push_back(call.points.front());
            break;
        }
        case 9:
            call = {CanvasCall::MoveTo, coordinate(lw), coordinate(lh)};
            start = at = Point{call.a, call.b};
            break;
        default: {
            // A run of line-tos: long and short steps, now and then back to
            // where the run began.
            const int n = in.Range(1, 12);
            for (int i = 0; i < n && int(script.calls.size()) < maxCalls; ++i) {
                const int how = in.Range(0, 7);
                at = how == 0 ? start : how <= 2 ? near(at) : Point{coordinate(lw), coordinate(lh)};
                script.calls.push_back({CanvasCall::LineTo, at.x, at.y});
            }
            continue;
        }
        }
        script.calls.push_back(call);
    }
    return script;
}

} // namespace zyk::test
