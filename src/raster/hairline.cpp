// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/hairline.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zyk::raster {

namespace {

// The dotted pen: one pixel on, two off, in 1/64 pixel; read backwards when a
// line is stepped against its direction.
constexpr int PatternSize = 2;
constexpr int Pattern[PatternSize] = {64, 192};
constexpr int ReversePattern[PatternSize] = {128, 192};
constexpr int PatternLength = 192;

// StepWhole tests the box of this many points at once; a segment's pixels,
// joins included, lie within its end points' box grown by Margin pixels.
constexpr std::size_t Chunk = 32;
constexpr int Margin = 3;

constexpr int CapBegin = 0x1;
constexpr int CapEnd = 0x2;

// x / y in 16.16.
std::int64_t FixedDiv(int x, int y)
{
    return std::int64_t(x) * 65536 / y;
}

// Lengthens a segment by half a pixel at its start and/or end.
void ExtendEnds(int caps, int &from, int &to, std::int64_t &minor, std::int64_t step)
{
    if (caps & CapBegin) {
        from -= 32;
        minor -= step >> 1;
    }
    if (caps & CapEnd)
        to += 32;
}

} // namespace

// Which pixels of a segment's major-axis steps the dotted pen sets. The
// position in the pattern runs on from segment to segment of a path.
class HairlineStepper::Dashes
{
public:
    Dashes(int &patternOffset, bool reverse, int start, int stop)
    {
        const int delta = stop - start;
        if (reverse) {
            pattern_ = ReversePattern;
            offset_ = PatternLength - patternOffset - delta - ((start & 63) - 32);
            on_ = 0;
        } else {
            pattern_ = Pattern;
            offset_ = patternOffset - ((start & 63) - 32);
            on_ = 1;
        }
        offset_ %= PatternLength;
        if (offset_ < 0)
            offset_ += PatternLength;
        while (index_ < PatternSize - 1 && offset_ >= pattern_[index_])
            ++index_;
        patternOffset = (patternOffset + delta) % PatternLength;
    }
    bool On() const { return (index_ + on_) & 1; }
    void Advance()
    {
        offset_ += 64;
        if (offset_ >= pattern_[index_])
            index_ = (index_ + 1) % PatternSize;
        offset_ %= PatternLength;
    }

private:
    const int *pattern_;
    int offset_;
    int index_ = 0;
    int on_;
};

HairlineStepper::HairlineStepper(SpanWriter &out, const PixelRect &device, bool dotted)
    : out_(out), xmin_(device.left - 1), xmax_(device.right + 1), ymin_(device.top - 1),
      ymax_(device.bottom + 1), dotted_(dotted)
{
}

void HairlineStepper::StartPath()
{
    patternOffset_ = 0;
    joint_.lastPixel = PixelPos{};
}

// Cuts the segment to one pixel beyond the device; returns whether nothing is
// left. A cut end point leaves no last pixel to join the next segment to.
bool HairlineStepper::Cut(double &x1, double &y1, double &x2, double &y2)
{
    // Most segments lie wholly inside, which also says they are finite.
    if (x1 >= xmin_ && x1 <= xmax_ && x2 >= xmin_ && x2 <= xmax_ && y1 >= ymin_ && y1 <= ymax_ &&
        y2 >= ymin_ && y2 <= ymax_)
        return false;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return true;
    const auto away = [this] {
        joint_.lastPixel.x = INT_MIN;
        return true;
    };
    if (x1 < xmin_) {
        if (x2 <= xmin_)
            return away();
        y1 += (y2 - y1) / (x2 - x1) * (xmin_ - x1);
        x1 = xmin_;
    } else if (x1 > xmax_) {
        if (x2 >= xmax_)
            return away();
        y1 += (y2 - y1) / (x2 - x1) * (xmax_ - x1);
        x1 = xmax_;
    }
    if (x2 < xmin_) {
        joint_.lastPixel.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmin_ - x2);
        x2 = xmin_;
    } else if (x2 > xmax_) {
        joint_.lastPixel.x = INT_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmax_ - x2);
        x2 = xmax_;
    }
    if (y1 < ymin_) {
        if (y2 <= ymin_)
            return away();
        x1 += (x2 - x1) / (y2 - y1) * (ymin_ - y1);
        y1 = ymin_;
    } else if (y1 > ymax_) {
        if (y2 >= ymax_)
            return away();
        x1 += (x2 - x1) / (y2 - y1) * (ymax_ - y1);
        y1 = ymax_;
    }
    if (y2 < ymin_) {
        joint_.lastPixel.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymin_ - y2);
        y2 = ymin_;
    } else if (y2 > ymax_) {
        joint_.lastPixel.x = INT_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymax_ - y2);
        y2 = ymax_;
    }
    return false;
}

