// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's front end in a web page: what the lesson tells it goes to the
// page's script (the controls are HTML elements there), and the frames are
// composed by the raster canvas into a pixel buffer that the page puts on its
// canvas element. Text runs of a frame are measured and drawn by the page.
#pragma once

#include "draw/canvas.h"
#include "lesson/lesson_front_end.h"
#include "raster/pixel_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zyk {

// The device pixel ratios at which the raster canvas sets exactly the
// desktop's pixels; the page draws at the largest of them that the screen's
// ratio reaches (1 below 1.25).
double FrameRatioFor(double screenRatio);

class WebFrontEnd final : public LessonFrontEnd, private TextFrontEnd
{
public:
    // The drawing area in CSS pixels and the screen's device pixel ratio.
    void SetDrawingArea(int width, int height, double screenRatio);
    double Ratio() const { return ratio_; }

    // While deferring, frames are only noted: a run of timer ticks shows its
    // last frame once (ShowPending), as the screen would show no other.
    void SetDeferring(bool deferring) { deferring_ = deferring; }
    bool FramePending() const { return pending_; }
    void ShowPending(const LessonState &state, const SceneSwitches &switches);

    // Composes a frame into the pixel buffer only, without putting it on
    // the page (for measuring the composition alone).
    void ComposeOnly(LessonState &state, const SceneSwitches &switches);

    // The frame's pixels as composed last, 0xFFRRGGBB each (before the page's
    // byte order), for the tests' comparisons.
    const raster::PixelBuffer &Pixels() const { return pixels_; }
    // Whether the last frame was drawn exactly as on the desktop.
    bool Exact() const { return exact_; }

    FrameSize DrawingArea() const override;
    void ShowFrame(const FrameOrder &order) override;
    void ShowSlider(Slider slider, const TrackBarRange &range) override;
    void ShowSliderFrequency(Slider slider, int frequency) override;
    void ShowSliderVisible(Slider slider, bool visible) override;
    void ShowCaption(Caption control, const std::string &text) override;
    void ShowEditText(Edit edit, const std::string &text) override;
    void ShowEditGeometry(Edit edit, int left, int width) override;
    void ShowPanel(Panel panel, bool visible) override;
    void ShowPanelHeight(Panel panel, int height) override;
    void ShowChecked(Check box, bool checked) override;
    void ShowSelected(Radio button) override;
    void ShowAxesButton() override;
    void ShowHelpContext(int context) override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string &line) override;
    void ShowTitle(const std::string &title) override;
    void ShowButtonCaption(const std::string &caption) override;
    void SetTimerInterval(int milliseconds) override;
    void ShowPointer(PointerShape shape) override;
    void ShowViews(const ViewOptions &views) override;
    void ReportError(const std::string &message) override;

private:
    int Width(const FontSpec &font, std::string_view text) override;
    void Draw(const TextRun &run) override;
    void Compose(LessonState &state, const FrameSize &size, const SceneSwitches &switches);
    // Composes into the pixel buffer; false when the area is empty.
    bool ComposePixels(LessonState &state, const FrameSize &size, const SceneSwitches &switches);

    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    bool deferring_ = false;
    bool pending_ = false;
    bool exact_ = true;
    raster::PixelBuffer pixels_;
    std::vector<TextRun> texts_;
};

} // namespace zyk
