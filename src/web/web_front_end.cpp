// SPDX-License-Identifier: GPL-3.0-or-later
// The calls into the page go through Module.page, the object the page hands
// to the module when it starts it (page.js): one function per thing to show.
#include "web/web_front_end.h"

#include "raster/frame_raster.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// clang-format off
EM_JS(void, PagePutFrame, (const void *pixels, int width, int height), {
    Module.page.putFrame(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
// The pointers lead into the module's memory; UTF8ToString makes script strings of them during the
// call, so the caller's buffers need not outlive it.
EM_JS(void, PageText, (int x, int y, const char *text, const char *font, int size, int colour,
                       int bold, int italic), {
    Module.page.text(x, y, UTF8ToString(text), UTF8ToString(font), size, colour, bold, italic);
});
EM_JS(int, PageTextWidth, (const char *text, const char *font, int size, int bold, int italic), {
    return Module.page.textWidth(UTF8ToString(text), UTF8ToString(font), size, bold, italic);
});
EM_JS(void, PageSlider, (int slider, int min, int max, int position), {
    Module.page.slider(slider, min, max, position);
});
EM_JS(void, PageSliderVisible, (int slider, int visible), {
    Module.page.sliderVisible(slider, visible);
});
EM_JS(void, PageCaption, (const char *name, const char *text), {
    Module.page.caption(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, PagePanel, (const char *name, int visible), {
    Module.page.panel(UTF8ToString(name), visible);
});
EM_JS(void, PagePanelHeight, (const char *name, int height), {
    Module.page.panelHeight(UTF8ToString(name), height);
});
EM_JS(void, PageChecked, (int box, int checked), {
    Module.page.checked(box, checked);
});
EM_JS(void, PageSelected, (int radio), {
    Module.page.selected(radio);
});
EM_JS(void, PageMemo, (const char *line, int clear), {
    Module.page.memo(UTF8ToString(line), clear);
});
EM_JS(void, PageTitle, (const char *title), {
    Module.page.title(UTF8ToString(title));
});
EM_JS(void, PageButton, (const char *caption), {
    Module.page.button(UTF8ToString(caption));
});
EM_JS(void, PageTimer, (int milliseconds), {
    Module.page.timer(milliseconds);
});
EM_JS(void, PagePointer, (int hand), {
    Module.page.pointer(hand);
});
EM_JS(void, PageViews, (int facts, int projector, int fit), {
    Module.page.views(facts, projector, fit);
});
EM_JS(void, PageError, (const char *message), {
    Module.page.error(UTF8ToString(message));
});
// clang-format on

namespace zyk {

// Picks the largest step that does not exceed the screen's ratio, which is why the steps run
// downwards: 1.75 gives 1.5, 3.0 gives 2.0, and anything below 1.25 gives 1.0.
double FrameRatioFor(double screenRatio)
{
    for (const double ratio : {2.0, 1.5, 1.25})
        if (screenRatio >= ratio)
            return ratio;
    return 1.0;
}

// Negative sizes become 0. Nothing is drawn here; the new size and ratio take effect with the next
// frame composed.
void WebFrontEnd::SetDrawingArea(int width, int height, double screenRatio)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    ratio_ = FrameRatioFor(screenRatio);
}

FrameSize WebFrontEnd::DrawingArea() const
{
    return FrameSize::Uniform(width_, height_);
}

// While deferring, only the fact that a frame is due is kept, not the order itself, so any number
// of ticks costs one composition. ShowPending must then be given the current state.
void WebFrontEnd::ShowFrame(const FrameOrder &order)
{
    if (deferring_) {
        pending_ = true;
        return;
    }
    Compose(order.State, order.Size, order.Switches);
}

void WebFrontEnd::ShowPending(const LessonState &state, const SceneSwitches &switches)
{
    if (!pending_)
        return;
    // Composing takes a state it may change; the copy keeps such changes away from the caller's
    // const state.
    LessonState copy = state;
    Compose(copy, DrawingArea(), switches);
}

// Overwrites the pixel buffer and the collected texts but sends neither to the page, and leaves a
// pending frame pending.
void WebFrontEnd::ComposeOnly(LessonState &state, const SceneSwitches &switches)
{
    ComposePixels(state, DrawingArea(), switches);
}

// Fills pixels_, texts_ and exact_ for one frame. Returns false for an empty area, and then all
// three still hold the previous frame's values.
bool WebFrontEnd::ComposePixels(LessonState &state, const FrameSize &size,
                                const SceneSwitches &switches)
{
    const raster::DeviceSize device =
        raster::DeviceSizeOf(size.PanelWidth, size.PanelHeight, ratio_);
    if (device.Width <= 0 || device.Height <= 0)
        return false;
    // The buffer is kept from frame to frame and replaced only when the device size changes.
    if (pixels_.Width() != device.Width || pixels_.Height() != device.Height)
        pixels_ = raster::PixelBuffer(device.Width, device.Height);
    // ComposeFrame is handed this object, whose Draw appends to texts_; without the clearing, the
    // texts of earlier frames would be drawn again.
    texts_.clear();
    // The desktop's whole frame, on the page's pixels.
    exact_ = raster::ComposeFrame(pixels_, ratio_, state, size, switches, this);
    return true;
}

void WebFrontEnd::Compose(LessonState &state, const FrameSize &size, const SceneSwitches &switches)
{
    // Cleared before the size is checked, so a frame for an empty area counts as shown too.
    pending_ = false;
    if (!ComposePixels(state, size, switches))
        return;
    const int w = pixels_.Width(), h = pixels_.Height();
    // The page's canvas takes bytes R, G, B, A: swap red and blue in place
    // (the next frame fills the buffer anew), two pixels at a time. The buffer
    // owns its pixels, row after row without a gap.
    raster::Pixel *const data = pixels_.Data();
    const std::size_t count = std::size_t(w) * std::size_t(h);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        std::uint64_t p;
        // memcpy reads two pixels as one 64-bit value without breaking the aliasing and alignment
        // rules that a pointer cast would.
        std::memcpy(&p, data + i, sizeof p);
        // In each half, green and alpha stay while the outer colour bytes change places:
        // 0xFF112233 becomes 0xFF332211. The masks also stop bits of one pixel from reaching its
        // neighbour through the shifts.
        p = (p & 0xFF00FF00FF00FF00u) | ((p >> 16) & 0x000000FF000000FFu) |
            ((p & 0x000000FF000000FFu) << 16);
        std::memcpy(data + i, &p, sizeof p);
    }
    // Takes the last pixel when the count is odd: 3 x 3 pixels are four pairs and one left over.
    for (; i < count; ++i) {
        const raster::Pixel p = data[i];
        data[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    // The pixels go first, since the frame would otherwise cover the texts. The page receives a
    // view of this buffer, not a copy, so its contents hold only until the next frame is composed.
    PagePutFrame(data, w, h);
    for (const TextRun &run : texts_)
        PageText(run.x, run.y, run.Text.c_str(), run.Font.Name.c_str(), run.Font.PointSize,
                 int(run.Font.Colour), run.Font.Bold, run.Font.Italic);
}

int WebFrontEnd::Width(const FontSpec &font, std::string_view text)
{
    // A string_view need not end in a zero byte, but UTF8ToString reads up to one, hence the copy.
    const std::string s(text);
    return PageTextWidth(s.c_str(), font.Name.c_str(), font.PointSize, font.Bold, font.Italic);
}

void WebFrontEnd::Draw(const TextRun &run)
{
    // Drawn by the page over the frame once its pixels are there.
    texts_.push_back(run);
}

// The number sent is the place in the Slider enum, not the digit in the name: TB6 is 4, because
// there is no TB5. zyk_slider numbers its handlers the same way.
void WebFrontEnd::ShowSlider(Slider slider, const TrackBarRange &range)
{
    PageSlider(int(slider), range.Min, range.Max, range.Position);
}

void WebFrontEnd::ShowSliderFrequency(Slider, int)
{
    // The page's sliders show no ticks.
}

void WebFrontEnd::ShowSliderVisible(Slider slider, bool visible)
{
    PageSliderVisible(int(slider), visible);
}

// Controls go by name here because the enums number them differently: CB1 is 18 as a Caption but 0
// as a Check.
void WebFrontEnd::ShowCaption(Caption control, const std::string &text)
{
    PageCaption(ControlName(control), text.c_str());
}

// Shares the page's caption function; the names E1 to E4 do not occur among the captions, so the
// name alone tells an edit box apart.
void WebFrontEnd::ShowEditText(Edit edit, const std::string &text)
{
    PageCaption(ControlName(edit), text.c_str());
}

void WebFrontEnd::ShowEditGeometry(Edit, int, int)
{
    // The page lays its edit boxes out itself.
}

void WebFrontEnd::ShowPanel(Panel panel, bool visible)
{
    PagePanel(ControlName(panel), visible);
}

void WebFrontEnd::ShowPanelHeight(Panel panel, int height)
{
    PagePanelHeight(ControlName(panel), height);
}

// The number is the one zyk_check takes when the user clicks the box, so both directions depend on
// the order of the Check enum.
void WebFrontEnd::ShowChecked(Check box, bool checked)
{
    PageChecked(int(box), checked);
}

// Sends only the button now selected, by its place in Radio (r1 is 0, r7 is 6); no call is made
// here for the buttons that go off.
void WebFrontEnd::ShowSelected(Radio button)
{
    PageSelected(int(button));
}

void WebFrontEnd::ShowAxesButton()
{
    // The axes button has no function in this lesson's page.
}

void WebFrontEnd::ShowHelpContext(int)
{
    // The page has no help file.
}

// Clearing and appending share one page function; the flag tells them apart, so an empty line
// appended to the memo does not clear it.
void WebFrontEnd::ClearMemo()
{
    PageMemo("", true);
}

void WebFrontEnd::AppendMemoLine(const std::string &line)
{
    PageMemo(line.c_str(), false);
}

void WebFrontEnd::ShowTitle(const std::string &title)
{
    PageTitle(title.c_str());
}

void WebFrontEnd::ShowButtonCaption(const std::string &caption)
{
    PageButton(caption.c_str());
}

// An interval of 0 stands for a stopped timer, as in the value zyk_ticks returns.
void WebFrontEnd::SetTimerInterval(int milliseconds)
{
    PageTimer(milliseconds);
}

// The page knows just two pointers: every shape other than HandPoint is sent as 0.
void WebFrontEnd::ShowPointer(PointerShape shape)
{
    PagePointer(shape == PointerShape::HandPoint);
}

// The three flags go in the order in which zyk_views receives them, facts, projector, fit; as
// plain ints, swapped ones would go unnoticed by the compiler.
void WebFrontEnd::ShowViews(const ViewOptions &views)
{
    PageViews(views.CurveFacts, views.Projector, views.FitView);
}

void WebFrontEnd::ReportError(const std::string &message)
{
    PageError(message.c_str());
}

} // namespace zyk