// For a closed path: where and in which direction its last segment ends, so
// that the first segment joins it as it would join a segment before it.
void HairlineStepper::RememberLastSegment(PointF from, PointF to)
{
    double rx1 = from.x, ry1 = from.y, rx2 = to.x, ry2 = to.y;
    joint_.lastPixel = PixelPos{};
    if (Cut(rx1, ry1, rx2, ry2))
        return;
    int x1 = int(rx1 * 64.), y1 = int(ry1 * 64.);
    int x2 = int(rx2 * 64.), y2 = int(ry2 * 64.);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy) {
        bool swapped = false;
        if (y1 > y2) {
            swapped = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        const std::int64_t xinc = FixedDiv(x2 - x1, y2 - y1);
        std::int64_t x = std::int64_t(x1) * 1024;
        const int y = (y1 + 32) >> 6;
        const int ys = (y2 + 32) >> 6;
        const int round = xinc > 0 ? 32 : 0;
        if (y != ys) {
            x += ((y * 64) + round - y1) * xinc >> 6;
            if (swapped) {
                joint_.lastPixel = {int(x >> 16), y};
                joint_.lastDir = BottomToTop;
            } else {
                joint_.lastPixel = {int((x + (ys - y - 1) * xinc) >> 16), ys - 1};
                joint_.lastDir = TopToBottom;
            }
            joint_.lastAxisAligned = std::abs(xinc) < (1 << 14);
        }
    } else {
        if (!dx)
            return;
        bool swapped = false;
        if (x1 > x2) {
            swapped = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const std::int64_t yinc = FixedDiv(y2 - y1, x2 - x1);
        std::int64_t y = std::int64_t(y1) * 1024;
        const int x = (x1 + 32) >> 6;
        const int xs = (x2 + 32) >> 6;
        const int round = yinc > 0 ? 32 : 0;
        if (x != xs) {
            y += ((x * 64) + round - x1) * yinc >> 6;
            if (swapped) {
                joint_.lastPixel = {x, int(y >> 16)};
                joint_.lastDir = RightToLeft;
            } else {
                joint_.lastPixel = {xs - 1, int((y + (xs - x - 1) * yinc) >> 16)};
                joint_.lastDir = LeftToRight;
            }
            joint_.lastAxisAligned = std::abs(yinc) < (1 << 14);
        }
    }
}

bool HairlineStepper::Step(double x1, double y1, double x2, double y2)
{
    return dotted_ ? StepLine<true>(x1, y1, x2, y2) : StepLine<false>(x1, y1, x2, y2);
}

// One segment; returns false only for a segment shorter than a pixel that set
// no pixel (the next segment then starts where this one started).
template <bool Dotted>
bool HairlineStepper::StepLine(double rx1, double ry1, double rx2, double ry2)
{
    const bool drawsAlone = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
    if (Cut(rx1, ry1, rx2, ry2))
        return true;
    Run run(out_);
    const bool moved = StepFixed<Dotted>(joint_, int(rx1 * 64.), int(ry1 * 64.), int(rx2 * 64.),
                                         int(ry2 * 64.), drawsAlone, run);
    run.AddTo(out_);
    return moved;
}

// A segment cut to the device, its end points in 26.6 fixed point, joined to
// the segment before as joint says (and left for the next). drawsAlone says
// whether the segment, uncut, was at least a pixel long, which is what the
// segment returns if it sets no pixel.
template <bool Dotted>
bool HairlineStepper::StepFixed(Joint &joint, int x1, int y1, int x2, int y2, bool drawsAlone,
                                Run &run)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int caps = 0;

    // The two directions are the same code with x and y exchanged; major is
    // the coordinate stepped one pixel at a time.
    const bool vertical = dx < dy;
    if (!vertical && !dx)
        return true;
    int &major1 = vertical ? y1 : x1;
    int &major2 = vertical ? y2 : x2;
    int &minor1 = vertical ? x1 : y1;
    int &minor2 = vertical ? x2 : y2;
    const int mask = vertical ? VerticalMask : HorizontalMask;

    Steps s;
    s.vertical = vertical;
    s.dir = vertical ? TopToBottom : LeftToRight;
    if (major1 > major2) {
        s.swapped = true;
        std::swap(major1, major2);
        std::swap(minor1, minor2);
        s.dir = vertical ? BottomToTop : RightToLeft;
    }
    s.inc = FixedDiv(minor2 - minor1, major2 - major1);
    s.m = std::int64_t(minor1) * 1024;

    // Turning back onto the same axis: half a pixel more where it turns.
    if ((joint.lastDir ^ mask) == s.dir)
        caps |= s.swapped ? CapEnd : CapBegin;
    ExtendEnds(caps, major1, major2, s.m, s.inc);

    s.i = (major1 + 32) >> 6;
    s.is = (major2 + 32) >> 6;
    const int round = s.inc > 0 ? 32 : 0;
    // If the extension rounded away from the pixel the last segment ended on,
    // start on that pixel again.
    if ((caps & CapBegin) && (vertical ? joint.lastPixel.y : joint.lastPixel.x) == s.i + 1)
        ++s.i;
    if (s.i == s.is)
        return drawsAlone;
    s.m += ((s.i * 64) + round - major1) * s.inc >> 6;
    StepAndJoin<Dotted>(joint, s, run);
    return true;
}

