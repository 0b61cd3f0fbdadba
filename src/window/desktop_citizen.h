// SPDX-License-Identifier: GPL-3.0-or-later
// What makes the lesson window behave like a good desktop program on any
// desktop: its own light palette, a keyboard focus chain over the controls the
// user can see, names and descriptions for screen readers, who find only what
// is on screen, German tooltips, and a start size and place that fit small
// screens. The window definition leaves all of this open.
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"

#include <QMargins>
#include <QPalette>
#include <QRect>
#include <QSize>

class QWidget;

namespace Ui {
class TFInter;
}

namespace zyk {

// The smallest client size: the control column keeps every control of the
// lesson in view (the description below them shortens and scrolls), and the
// window fits a 1024 x 600 screen with its title bar.
inline constexpr QSize MinimumClientSize{640, 480};
inline constexpr QSize DesignedClientSize{1001, 694};

// A light palette matching the window's fixed greys and white, whatever the
// desktop's palette is.
QPalette LightPalette();

// Applies all of the above to a freshly created window and its controls;
// called once from its constructor.
void MakeDesktopCitizen(QWidget &window, const Ui::TFInter &ui);

// Focus: only controls the user can see and use take focus, in the order of
// the screen from top to bottom and left to right. Runs again whenever the
// panels rearrange.
void UpdateFocusChain(QWidget &window);

// Accessible names and descriptions from the captions the script has set.
void UpdateAccessibleTexts(const Ui::TFInter &ui);

// The drawing area's description for screen readers: what it shows and, while
// the curve facts are shown, the facts themselves. Runs with every frame.
void DescribeDrawingArea(QWidget &drawingArea, const LessonState &state,
                         const SceneSwitches &switches);

// Whether the widget's centre lies inside every one of its ancestors, so that
// the user can see it (a shown widget may still lie outside its panel).
bool IsOnScreen(const QWidget *widget);

// Where the client area of a window goes on a screen: the designed size where
// the screen has room for it and its frame, else as much as there is (not below
// the minimum), centred, with the frame's top-left corner never off the screen.
QRect StartClientRect(QSize designed, QSize minimum, const QRect &available, const QMargins &frame);

} // namespace zyk
