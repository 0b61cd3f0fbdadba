// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on our own pixels: it sets exactly the pixels that PainterCanvas
// sets through QPainter (Qt 6.4, no antialiasing, an RGB32 image) for the same
// calls, at a device scale of 1 or more (a high-density screen) and with a clip
// rectangle, and writes them straight into a pixel buffer. Text is handed on to
// a TextFrontEnd.
//
// What each call draws, as QPainter does it:
//  - line-tos: one polyline per run, flat ends; a one-pixel pen (width 0, or
//    width 1 at scale 1) is stepped pixel by pixel, a wider one stroked as an
//    outline and filled;
//  - Rectangle and Polygon: filled, then outlined the same way;
//  - Ellipse: with a one-pixel solid pen on whole device pixels by the
//    midpoint algorithm, else as four cubics, filled and outlined.
// A shape reaching beyond CoordinateLimit device pixels is not drawn, and
// Exact() turns false: the caller draws that picture with QPainter instead.
#pragma once

#include "draw/canvas.h"
#include "raster/hairline.h"
#include "raster/path.h"
#include "raster/pixel_buffer.h"
#include "raster/scan_converter.h"
#include "raster/span_writer.h"
#include "raster/wide_stroke.h"

#include <vector>

namespace zyk::raster {

// The scale at which QPainter draws on an image with the given device pixel
// ratio: the ratio as the image reports it, in steps of 1/65536, and never
// below 1 (a smaller ratio draws unscaled).
double PainterScale(double devicePixelRatio);

// The device pixels a clip rectangle in scene coordinates (corner and size)
// keeps at the given scale: its corners mapped and rounded.
PixelRect DeviceClip(double x, double y, double width, double height, double scale);

// Whether a pen of this width is the one-pixel pen at this scale (stepped,
// not stroked): width 0, or a width that covers no more than a device pixel.
bool IsThinPen(int width, double scale);

class RasterCanvas final : public Canvas
{
public:
    // Draws into buffer, which holds the whole device picture. scale: device
    // pixels per scene pixel, 1 or more. clip: device pixels that may change
    // (cut to the buffer). text: draws the text runs; without it text is left
    // out and measures 0.
    RasterCanvas(PixelBuffer &buffer, double scale, const PixelRect &clip,
                 TextFrontEnd *text = nullptr);
    // The whole buffer, unscaled.
    explicit RasterCanvas(PixelBuffer &buffer, TextFrontEnd *text = nullptr);
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas &) = delete;
    RasterCanvas &operator=(const RasterCanvas &) = delete;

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

    // Draws the line-tos collected so far.
    void Flush();
    // A polyline through the points, drawn at once (nothing for fewer than
    // two points).
    void Polyline(std::span<const Point> points);

    // From now on writes only the device pixels inside mask; everything is
    // stepped and filled as without it, so those pixels are the ones the
    // whole drawing sets there.
    void SetMask(const PixelRect &mask) { SetMasks(std::span<const PixelRect>(&mask, 1)); }
    // The same for several rectangles that do not overlap: one pass draws
    // each shape into all of them.
    void SetMasks(std::span<const PixelRect> masks);

    // Whether every call so far was drawn exactly as QPainter draws it.
    bool Exact() const { return exact_; }
    // The box of the device pixels written since construction or the last
    // ResetTouched (text not included).
    PixelRect Touched() const { return writer_.Touched(); }
    void ResetTouched() { writer_.ResetTouched(); }

private:
    bool ThinPen() const;
    // Whether nothing the pen and fill can set around the scene box x1 ... x2,
    // y1 ... y2 lands where writes land (only asked under a mask).
    bool Unseen(double x1, double y1, double x2, double y2) const;
    bool Unseen(std::span<const Point> points) const;
    // A device box that holds every pixel the pen and fill can set for a
    // shape of scene extent e.
    PixelRect ReachOf(const Extent &e) const;
    void DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
    void FillDeviceRect(double left, double top, double right, double bottom);
    PixelRect EllipseClip(int x, int y, int width, int height, int pen) const;
    void FillPath(const Path &path, FillRule rule, Pixel pixel);
    bool OutsideDevice(const std::vector<PointF> &points) const;
    void PenAlong(std::span<const Point> points, bool implicitClose, bool explicitOpen);
    void OutlineCurves(const Path &path);
    void StrokeWide(std::span<const Point> points, const Path *curves, bool implicitClose,
                    bool explicitOpen);

    DeviceScale scale_;
    PixelRect device_;
    SpanWriter writer_;
    TextFrontEnd *text_;
    OutlineMapper mapper_;
    bool exact_ = true;
    bool masked_ = false;

    Pixel pen_ = PixelOf(colors::Black);
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    Pixel brush_ = PixelOf(colors::White);
    FontSpec font_;

    // The polyline of the current run of line-tos, in scene pixels.
    std::vector<Point> run_;

    ScanConverter scan_;
    WideStroker stroker_;
    DashedStroker dasher_{stroker_};
    Path path_;
    Path strokePath_;
    Outline outline_;
};

} // namespace zyk::raster