// The pixels of a segment, joined to the last one: the major positions
// s.i ... s.is - 1 (where s.i != s.is), the minor one s.m >> 16 at s.i.
// Held: the caller knows that the writer holds every pixel of it.
template <bool Dotted, bool Held>
[[gnu::always_inline]] inline void HairlineStepper::StepAndJoin(Joint &joint, Steps s, Run &run)
{
    const bool vertical = s.vertical;
    const bool swapped = s.swapped;
    const Direction dir = s.dir;
    const std::int64_t inc = s.inc;
    std::int64_t m = s.m;
    int i = s.i;
    int is = s.is;
    auto at = [&](int minor, int major) {
        return vertical ? PixelPos{minor, major} : PixelPos{major, minor};
    };

    PixelPos first = at(int(m >> 16), i);
    PixelPos last = at(int((m + (is - i - 1) * inc) >> 16), is - 1);
    if (swapped)
        std::swap(first, last);

    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (joint.lastPixel.x > INT_MIN) {
        if (first.x == joint.lastPixel.x && first.y == joint.lastPixel.y) {
            // The last segment set this pixel already.
            if (swapped) {
                --is;
            } else {
                ++i;
                m += inc;
            }
        } else if (joint.lastDir != dir &&
                   (((axisAligned && joint.lastAxisAligned) && joint.lastPixel.x != first.x &&
                     joint.lastPixel.y != first.y) ||
                    (std::abs(joint.lastPixel.x - first.x) > 1 ||
                     std::abs(joint.lastPixel.y - first.y) > 1))) {
            // A gap at the corner: one pixel more towards the last segment.
            if (swapped) {
                ++is;
            } else {
                --i;
                m -= inc;
            }
        } else if (joint.lastDir == dir && (std::abs(joint.lastPixel.x - first.x) <= 1 &&
                                            std::abs(joint.lastPixel.y - first.y) > 1)) {
            m += inc >> 1;
            const int lastMinor = swapped ? int(m >> 16) : int((m + (is - i - 1) * inc) >> 16);
            (vertical ? last.x : last.y) = lastMinor;
        }
    }
    joint.lastDir = dir;
    joint.lastAxisAligned = axisAligned;
    joint.lastPixel = last;

    // The steps below only write; a segment whose pixels all lie outside
    // where writes land is passed over (the state it leaves is set).
    const int lastMajor1 = std::max(i, is - 1);
    const int minorA = int(m >> 16);
    const int minorB = int((m + std::int64_t(lastMajor1 - i) * inc) >> 16);
    const PixelPos boxFrom = at(std::min(minorA, minorB), i);
    const PixelPos boxTo = at(std::max(minorA, minorB), lastMajor1);
    if constexpr (Held) {
        static_assert(!Dotted);
        run.lines.Step(vertical, i, lastMajor1, m, inc);
        run.Add(PixelRect{boxFrom.x, boxFrom.y, boxTo.x + 1, boxTo.y + 1});
        return;
    }
    const PixelRect &cut = run.lines.Cut();
    const bool unseen = boxTo.x < cut.left || boxFrom.x >= cut.right || boxTo.y < cut.top ||
                        boxFrom.y >= cut.bottom;

    if constexpr (Dotted) {
        // The pattern runs on also where nothing is seen.
        Dashes dashes(patternOffset_, swapped, i * 64, is * 64);
        if (unseen)
            return;
        do {
            if (dashes.On()) {
                const PixelPos p = at(int(m >> 16), i);
                out_.Dot(p.x, p.y);
            }
            dashes.Advance();
            m += inc;
        } while (++i < is);
    } else {
        if (unseen)
            return;
        const PixelRect box{boxFrom.x, boxFrom.y, boxTo.x + 1, boxTo.y + 1};
        if (run.lines.Holds(box)) {
            // Most segments: every pixel lands, none is tested.
            run.lines.Step(vertical, i, lastMajor1, m, inc);
            run.Add(box);
        } else if (vertical) {
            do {
                out_.Dot(int(m >> 16), i);
                m += inc;
            } while (++i < is);
        } else {
            do {
                out_.Dot(i, int(m >> 16));
                m += inc;
            } while (++i < is);
        }
    }
}

