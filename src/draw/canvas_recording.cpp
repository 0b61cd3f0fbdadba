// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw/canvas_recording.h"

namespace zyk {

// Turns each canvas call into one fixed-size entry in calls_, whose order is the order of drawing.
// Arguments that don't fit four integers go into the side vectors for vertices, fonts and texts,
// and the entry holds an index that Replay looks up. Those indices only hold while all four
// vectors grow and empty together, so Clear drops them as one.
void CanvasRecording::Clear()
{
    calls_.clear();
    vertices_.clear();
    fonts_.clear();
    texts_.clear();
}

// Leaves the recording unchanged, so it can be played onto several canvases in turn. Pen, brush
// and font are not reset first: until the recording sets them, the target's own apply.
void CanvasRecording::Replay(Canvas &canvas) const
{
    for (const Call &call : calls_) {
        switch (call.op) {
        case Op::PenColor:
            canvas.SetPenColor(Color(call.a));
            break;
        case Op::PenWidth:
            canvas.SetPenWidth(call.a);
            break;
        case Op::PenStyle:
            canvas.SetPenStyle(PenStyle(call.a));
            break;
        case Op::BrushColor:
            canvas.SetBrushColor(Color(call.a));
            break;
        case Op::Font:
            canvas.SetFont(fonts_[std::size_t(call.a)]);
            break;
        case Op::Rectangle:
            canvas.Rectangle(call.a, call.b, call.c, call.d);
            break;
        case Op::Ellipse:
            canvas.Ellipse(call.a, call.b, call.c, call.d);
            break;
        case Op::Polygon:
            // The span is formed only now, because vertices_ may have moved while growing. A
            // triangle followed by a square gives the square a = 3, b = 4, hence vertices 3 to 6.
            canvas.Polygon(std::span<const Point>(vertices_).subspan(std::size_t(call.a),
                                                                     std::size_t(call.b)));
            break;
        case Op::MoveTo:
            canvas.MoveTo(call.a, call.b);
            break;
        case Op::LineTo:
            canvas.LineTo(call.a, call.b);
            break;
        case Op::Text:
            // Here a is the index into texts_, so the position sits in b and c.
            canvas.TextOut(call.b, call.c, texts_[std::size_t(call.a)]);
            break;
        }
    }
}

void CanvasRecording::SetPenColor(Color c)
{
    calls_.push_back({Op::PenColor, std::int32_t(c)});
}

void CanvasRecording::SetPenWidth(int width)
{
    calls_.push_back({Op::PenWidth, width});
}

void CanvasRecording::SetPenStyle(PenStyle style)
{
    calls_.push_back({Op::PenStyle, std::int32_t(style)});
}

void CanvasRecording::SetBrushColor(Color c)
{
    calls_.push_back({Op::BrushColor, std::int32_t(c)});
}

void CanvasRecording::SetFont(const FontSpec &font)
{
    // The size before push_back is the new font's index: 0 for the first.
    calls_.push_back({Op::Font, std::int32_t(fonts_.size())});
    fonts_.push_back(font);
    // Passed on at once, so that later TextWidth calls measure in this font.
    if (measure_)
        measure_->SetFont(font);
}

void CanvasRecording::Rectangle(int x1, int y1, int x2, int y2)
{
    calls_.push_back({Op::Rectangle, x1, y1, x2, y2});
}

void CanvasRecording::Ellipse(int x1, int y1, int x2, int y2)
{
    calls_.push_back({Op::Ellipse, x1, y1, x2, y2});
}

void CanvasRecording::Polygon(std::span<const Point> vertices)
{
    calls_.push_back({Op::Polygon, std::int32_t(vertices_.size()), std::int32_t(vertices.size())});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void CanvasRecording::MoveTo(int x, int y)
{
    calls_.push_back({Op::MoveTo, x, y});
}

void CanvasRecording::LineTo(int x, int y)
{
    calls_.push_back({Op::LineTo, x, y});
}

void CanvasRecording::TextOut(int x, int y, std::string_view text)
{
    calls_.push_back({Op::Text, std::int32_t(texts_.size()), x, y});
    // Copied, since the caller's characters need not outlive the call.
    texts_.emplace_back(text);
}

int CanvasRecording::TextWidth(std::string_view text)
{
    return measure_ ? measure_->TextWidth(text) : 0;
}

} // namespace zyk
