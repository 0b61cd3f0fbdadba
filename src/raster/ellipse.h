// SPDX-License-Identifier: GPL-3.0-or-later
// Ellipses two ways, as Qt's raster engine draws them without antialiasing: a
// one-pixel solid pen on whole device pixels takes an integer midpoint
// algorithm (outline and fill as runs of pixels, row by row); every other pen
// sees the ellipse as four cubic curves.
#pragma once

#include "raster/float_geometry.h"
#include "raster/path.h"
#include "raster/span_writer.h"

namespace zyk::raster {

// The ellipse in the box of x ... x + width by y ... y + height (whole device
// pixels, width and height above 0): the outline in pen, cut to penClip, the
// inside in brush, cut to brushClip (both within the writer's buffer; the
// writer's own clip is left as it was).
void MidpointEllipse(int x, int y, int width, int height, SpanWriter &out, Pixel pen,
                     const PixelRect &penClip, Pixel brush, const PixelRect &brushClip);

// The ellipse in the box of x ... x + w by y ... y + h as a closed path of four
// cubics, starting at the right and running clockwise on screen.
// Nothing for a box without width and height.
void EllipseCurves(double x, double y, double w, double h, Path &out);

} // namespace zyk::raster
