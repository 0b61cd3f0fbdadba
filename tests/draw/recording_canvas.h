// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that records every drawing operation with the pen and brush it was
// drawn with, so the scene can be checked vertex by vertex.
#pragma once

#include "draw/canvas.h"

#include <string>
#include <vector>

namespace zyk::test {

struct DrawOp
{
    enum Kind
    {
        Rectangle,
        Ellipse,
        Polygon,
        MoveTo,
        LineTo,
        Text,
    };
    Kind kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // corners, or the point in x1, y1
    std::vector<Point> vertices;
    Color pen = 0;
    Color brush = 0;
    PenStyle style = PenStyle::Solid;
    int penWidth = 1;
    std::string text;
    friend bool operator==(const DrawOp &, const DrawOp &) = default;
};

class RecordingCanvas final : public Canvas
{
public:
    std::vector<DrawOp> ops;
    FontSpec font;

    void SetPenColor(Color c) override { m_pen = c; }
    void SetPenWidth(int width) override { m_width = width; }
    void SetPenStyle(PenStyle style) override { m_style = style; }
    void SetBrushColor(Color c) override { m_brush = c; }
    void SetFont(const FontSpec &f) override { font = f; }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        Add(DrawOp::Rectangle, x1, y1, x2, y2);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override { Add(DrawOp::Ellipse, x1, y1, x2, y2); }
    void Polygon(std::span<const Point> v) override
    {
        Add(DrawOp::Polygon, 0, 0, 0, 0);
        ops.back().vertices.assign(v.begin(), v.end());
    }
    void MoveTo(int x, int y) override { Add(DrawOp::MoveTo, x, y, 0, 0); }
    void LineTo(int x, int y) override { Add(DrawOp::LineTo, x, y, 0, 0); }
    void TextOut(int x, int y, std::string_view text) override
    {
        Add(DrawOp::Text, x, y, 0, 0);
        ops.back().text = std::string(text);
    }
    // Any fixed advance will do: tests never assert on text metrics.
    int TextWidth(std::string_view text) override { return int(text.size()) * 7; }

    std::vector<DrawOp> OfKind(DrawOp::Kind kind) const
    {
        std::vector<DrawOp> out;
        for (const DrawOp &op : ops)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }

    // The polylines: each move-to with the line-tos that follow it.
    std::vector<std::vector<Point>> Polylines() const
    {
        std::vector<std::vector<Point>> out;
        for (const DrawOp &op : ops) {
            if (op.kind == DrawOp::MoveTo)
                out.push_back({Point{op.x1, op.y1}});
            else if (op.kind == DrawOp::LineTo && !out.empty())
                out.back().push_back(Point{op.x1, op.y1});
        }
        return out;
    }

private:
    void Add(DrawOp::Kind kind, int x1, int y1, int x2, int y2)
    {
        DrawOp op{kind, x1, y1, x2, y2, {}, m_pen, m_brush, m_style, m_width, {}};
        ops.push_back(op);
    }

    Color m_pen = 0;
    Color m_brush = 0;
    PenStyle m_style = PenStyle::Solid;
    int m_width = 1;
};

} // namespace zyk::test
