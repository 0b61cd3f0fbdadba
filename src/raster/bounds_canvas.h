// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that records where what is drawn through it lands: for every
// shape, line run and text run, a box of device pixels that holds every pixel
// it can set at the given scale, whatever the pen (its width, its miter
// corners and ends), rounded out with room to spare. It hands every call on to
// another canvas, if given one. A frame's moving parts are drawn through it to
// learn what a tick must draw again, instead of predicting their extent.
#pragma once

#include "draw/canvas.h"
#include "raster/float_geometry.h"

#include <vector>

namespace zyk::raster {

class BoundsCanvas final : public Canvas
{
public:
    // scale: device pixels per scene pixel. inner: draws the calls too (its
    // text measures the text); without it text is measured generously.
    explicit BoundsCanvas(double scale, Canvas *inner = nullptr) : scale_(scale), inner_(inner) {}

    void SetPenColor(Color c) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(PenStyle style) override;
    void SetBrushColor(Color c) override;
    void SetFont(const FontSpec &font) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> vertices) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;

    // One box per shape, line run or text run drawn since the last Clear.
    const std::vector<PixelRect> &Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    // The device box of the scene box x1 ... x2, y1 ... y2 grown by room
    // scene pixels.
    PixelRect Box(double x1, double y1, double x2, double y2, double room) const;
    void Record(double x1, double y1, double x2, double y2, double room)
    {
        boxes_.push_back(Box(x1, y1, x2, y2, room));
    }
    // How far the pen can reach past the coordinates it is drawn along.
    double PenReach() const;

    double scale_;
    Canvas *inner_;
    int penWidth_ = 1;
    FontSpec font_;
    Point at_;
    // The line run being drawn: its box grows with each line-to.
    bool inRun_ = false;
    std::vector<PixelRect> boxes_;
};

} // namespace zyk::raster
