// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/wide_stroke.h"

#include "raster/cubic_curve.h"

#include <algorithm>
#include <cmath>

namespace zyk::raster {

namespace {

constexpr double MiterLimit = 2.0; // in pen widths
constexpr int MaxOffsetCurves = 16;

} // namespace

// Starting a subpath hands the one before it to Subpath(), unless that is a lone point, which
// draws nothing. Subpath() can therefore count on at least two elements, the first being the start
// point.
void SubpathCollector::MoveTo(PointF p)
{
    if (elements_.size() > 1)
        Subpath();
    elements_.clear();
    elements_.push_back({PathOp::MoveTo, p});
}

void SubpathCollector::LineTo(PointF p)
{
    elements_.push_back({PathOp::LineTo, p});
}

// A curve takes three elements: CurveTo holds the first control point, and two CurveData hold the
// second control point and the end. Both Subpath() versions read curves in this layout.
void SubpathCollector::CubicTo(PointF c1, PointF c2, PointF end)
{
    elements_.push_back({PathOp::CurveTo, c1});
    elements_.push_back({PathOp::CurveData, c2});
    elements_.push_back({PathOp::CurveData, end});
}

void SubpathCollector::End()
{
    if (elements_.size() > 1)
        Subpath();
    elements_.clear();
}

void WideStroker::Begin(double width, Path &out)
{
    out_ = &out;
    out.Clear();
    width_ = width;
    // Wider pens get a finer tolerance: width 10 gives 0.1, while widths up to 4 stay at 0.25.
    curveThreshold_ = float(std::clamp(1.0 / width, 0.00025, 0.25));
    elements_.clear();
}

// back2_ and back1_ hold the direction in which the outline last moved, and Join reads them.
// Output must go through the Emit methods to keep them right.
void WideStroker::EmitMoveTo(PointF p)
{
    back2_ = back1_;
    back1_ = p;
    out_->MoveTo(p);
}

void WideStroker::EmitLineTo(PointF p)
{
    back2_ = back1_;
    back1_ = p;
    out_->LineTo(p);
}

void WideStroker::EmitCubicTo(PointF c1, PointF c2, PointF end)
{
    // The direction into the end: from the last control point that differs.
    if (c2.x == end.x && c2.y == end.y) {
        if (c1.x == end.x && c1.y == end.y)
            back2_ = back1_;
        else
            back2_ = c1;
    } else {
        back2_ = c2;
    }
    back1_ = end;
    out_->CubicTo(c1, c2, end);
}

// The left side forward, then the right side as the left side of the reversed
// subpath; an open subpath's ends are joined across.
void WideStroker::Subpath()
{
    backward_.clear();
    const std::size_t n = elements_.size();
    // The op of an element describes the segment that leads to it, so in reverse each point takes
    // its op from the element after it. MoveTo A, CurveTo c1, CurveData c2, CurveData B becomes
    // MoveTo B, CurveTo c2, CurveData c1, CurveData A.
    for (std::size_t k = n; k-- > 0;) {
        Element e = elements_[k];
        if (k == n - 1) {
            e.op = PathOp::MoveTo;
        } else {
            switch (elements_[k + 1].op) {
            case PathOp::LineTo:
                e.op = PathOp::LineTo;
                break;
            case PathOp::CurveData:
                e.op = e.op == PathOp::CurveTo ? PathOp::CurveData : PathOp::CurveTo;
                break;
            case PathOp::CurveTo:
                e.op = PathOp::CurveData;
                break;
            case PathOp::MoveTo:
                break;
            }
        }
        backward_.push_back(e);
    }
    LineF forwardTangent, backwardTangent;
    // A closed subpath gives two separate contours, one for each side. For an open one the second
    // side is capped onto the end of the first, so both form a single contour.
    const bool forwardClosed = StrokeSide(elements_, false, forwardTangent);
    const bool backwardClosed = StrokeSide(backward_, !forwardClosed, backwardTangent);
    // Closes the single contour of an open subpath with the flat end at its start. The tangent is
    // still null if the forward side emitted nothing, and then there is nothing to close.
    if (!backwardClosed && !forwardTangent.IsNull())
        Join(elements_[0].p, forwardTangent, JoinMode::Flat);
}

// One side of a subpath at half the pen's width to the left; returns whether
// the subpath came back to its start (and was joined there).
bool WideStroker::StrokeSide(const std::vector<Element> &side, bool capFirst, LineF &startTangent)
{
    const double offset = width_ / 2;
    const PointF start = side[0].p;
    PointF prev = start;
    bool first = true;
    CubicCurve offsetCurves[MaxOffsetCurves];

    for (std::size_t i = 1; i < side.size(); ++i) {
        const Element &e = side[i];
        if (e.op == PathOp::LineTo) {
            LineF line{prev, e.p};
            // A segment of no length has no direction to offset, so it is skipped and prev stays
            // where it is.
            if (!SamePoint(line.p1, line.p2)) {
                LineF normal = line.Normal();
                normal.SetLength(offset);
                line.Translate(PointF{normal.dx(), normal.dy()});
                if (first) {
                    // With capFirst the outline is still at the end of the other side, and the
                    // flat join crosses the pen's width to this one. Without it a new contour
                    // begins.
                    if (capFirst)
                        Join(prev, line, JoinMode::Flat);
                    else
                        EmitMoveTo(line.p1);
                    startTangent = line;
                    first = false;
                } else {
                    Join(prev, line, JoinMode::Miter);
                }
                EmitLineTo(line.p2);
                prev = e.p;
            }
        } else if (e.op == PathOp::CurveTo && i + 2 < side.size()) {
            const PointF c2 = side[i + 1].p;
            const PointF end = side[i + 2].p;
            i += 2;
            const CubicCurve curve{prev, e.p, c2, end};
            const int count = curve.Offset(offsetCurves, MaxOffsetCurves, offset, curveThreshold_);
            if (count) {
                // The tangent is moved from the curve onto its offset copy, because Join needs the
                // line on which the outline will go on.
                LineF tangent = curve.StartTangent();
                tangent.Translate(offsetCurves[0].p1 - curve.p1);
                if (first) {
                    if (capFirst)
                        Join(prev, tangent, JoinMode::Flat);
                    else
                        EmitMoveTo(offsetCurves[0].p1);
                    startTangent = tangent;
                    first = false;
                } else {
                    Join(prev, tangent, JoinMode::Miter);
                }
                for (int k = 0; k < count; ++k)
                    EmitCubicTo(offsetCurves[k].p2, offsetCurves[k].p3, offsetCurves[k].p4);
            }
            // Moves on even when the curve gave no offset pieces, so that the next segment starts
            // from the right point.
            prev = end;
        }
    }
    // Coming back to the start counts as closed unless forceOpen_ is set. The last corner is then
    // mitred like the others, using the tangent saved from the first segment.
    if (FuzzyEqualPoints(start, prev) && !forceOpen_) {
        if (!first)
            Join(prev, startTangent, JoinMode::Miter);
        return true;
    }
    return false;
}

// Connects the outline so far (ending at back1_) to the start of next, around
// the path's point focal.
void WideStroker::Join(PointF focal, const LineF &next, JoinMode mode)
{
    if (FuzzyEqual(back1_.x, next.p1.x) && FuzzyEqual(back1_.y, next.p1.y))
        return; // already there
    const LineF prevLine{back2_, back1_};
    PointF crossing;
    const Crossing type = prevLine.Intersect(next, &crossing);

    // On the inside of a turn the outline goes through the corner itself.
    const LineF shortCut{prevLine.p2, next.p1};
    // A right angle that rounding has pushed just over 90 must not count as inside, hence the
    // fuzzy test.
    const double angle = shortCut.AngleTo(prevLine);
    const bool inside = type == Crossing::Bounded || (angle > 90 && !FuzzyEqual(angle, 90.0));
    if (inside) {
        EmitLineTo(focal);
        EmitLineTo(next.p1);
        return;
    }
    if (mode == JoinMode::Flat) {
        EmitLineTo(next.p1);
        return;
    }
    // At a right-angle turn with width 10 the crossing lies 5 beyond back1_, within the limit of
    // 20, so the corner is drawn in full. Only turns sharper than about 152 degrees exceed it.
    const double limit = width_ * MiterLimit;
    const LineF miter{back1_, crossing};
    // Parallel lines have no crossing, so the type is tested before the miter's length is used.
    if (type == Crossing::None || miter.Length() > limit) {
        // Too sharp: the miter cut off at the limit.
        LineF l1 = prevLine;
        l1.SetLength(limit);
        // l1 now starts at back1_ and runs on for the limit, and l2 below is shifted to end at
        // next.p1. The outline goes along l1, straight across to the start of l2, and then to
        // next.p1.
        l1.Translate(PointF{prevLine.dx(), prevLine.dy()});
        LineF l2 = next;
        l2.SetLength(limit);
        l2.Translate(PointF{-l2.dx(), -l2.dy()});
        EmitLineTo(l1.p2);
        EmitLineTo(l2.p1);
        EmitLineTo(next.p1);
    } else {
        EmitLineTo(crossing);
        EmitLineTo(next.p1);
    }
}

void DashedStroker::Begin(double width, const RectF &clip, double curveThreshold, Path &out)
{
    stroker_.Begin(width, out);
    width_ = width;
    clip_ = clip;
    curveThreshold_ = curveThreshold;
    elements_.clear();
}

void DashedStroker::End()
{
    // The order matters: the collector's End() may still pass the last subpath's dashes to
    // stroker_, whose own End() then strokes the last of them.
    SubpathCollector::End();
    stroker_.End();
}

namespace {

bool Finite(PointF p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether the box around the segment overlaps the rectangle.
bool BoxesOverlap(PointF p1, PointF p2, PointF tl, PointF br)
{
    return (p1.x > tl.x || p2.x > tl.x) && (p1.x < br.x || p2.x < br.x) &&
           (p1.y > tl.y || p2.y > tl.y) && (p1.y < br.y || p2.y < br.y);
}

// Whether the segment crosses the rectangle.
bool SegmentMeetsRect(PointF p1, PointF p2, PointF tl, PointF br)
{
    // Overlapping boxes settle the matter for horizontal and vertical segments. A slanted one can
    // still pass by a corner, which the rest of the function checks.
    if (!BoxesOverlap(p1, p2, tl, br))
        return false;
    if (p1.x == p2.x || p1.y == p2.y)
        return true;
    if (p1.y > p2.y)
        std::swap(p1, p2);
    // With p1 above p2, u and v lead to the two corners on either side of the segment's slant. The
    // line crosses the rectangle only if their cross products with w differ in sign; merely
    // touching a corner does not count.
    PointF u, v;
    const PointF w{p2.x - p1.x, p2.y - p1.y};
    if (p1.x < p2.x) {
        u = {tl.x - p1.x, br.y - p1.y};
        v = {br.x - p1.x, tl.y - p1.y};
    } else {
        u = {tl.x - p1.x, tl.y - p1.y};
        v = {br.x - p1.x, br.y - p1.y};
    }
    const double val1 = u.x * w.y - u.y * w.x;
    const double val2 = v.x * w.y - v.y * w.x;
    return (val1 < 0 && val2 > 0) || (val1 > 0 && val2 < 0);
}

constexpr double RepetitionLimit = 10000;

} // namespace

// Walks the subpath (curves flattened) and hands every dash to the stroker as
// a subpath of its own.
void DashedStroker::Subpath()
{
    // One pen width on, two off.
    const double dashes[2] = {1 * width_, 2 * width_};
    const int dashCount = 2;
    const double longest = dashes[1];
    const double sum = dashes[0] + dashes[1];
    // A width near zero would make the inverse below blow up, so nothing is drawn.
    if (FuzzyZero(sum))
        return;
    const double invSum = 1 / sum;

    // The subpath as points joined by lines; a curve's polygon starts with a
    // repeat of the point before it.
    flat_.clear();
    flat_.push_back(elements_[0].p);
    for (std::size_t i = 1; i < elements_.size(); ++i) {
        const Element &e = elements_[i];
        if (e.op == PathOp::CurveTo && i + 2 < elements_.size()) {
            const CubicCurve curve{elements_[i - 1].p, e.p, elements_[i + 1].p, elements_[i + 2].p};
            flat_.push_back(curve.p1);
            curve.Flatten(flat_, curveThreshold_);
            i += 2;
        } else {
            flat_.push_back(e.p);
        }
    }

    // idash is the place in the pattern (0 on, 1 off), doffset how much of that entry earlier
    // segments have used, pos the distance covered along the subpath, and estart to estop the
    // current segment's range. They outlive each segment, so the pattern runs on round corners.
    int idash = 0;
    double pos = 0;
    double elen = 0;
    double doffset = 0;
    double estart = 0;
    double estop = 0;

    PointF prev = flat_[0];
    if (!Finite(prev))
        return;
    // An empty clip rectangle means no clipping.
    const bool clipping = !(clip_.w <= 0 || clip_.h <= 0);
    PointF moveToPos = prev;
    // Room around the device for what a wide pen's dash can reach.
    const double padding = std::max(width_, MiterLimit) * longest;
    // With width 10 the rectangle grows by 10 * 20 = 200 on each side.
    const PointF tl{clip_.x - padding, clip_.y - padding};
    const PointF br{clip_.x + clip_.w + padding, clip_.y + clip_.h + padding};
    bool hasMoveTo = false;

    for (std::size_t k = 1; k < flat_.size(); ++k) {
        const PointF e = flat_[k];
        if (!Finite(e))
            continue;
        const LineF cline{prev, e};
        elen = cline.Length();
        estop = estart + elen;
        // A segment of no length is done at once, which also keeps the division by elen below from
        // meeting zero.
        bool done = pos >= estop;

        const bool clipIt = clipping && !SegmentMeetsRect(prev, e, tl, br);
        const bool skipDashing = elen * invSum > RepetitionLimit;
        int maxDashes = dashCount;
        if (skipDashing || clipIt) {
            // Whole pattern repeats are left out; only the position in the
            // pattern is carried on.
            elen -= std::floor(elen * invSum) * sum;
            // With width 2 the pattern is 2 on, 4 off. A segment of 21 from the pattern's start
            // leaves 21 - 18 = 3: the dash uses 2 and the gap 1, so idash ends at 1 and doffset at
            // 1.
            while (!done) {
                const double dpos = pos + dashes[idash] - doffset - estart;
                if (dpos > elen) {
                    doffset = dashes[idash] - (dpos - elen);
                    pos = estop;
                    done = true;
                } else {
                    pos = --maxDashes > 0 ? dpos + estart : estop;
                    done = pos >= estop;
                    if (++idash >= dashCount)
                        idash = 0;
                    doffset = 0;
                }
            }
            // An unseen segment breaks the dash, so the next visible one starts a new subpath. A
            // visible segment of more than RepetitionLimit repeats is drawn as one unbroken line
            // instead.
            if (clipIt) {
                hasMoveTo = false;
            } else {
                if (!hasMoveTo) {
                    stroker_.MoveTo(moveToPos);
                    hasMoveTo = true;
                }
                stroker_.LineTo(e);
            }
            moveToPos = e;
        }

        while (!done) {
            PointF p2;
            const bool hasOffset = doffset > 0;
            const bool evenDash = (idash & 1) == 0;
            // With width 2 and a first segment of 5, the gap from 2 would end at 6, so doffset
            // becomes 4 - (6 - 5) = 3. In the next segment dpos is then 1, where the gap ends.
            const double dpos = pos + dashes[idash] - doffset - estart;
            if (dpos > elen) { // the dash goes on into the next segment
                doffset = dashes[idash] - (dpos - elen);
                pos = estop;
                done = true;
                p2 = cline.p2;
            } else {
                p2 = cline.PointAt(dpos / elen);
                pos = dpos + estart;
                done = pos >= estop;
                if (++idash >= dashCount)
                    idash = 0;
                doffset = 0;
            }
            if (evenDash) {
                // Only the boxes are compared here, so a dash near a corner may be kept although
                // it stays outside.
                if (!clipping || BoxesOverlap(moveToPos, p2, tl, br)) {
                    // A dash carried on from the last segment continues its
                    // subpath.
                    if (!hasOffset || !hasMoveTo) {
                        stroker_.MoveTo(moveToPos);
                        hasMoveTo = true;
                    }
                    stroker_.LineTo(p2);
                } else {
                    hasMoveTo = false;
                }
            }
            // Moves over gaps too, so that the next dash starts where the gap ended.
            moveToPos = p2;
        }
        estart = estop;
        prev = e;
    }
}

} // namespace zyk::raster