void HairlineStepper::Polygon(std::span<const Point> points, const DeviceScale &scale,
                              bool implicitClose)
{
    if (points.empty())
        return;
    const auto at = [&](std::size_t i) {
        return scale.Map(PointF{double(points[i].x), double(points[i].y)});
    };
    const std::size_t n = points.size();
    const PointF first = at(0);
    const bool closesOnStart = points.front() == points.back();
    StartPath();
    if (implicitClose || closesOnStart)
        RememberLastSegment(at((closesOnStart && n > 2) ? n - 2 : n - 1), first);
    current_ = first;
    firstSegment_ = true;
    ExtendPolyline(points.subspan(1), scale);
    if (implicitClose)
        Step(current_.x, current_.y, first.x, first.y);
}

void HairlineStepper::StartPolyline(PointF first, bool closesOnStart, PointF beforeLast)
{
    StartPath();
    if (closesOnStart)
        RememberLastSegment(beforeLast, first);
    current_ = first;
    firstSegment_ = true;
}

namespace {

// The distance at which points seem to repeat: the first return to the first
// point that the next points follow too, or 0. Only a guess to try; the repeats
// are checked where they are used.
std::size_t RepeatGuess(std::span<const Point> points)
{
    constexpr std::size_t Shortest = 8, Followers = 8;
    const std::size_t n = points.size();
    for (std::size_t j = Shortest; j + Followers < n; ++j) {
        if (!(points[j] == points[0]))
            continue;
        std::size_t t = 1;
        while (t < Followers && points[j + t] == points[t])
            ++t;
        if (t == Followers)
            return j;
    }
    return 0;
}

} // namespace

