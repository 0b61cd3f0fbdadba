// SPDX-License-Identifier: GPL-3.0-or-later
// A frame that costs what changes. The animation's frames differ only a little:
// the angle grows by half a step, so each curve gains a few segments and the
// rolling wheels, arms and markers move. LayeredFrame keeps the scene's fixed
// layer (the white clear, the grids and the fixed wheel) as one image and the
// curves drawn so far on a layer of their own (raster::CurveLayer); a frame
// then recomposes only the rectangles where something moved or a curve grew,
// and reports them, so only they need to reach the screen.
//
// Where the moving parts are is not predicted but recorded: the scene's
// moving layers are drawn through a canvas that keeps the device box of every
// shape (raster::BoundsCanvas), in the last frame and in this one. A
// rectangle is recomposed in the scene's own layer order (DrawSceneLayer):
// the fixed layer copied, the rolling wheels drawn, the curve layer laid over,
// the arms and markers drawn, each by the raster canvas stepping and filling
// exactly as for the whole frame and writing only inside the rectangle; the
// curve facts, whose text QPainter draws, only into a rectangle that holds
// them wholly. So every frame is pixel for pixel the one the whole
// composition draws, at every device pixel ratio and in every view.
#pragma once

#include "core/lesson_state.h"
#include "draw/canvas_recording.h"
#include "draw/curve_vertices.h"
#include "draw/frame_composition.h"
#include "raster/curve_layer.h"
#include "raster/float_geometry.h"

#include <QImage>
#include <QRegion>

#include <array>
#include <span>
#include <vector>

namespace zyk {

// The fixed layer, kept with where each of its rows is not white: most of it
// is the white clear, and a copy writes white without reading the layer
// (writing alone costs about half of a copy).
class FixedLayer
{
public:
    FixedLayer() = default;
    explicit FixedLayer(QImage image);

    bool IsNull() const { return image_.isNull(); }
    QSize Size() const { return image_.size(); }
    // Copies area of the layer onto the same area of frame (RGB32 of the
    // layer's size).
    void CopyTo(QImage &frame, const raster::PixelRect &area) const;

private:
    struct Run
    {
        int left, right;
    };
    // A row with more runs than this (a grid's) is copied whole.
    static constexpr int MaxRuns = 24;

    QImage image_;
    // The runs of pixels other than white of row y: runs_[rows_[y] ...
    // rows_[y + 1] - 1], left to right; none at all when the row is copied
    // whole.
    std::vector<Run> runs_;
    std::vector<int> rows_;
    std::vector<bool> copied_;
};

class LayeredFrame
{
public:
    // Composes the frame of state into frame (RGB32, the panel's size at the
    // device pixel ratio, marked with it; made so when it is not) and returns
    // the area that changed, in the frame's logical pixels. frame must hold
    // what the last call left there, or Invalidate() must have been called
    // since (any other write to it is noticed and leads to a whole frame).
    // Writes state.ShiftX, like Darstellungx.
    QRegion Compose(QImage &frame, qreal ratio, LessonState &state, const FrameSize &size,
                    const SceneSwitches &switches);
    // The next Compose draws the whole frame afresh.
    void Invalidate() { valid_ = false; }

private:
    // The whole frame: the fixed layer's copy (when it has one) and the other
    // layers drawn onto it.
    void ComposeWhole(QImage &frame, LessonState &state, const FrameSize &size,
                      const SceneSwitches &switches);
    // The fixed layer's inputs changed to key: takes the layer kept aside for
    // them, or makes it when they come back within two changes.
    void ChangeFixedLayer(const FrameInputs &key, qreal ratio, QSize device, LessonState &state,
                          const FrameSize &size, const SceneSwitches &switches);
    void BuildFixedLayer(QSize device, LessonState &state, const FrameSize &size,
                         const SceneSwitches &switches);
    // The curves' points up to the angle as the canvas gets them, epicycloid
    // first; empty for a curve not shown.
    std::array<std::span<const Point>, 2> CurvePoints(LessonState &state, const FrameSize &size,
                                                      const SceneSwitches &switches, double angle);
    // Brings the curve layer to the angle; returns the device boxes that changed.
    std::vector<raster::PixelRect> ExtendCurves(LessonState &state, const FrameSize &size,
                                                const SceneSwitches &switches, double angle);
    // Records the moving parts at the state's angle (wheels_, arms_) and
    // returns their device boxes.
    std::vector<raster::PixelRect> MovingBoxes(LessonState &state, const FrameSize &size,
                                               const SceneSwitches &switches);
    void Recompose(QImage &frame, LessonState &state, const FrameSize &size,
                   const SceneSwitches &switches, std::span<const raster::PixelRect> rects);

    bool valid_ = false;
    // Whether the raster canvas drew every shape of this frame.
    bool exact_ = true;
    FrameInputs key_;
    qreal ratio_ = 1.0;
    double scale_ = 1.0;
    raster::PixelRect clip_;
    // The frame as the last call left it: any change of its pixels since, or
    // another image, gives another key.
    qint64 frameKey_ = 0;

    bool fixedValid_ = false;
    FrameInputs fixedKey_;
    qreal fixedRatio_ = 0.0;
    FixedLayer fixed_;
    // The fixed layer shown before the current one, kept aside (one frame's
    // size more, only after a change), and the inputs of the one before that.
    FrameInputs spareKey_;
    qreal spareRatio_ = 0.0;
    FixedLayer spare_;
    FrameInputs earlierKey_;
    qreal earlierRatio_ = 0.0;

    raster::CurveLayer curves_;
    // The curve layer still holds an earlier frame's curves; it is to show the
    // curves up to staleAngle_ before the next frame builds on it.
    bool curvesStale_ = true;
    double staleAngle_ = 0.0;
    WholeDegreeTrig trig_;
    CurveVertices epiVertices_;
    CurveVertices hypoVertices_;
    // The curves' points as the canvas gets them (ShiftX added, fitted).
    std::vector<Point> epiPoints_;
    std::vector<Point> hypoPoints_;

    // The rolling wheels and the arms with their markers of this frame, as
    // drawn on their own: played into every rectangle a tick recomposes.
    CanvasRecording wheels_;
    CanvasRecording arms_;
    std::vector<raster::PixelRect> lastMoving_;
    raster::PixelRect facts_;
};

} // namespace zyk
