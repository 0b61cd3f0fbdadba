// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of a wide pen, as Qt's stroker builds it, for a pen with flat
// caps and mitred joins: each subpath is walked forward along its left side
// and back along its right side at half the pen's width, segments offset
// along their normals, curves offset by a chain of curves, corners joined by a
// miter (cut off beyond twice the pen's width) or, on the inside of a turn,
// through the corner itself. An open subpath's ends are joined straight
// across. The outline is then filled with the winding rule. A dotted pen first
// cuts the path into dashes of one pen width with gaps of two.
#pragma once

#include "raster/float_geometry.h"
#include "raster/path.h"

#include <vector>

namespace zyk::raster {

// Collects the move-tos, line-tos and cubics of a path and hands on each
// subpath of more than a point as the next one begins, and the last at End.
class SubpathCollector
{
public:
    virtual ~SubpathCollector() = default;
    void MoveTo(PointF p);
    void LineTo(PointF p);
    void CubicTo(PointF c1, PointF c2, PointF end);
    virtual void End();

protected:
    struct Element
    {
        PathOp op;
        PointF p;
    };
    // Called with the subpath in elements_, which begins with its move-to.
    virtual void Subpath() = 0;

    std::vector<Element> elements_;
};

class WideStroker final : public SubpathCollector
{
public:
    // Strokes what follows with a pen of the given width into out, which is
    // cleared. forceOpen: a subpath that returns to its start still gets ends
    // (a polyline); otherwise such a subpath is joined all round.
    void Begin(double width, Path &out);
    void SetForceOpen(bool open) { forceOpen_ = open; }

private:
    enum class JoinMode
    {
        Flat,  // the ends of an open subpath
        Miter, // corners
    };

    void Subpath() override;
    bool StrokeSide(const std::vector<Element> &side, bool capFirst, LineF &startTangent);
    void Join(PointF focal, const LineF &next, JoinMode mode);
    void EmitMoveTo(PointF p);
    void EmitLineTo(PointF p);
    void EmitCubicTo(PointF c1, PointF c2, PointF end);

    Path *out_ = nullptr;
    double width_ = 1.0;
    float curveThreshold_ = 0.25f;
    bool forceOpen_ = false;
    std::vector<Element> backward_;
    PointF back1_; // the last point emitted
    PointF back2_; // the one before it (the last control point of a curve)
};

// Cuts paths into the dotted pen's dashes and strokes each dash with a wide
// stroker. clip: the device in scene coordinates; dashes that lie well
// outside it are left out.
class DashedStroker final : public SubpathCollector
{
public:
    explicit DashedStroker(WideStroker &stroker) : stroker_(stroker) {}

    void Begin(double width, const RectF &clip, double curveThreshold, Path &out);
    void End() override;

private:
    void Subpath() override;

    WideStroker &stroker_;
    double width_ = 1.0;
    RectF clip_;
    double curveThreshold_ = 0.5;
    std::vector<PointF> flat_;
};

} // namespace zyk::raster
