// SPDX-License-Identifier: GPL-3.0-or-later
// What the lesson tells the front end that shows it: the Qt window, a web
// page, or a recording stand-in in the tests. The lesson decides; the front end
// shows what it is told and forwards what the user does to the lesson's
// handlers. No call here may call back into the lesson: a control that is set
// here raises no event of its own (the lesson runs the handler that the change
// would raise itself). Plain C++ types, no Qt.
#pragma once

#include "core/lesson_state.h"
#include "core/track_bar_range.h"
#include "draw/frame_composition.h"
#include "script/script_target.h"

#include <string>

namespace zyk {

// The pointer over the drawing area: the hand over an active handle point.
enum class PointerShape
{
    Default,
    HandPoint,
};

// The views of the drawing area's menu; all off unless chosen.
struct ViewOptions
{
    bool CurveFacts = false; // "Kurveninfo"
    bool Projector = false;  // "Projektoransicht"
    bool FitView = false;    // "Einpassen"
    friend bool operator==(const ViewOptions &, const ViewOptions &) = default;
};

// One frame to compose and show. Valid during the call only; composing writes
// the state's ShiftX, as a frame does.
struct FrameOrder
{
    LessonState &State;
    const FrameSize &Size;
    const SceneSwitches &Switches;
};

class LessonFrontEnd
{
public:
    virtual ~LessonFrontEnd() = default;

    // The drawing panel and the paint box in it, as they are now.
    virtual FrameSize DrawingArea() const = 0;

    // Composes the frame and puts it on the screen before returning.
    virtual void ShowFrame(const FrameOrder &order) = 0;

    // The controls of the column: a slider's range and position, its tick
    // spacing and whether it shows; the texts of labels, check boxes and radio
    // buttons (the value labels included); edit boxes; panels; check marks and
    // the chosen radio button.
    virtual void ShowSlider(Slider slider, const TrackBarRange &range) = 0;
    virtual void ShowSliderFrequency(Slider slider, int frequency) = 0;
    virtual void ShowSliderVisible(Slider slider, bool visible) = 0;
    virtual void ShowCaption(Caption control, const std::string &text) = 0;
    virtual void ShowEditText(Edit edit, const std::string &text) = 0;
    virtual void ShowEditGeometry(Edit edit, int left, int width) = 0;
    virtual void ShowPanel(Panel panel, bool visible) = 0;
    virtual void ShowPanelHeight(Panel panel, int height) = 0;
    virtual void ShowChecked(Check box, bool checked) = 0;
    virtual void ShowSelected(Radio button) = 0;
    virtual void ShowAxesButton() = 0;
    virtual void ShowHelpContext(int context) = 0;
    // The description memo.
    virtual void ClearMemo() = 0;
    virtual void AppendMemoLine(const std::string &line) = 0;

    // The title bar, the caption of "Simulation"/"Stopp", the animation
    // timer's period in milliseconds (0 stops it), the pointer over the
    // drawing area, and the views the menu shows as chosen.
    virtual void ShowTitle(const std::string &title) = 0;
    virtual void ShowButtonCaption(const std::string &caption) = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;
    virtual void ShowPointer(PointerShape shape) = 0;
    virtual void ShowViews(const ViewOptions &views) = 0;

    // An error raised inside a handler, with its message; the lesson goes on.
    virtual void ReportError(const std::string &message) = 0;
};

} // namespace zyk