// A segment's pixels and the state it leaves depend only on the state it
// starts in and the point it goes to. So when the state after point i equals
// the state after point i - p, and points i + 1 ... i + m p repeat the p points
// before each, every one of those segments sets the pixels its twin p points
// earlier set and leaves the state its twin left: the state after point i + m p
// is the one after point i, and those segments can be passed over. Points come
// as whole scene pixels, so they repeat as the stepper maps them.
void HairlineStepper::ExtendPolyline(std::span<const Point> points, const DeviceScale &scale)
{
    const std::size_t n = points.size();
    const std::size_t period = RepeatGuess(points);
    State before = Save(); // p points back, at the last multiple of p
    const double k = scale.Scale();
#if defined(__EMSCRIPTEN__)
    // The page must stay small, and the runs' code does not fit in it: there
    // every segment is stepped alone.
    const int whole = 0;
#else
    const int whole = !dotted_ && k >= 1.0 && k <= 64.0 && k == std::floor(k) ? int(k) : 0;
#endif
    const auto onWholePixel = [this] {
        return std::fabs(current_.x) < 1e12 && std::fabs(current_.y) < 1e12 &&
               current_.x == std::floor(current_.x) && current_.y == std::floor(current_.y);
    };
    std::size_t i = 0;
    while (i < n) {
        // Up to the next multiple of p, where the state is compared.
        const std::size_t stop = period > 0 ? std::min(n, i - i % period + period) : n;
        if (whole > 0 && onWholePixel())
            i = StepWhole(points, i, stop, whole);
        if (i < stop) {
            const PointF to = scale.Map(PointF{double(points[i].x), double(points[i].y)});
            const bool moved = Step(current_.x, current_.y, to.x, to.y);
            // A segment that set nothing leaves the start where it was, so
            // that runs of sub-pixel steps still draw a line; the first
            // segment always moves it. (Whole scene pixels at a scale of 1
            // or more never make such a step, so a polygon's closing segment
            // need not know its last one.)
            if (moved || firstSegment_)
                current_ = to;
            firstSegment_ = false;
            ++i;
        }
        if (period > 0 && i % period == 0) {
            const State now = Save();
            if (now == before) {
                std::size_t j = i;
                while (j < n && points[j] == points[j - period])
                    ++j;
                const std::size_t skipped = (j - i) / period * period;
                i += skipped;
                passedOver_ += skipped;
            }
            before = now;
        }
    }
}

