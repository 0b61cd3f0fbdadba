// SPDX-License-Identifier: GPL-3.0-or-later
// Fit view ("Einpassen"): the scene is drawn in plain pixels, so large radii
// leave the drawing area. With the fit view on, the scene is scaled about its
// fixed centre so that the largest curve and wheel fit the area, and moved to
// the area's middle; the grids behind it stay in plain pixels.
#pragma once

#include "core/lesson_state.h"
#include "draw/canvas.h"
#include "draw/frame_composition.h"

namespace zyk {

// How far, in plain pixels, what the scene draws can reach from the fixed
// centre: circles or wheels, curves, arms and markers, for the curves the
// switches select and the radii of the state.
double SceneReach(const LessonState &state, const SceneSwitches &switches);

// Factor that makes a scene of that reach fit an area of width x height with a
// small margin. Enlarging stops at MaxFitFactor: the curve's points are whole
// pixels before scaling, so a larger factor would show them as steps.
double FitFactor(double reach, int width, int height);
inline constexpr double MaxFitFactor = 2.0;
inline constexpr int FitMargin = 4;

// One coordinate of the fit view: Round(to + factor (v - from)).
int FitCoordinate(int v, double factor, double from, double to);

// A canvas that maps every coordinate of the scene: x' = Round(toX + f (x - fromX)),
// y' likewise. Pen widths stay as they are.
class FitCanvas final : public Canvas
{
public:
    FitCanvas(Canvas &target, double factor, double fromX, double fromY, double toX, double toY)
        : target_(target), factor_(factor), fromX_(fromX), fromY_(fromY), toX_(toX), toY_(toY)
    {
    }

    void SetPenColor(Color c) override { target_.SetPenColor(c); }
    void SetPenWidth(int width) override { target_.SetPenWidth(width); }
    void SetPenStyle(PenStyle style) override { target_.SetPenStyle(style); }
    void SetBrushColor(Color c) override { target_.SetBrushColor(c); }
    void SetFont(const FontSpec &font) override { target_.SetFont(font); }

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> vertices) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override
    {
        target_.TextOut(MapX(x), MapY(y), text);
    }
    int TextWidth(std::string_view text) override { return target_.TextWidth(text); }

    int MapX(int x) const;
    int MapY(int y) const;

private:
    Canvas &target_;
    double factor_, fromX_, fromY_, toX_, toY_;
};

} // namespace zyk
