// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the lesson's front end: it keeps what the lesson told it to
// show (slider ranges, texts, check marks, the chosen curve, the title, the
// button caption, the timer, the pointer, the views, error reports), every
// frame it was handed, and a log of every call in the order made. Its drawing
// area has whatever size a test gives it.
#pragma once

#include "lesson/lesson.h"
#include "lesson/lesson_front_end.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zyk::test {

// Turns what the lesson asks of its front end into plain data that a test can look at afterwards.
// A typical override appends a line to the log and then stores the value in a public member. The
// log keeps order and repeats, while a map keeps only the latest value per control. Data flows the
// other way only through DrawingArea, which hands the lesson the size a test has set. Apart from
// the memo lines, nothing is ever emptied here, so a test interested only in later calls has to
// clear the members itself first.
class RecordingFrontEnd final : public LessonFrontEnd
{
public:
    // What a frame was drawn from.
    struct DrawnFrame
    {
        // ShowFrame fills these members by position. Swapping two of the same type, such as Pos1
        // and Pos2, would still compile and record wrong values.
        FrameSize Size;
        SceneSwitches Switches;
        double RollAngle = 0.0;
        std::int32_t Pos1 = 0, Pos2 = 0, Pos3 = 0, Pos4 = 0;
        std::int32_t ShiftX = 0;
        double Scale = 0.0;
        bool Configuring = false;
    };

    // A new size reaches the lesson only when it next calls DrawingArea; setting it notifies
    // nobody.
    FrameSize area = FrameSize::Uniform(826, 665);

    std::vector<DrawnFrame> frames;
    // A control that was never shown has no entry in these maps. Look it up with find or count,
    // because operator[] would insert a default that looks like a recorded value.
    std::map<Slider, TrackBarRange> sliders;
    std::map<Slider, int> frequency;
    std::map<Slider, bool> sliderVisible;
    std::map<Caption, std::string> captions;
    std::map<Panel, bool> panelVisible;
    std::map<Panel, int> panelHeight;
    std::map<Check, bool> checked;
    // Empty until the first ShowSelected, so "nothing chosen yet" differs from any real choice.
    std::optional<Radio> selected;
    std::optional<int> helpContext;
    std::vector<std::string> memo;
    std::string title;
    std::string buttonCaption;
    // Zero is also the value before any call; only a "Timer 0" entry in the log proves that the
    // lesson set it.
    int timerInterval = 0;
    PointerShape pointer = PointerShape::Default;
    ViewOptions views;
    std::vector<std::string> errors;
    std::vector<std::string> log;

    FrameSize DrawingArea() const override { return area; }

    void ShowFrame(const FrameOrder &order) override
    {
        const LessonState &s = order.State;
        frames.push_back(DrawnFrame{order.Size, order.Switches, s.RollAngle, s.Pos1, s.Pos2, s.Pos3,
                                    s.Pos4, s.ShiftX, s.Scale, s.Configuring});
        // Entries("Frame") returns both kinds of frame, since the two texts share that beginning.
        log.push_back(s.Configuring ? "Frame configuring" : "Frame");
    }
    void ShowSlider(Slider s, const TrackBarRange &range) override
    {
        // A range of 20 to 300 with position 150 is logged as "20..300 at 150".
        Record("Slider", ControlName(s),
               std::to_string(range.Min) + ".." + std::to_string(range.Max) + " at " +
                   std::to_string(range.Position));
        sliders[s] = range;
    }
    void ShowSliderFrequency(Slider s, int value) override
    {
        Record("Frequency", ControlName(s), std::to_string(value));
        frequency[s] = value;
    }
    void ShowSliderVisible(Slider s, bool visible) override
    {
        Record("SliderVisible", ControlName(s), visible ? "1" : "0");
        sliderVisible[s] = visible;
    }
    void ShowCaption(Caption c, const std::string &text) override
    {
        Record("Caption", ControlName(c), text);
        captions[c] = text;
    }
    void ShowEditText(Edit e, const std::string &text) override
    {
        // The text is kept in the log alone; read it back with Entries("EditText ").
        Record("EditText", ControlName(e), text);
    }
    void ShowEditGeometry(Edit e, int left, int width) override
    {
        Record("EditGeometry", ControlName(e), std::to_string(left) + " " + std::to_string(width));
    }
    void ShowPanel(Panel p, bool visible) override
    {
        Record("Panel", ControlName(p), visible ? "1" : "0");
        panelVisible[p] = visible;
    }
    void ShowPanelHeight(Panel p, int height) override
    {
        Record("Height", ControlName(p), std::to_string(height));
        panelHeight[p] = height;
    }
    void ShowChecked(Check c, bool on) override
    {
        Record("Checked", ControlName(c), on ? "1" : "0");
        checked[c] = on;
    }
    void ShowSelected(Radio r) override
    {
        log.push_back(std::string("Select ") + ControlName(r));
        selected = r;
    }
    void ShowAxesButton() override { log.push_back("AxesButton"); }
    void ShowHelpContext(int context) override
    {
        log.push_back("Help " + std::to_string(context));
        helpContext = context;
    }
    void ClearMemo() override
    {
        log.push_back("ClearMemo");
        // Only the visible lines go; the earlier "Memo" entries stay in the log.
        memo.clear();
    }
    void AppendMemoLine(const std::string &line) override
    {
        log.push_back("Memo " + line);
        memo.push_back(line);
    }
    void ShowTitle(const std::string &text) override
    {
        log.push_back("Title " + text);
        title = text;
    }
    void ShowButtonCaption(const std::string &text) override
    {
        log.push_back("Button " + text);
        buttonCaption = text;
    }
    void SetTimerInterval(int ms) override
    {
        log.push_back("Timer " + std::to_string(ms));
        timerInterval = ms;
    }
    // Leaves no log entry, so a comparison of logs does not notice a change of pointer.
    void ShowPointer(PointerShape shape) override { pointer = shape; }
    void ShowViews(const ViewOptions &v) override
    {
        // The entry marks only the moment of the call; the options themselves are in views.
        log.push_back("Views");
        views = v;
    }
    void ReportError(const std::string &message) override
    {
        log.push_back("Error " + message);
        errors.push_back(message);
    }

    // The log entries that begin with prefix.
    std::vector<std::string> Entries(const std::string &prefix) const
    {
        std::vector<std::string> result;
        // rfind with start 0 can match only at the beginning of an entry. "Slider" therefore also
        // finds "SliderVisible" entries, while "Slider " with the blank does not.
        for (const std::string &entry : log)
            if (entry.rfind(prefix, 0) == 0)
                result.push_back(entry);
        return result;
    }

private:
    void Record(const char *what, const char *control, const std::string &value)
    {
        log.push_back(std::string(what) + " " + control + " " + value);
    }
};

} // namespace zyk::test