// Steps the segments to points[from] ... points[to - 1] as Step does, where
// the scale is the whole number k and the path stands on a whole pixel: then
// every point is a whole pixel (k times the scene's), each coordinate 64
// times that in 26.6 fixed point, and a segment at least a pixel long or
// none; which leaves fewer steps to the fixed-point setup. It goes on for as
// long as Cut would leave each segment as it is or drop it whole, with the
// state in locals. Returns the index of the first point not stepped (a
// segment that Cut shortens).
std::size_t HairlineStepper::StepWhole(std::span<const Point> points, std::size_t from,
                                       std::size_t to, int k)
{
    const std::int64_t xmin = std::int64_t(xmin_), xmax = std::int64_t(xmax_);
    const std::int64_t ymin = std::int64_t(ymin_), ymax = std::int64_t(ymax_);
    const auto within = [&](std::int64_t x, std::int64_t y) {
        return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    };
    Joint joint = joint_;
    Run run(out_);
    std::int64_t ax = std::int64_t(current_.x), ay = std::int64_t(current_.y);
    bool atWithin = within(ax, ay);
    std::size_t i = from;
    std::size_t retry = from; // where the next box test may start
    while (i < to) {
        // Most curves lie wholly inside, or run for a while beyond one edge:
        // where the next few segments do, one test of their points' box
        // replaces the tests of each.
        if (i >= retry) {
            const std::size_t end = std::min(to, i + Chunk);
            // The box of the scene points, then scaled: k > 0 keeps the order.
            std::int32_t sceneLeft = points[i].x, sceneTop = points[i].y;
            std::int32_t sceneRight = sceneLeft, sceneBottom = sceneTop;
            for (std::size_t j = i + 1; j < end; ++j) {
                sceneLeft = std::min(sceneLeft, points[j].x);
                sceneRight = std::max(sceneRight, points[j].x);
                sceneTop = std::min(sceneTop, points[j].y);
                sceneBottom = std::max(sceneBottom, points[j].y);
            }
            const std::int64_t left = std::min(ax, std::int64_t(sceneLeft) * k);
            const std::int64_t right = std::max(ax, std::int64_t(sceneRight) * k);
            const std::int64_t top = std::min(ay, std::int64_t(sceneTop) * k);
            const std::int64_t bottom = std::max(ay, std::int64_t(sceneBottom) * k);
            const bool xInside = left >= xmin && right <= xmax;
            if (right < xmin || left > xmax || (xInside && (bottom < ymin || top > ymax))) {
                // All beyond one edge, as the single steps below find them.
                joint.lastPixel.x = INT_MIN;
                i = end;
                ax = std::int64_t(points[i - 1].x) * k;
                ay = std::int64_t(points[i - 1].y) * k;
                atWithin = false;
                continue;
            }
            if (xInside && top >= ymin && bottom <= ymax &&
                run.lines.Holds(PixelRect{int(left) - Margin, int(top) - Margin,
                                          int(right) + Margin + 1, int(bottom) + Margin + 1})) {
                for (; i < end; ++i) {
                    const int nx = points[i].x * k, ny = points[i].y * k;
                    StepWholeSegment<true>(joint, int(ax), int(ay), nx, ny, run);
                    ax = nx;
                    ay = ny;
                }
                continue;
            }
            retry = end;
        }
        const std::int64_t nx = std::int64_t(points[i].x) * k, ny = std::int64_t(points[i].y) * k;
        const bool nextWithin = within(nx, ny);
        if (nextWithin && atWithin) {
            StepWholeSegment<false>(joint, int(ax), int(ay), int(nx), int(ny), run);
        } else {
            // Beyond one edge with its start: Cut drops it, and what follows
            // joins no pixel. (Either end inside that edge's range or
            // beyond the same edge as the other; as Cut tests them.)
            const bool xInside = ax >= xmin && ax <= xmax && nx >= xmin && nx <= xmax;
            const bool away = (ax < xmin && nx <= xmin) || (ax > xmax && nx >= xmax) ||
                              (xInside && ((ay < ymin && ny <= ymin) || (ay > ymax && ny >= ymax)));
            if (!away)
                break;
            joint.lastPixel.x = INT_MIN;
        }
        ax = nx;
        ay = ny;
        atWithin = nextWithin;
        ++i;
    }
    if (i > from) {
        current_ = PointF{double(ax), double(ay)};
        firstSegment_ = false;
    }
    joint_ = joint;
    run.AddTo(out_);
    return i;
}

// StepFixed for a segment between whole pixels (both within the cut); Held as
// for StepAndJoin.
template <bool Held>
[[gnu::always_inline]] inline void HairlineStepper::StepWholeSegment(Joint &joint, int x1, int y1,
                                                                     int x2, int y2, Run &run)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool vertical = dx < dy;
    if (!vertical && !dx)
        return;
    int a1 = vertical ? y1 : x1, a2 = vertical ? y2 : x2;
    int b1 = vertical ? x1 : y1, b2 = vertical ? x2 : y2;
    Steps s;
    s.vertical = vertical;
    s.swapped = a1 > a2;
    if (s.swapped) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        s.dir = vertical ? BottomToTop : RightToLeft;
    } else {
        s.dir = vertical ? TopToBottom : LeftToRight;
    }
    // The factors of 64 cancel.
    s.inc = FixedDiv(b2 - b1, a2 - a1);
    s.m = std::int64_t(b1) * 65536;
    s.i = a1;
    s.is = a2;
    const int mask = vertical ? VerticalMask : HorizontalMask;
    const bool turnsBack = (joint.lastDir ^ mask) == s.dir;
    if (!turnsBack || s.swapped) {
        // Rounded to the pixel centre: half a step on where the minor
        // coordinate grows. Turning back at the end, half a pixel more
        // takes in the end point.
        if (s.inc > 0)
            s.m += s.inc >> 1;
        if (turnsBack)
            ++s.is;
    } else {
        // Turning back at the start: half a pixel before it.
        s.m -= s.inc >> 1;
        if ((vertical ? joint.lastPixel.y : joint.lastPixel.x) == s.i + 1)
            ++s.i;
        if (s.i == s.is)
            return;
        s.m += std::int64_t((s.i - a1) * 64 + 32 + (s.inc > 0 ? 32 : 0)) * s.inc >> 6;
    }
    StepAndJoin<false, Held>(joint, s, run);
}

HairlineStepper::State HairlineStepper::Save() const
{
    return State{patternOffset_,         joint_.lastDir, joint_.lastPixel,
                 joint_.lastAxisAligned, current_,       firstSegment_};
}

void HairlineStepper::Restore(const State &state)
{
    patternOffset_ = state.patternOffset;
    joint_.lastDir = state.lastDir;
    joint_.lastPixel = state.lastPixel;
    joint_.lastAxisAligned = state.lastAxisAligned;
    current_ = state.current;
    firstSegment_ = state.firstSegment;
}

void HairlineStepper::BeginSubpath(PointF start, bool closed, PointF beforeLast, PointF last)
{
    StartPath();
    current_ = start;
    if (closed)
        RememberLastSegment(beforeLast, last);
}

void HairlineStepper::LineTo(PointF to)
{
    Step(current_.x, current_.y, to.x, to.y);
    current_ = to;
}

// The points are kept end first: points[3] is the start, points[0] the end.
void HairlineStepper::CurveTo(PointF c1, PointF c2, PointF to)
{
    PointF points[3 * 6 + 4];
    points[3] = current_;
    points[2] = c1;
    points[1] = c2;
    points[0] = to;
    Subdivide(points, 6);
    current_ = to;
}

namespace {

// Halves the curve points[3] ... points[0] (end first): afterwards
// points[6] ... points[3] is its first half and points[3] ... points[0] its
// second.
void HalveCurve(PointF *p)
{
    const double half = .5;
    double a, b, c, d;
    p[6].x = p[3].x;
    c = p[1].x;
    d = p[2].x;
    p[1].x = a = (p[0].x + c) * half;
    p[5].x = b = (p[3].x + d) * half;
    c = (c + d) * half;
    p[2].x = a = (a + c) * half;
    p[4].x = b = (b + c) * half;
    p[3].x = (a + b) * half;

    p[6].y = p[3].y;
    c = p[1].y;
    d = p[2].y;
    p[1].y = a = (p[0].y + c) * half;
    p[5].y = b = (p[3].y + d) * half;
    c = (c + d) * half;
    p[2].y = a = (a + c) * half;
    p[4].y = b = (b + c) * half;
    p[3].y = (a + b) * half;
}

} // namespace

void HairlineStepper::Subdivide(PointF *p, int level)
{
    if (level) {
        const double dx = p[3].x - p[0].x;
        const double dy = p[3].y - p[0].y;
        const double len = .25 * (std::fabs(dx) + std::fabs(dy));
        if (std::fabs(dx * (p[0].y - p[2].y) - dy * (p[0].x - p[2].x)) >= len ||
            std::fabs(dx * (p[0].y - p[1].y) - dy * (p[0].x - p[1].x)) >= len) {
            HalveCurve(p);
            --level;
            Subdivide(p + 3, level);
            Subdivide(p, level);
            return;
        }
    }
    Step(p[3].x, p[3].y, p[0].x, p[0].y);
}

} // namespace zyk::raster
