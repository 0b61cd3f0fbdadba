// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the lesson window: it keeps the state that the configuration
// pass gives its controls, with the real track bar range rules, and a log of
// every call in the order made.
#pragma once

#include "core/track_bar_range.h"
#include "script/script_target.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zyk::test {

// Takes the calls that the configuration pass makes through ScriptTarget and keeps them in two
// forms: as text in log, in call order, and as the latest state of the controls in maps that tests
// read directly. Overrides log before they update a field, so a call that changes nothing still
// shows up. A control gets its map entry on first access, so count() tells an untouched control
// from one set to its default, provided no test has used operator[] on it earlier.
class RecordingTarget : public ScriptTarget
{
public:
    struct SliderState
    {
        TrackBarRange range;
        int frequency = 1;
        // Counts the setter calls for which TrackBarRange reported a change; assigning range
        // directly, as a test does to preset it, leaves the count alone.
        int changeEvents = 0;
        bool visible = true;
    };

    std::map<Slider, SliderState> sliders;
    std::map<Caption, std::string> captions;
    std::map<Edit, std::string> editTexts;
    std::map<Panel, bool> panelVisible;
    std::map<Panel, int> panelHeight;
    std::map<Check, bool> checked;
    int checkClicks = 0;
    std::optional<Radio> selected;
    // Empty until the first call, so a script that yields "Help 0" differs from one without a help
    // tag.
    std::optional<int> helpContext;
    bool axesButtonShown = false;
    std::vector<std::string> memo;
    std::vector<std::string> log;

    void SliderSetMin(Slider s, int v) override
    {
        Record("Min", ControlName(s), v);
        Changed(s, sliders[s].range.SetMin(v));
    }
    void SliderSetMax(Slider s, int v) override
    {
        Record("Max", ControlName(s), v);
        Changed(s, sliders[s].range.SetMax(v));
    }
    void SliderSetFrequency(Slider s, int v) override
    {
        Record("Frequency", ControlName(s), v);
        sliders[s].frequency = v;
    }
    void SliderSetPosition(Slider s, int v) override
    {
        Record("Position", ControlName(s), v);
        Changed(s, sliders[s].range.SetPosition(v));
    }
    void SetSliderVisible(Slider s, bool v) override
    {
        Record("SliderVisible", ControlName(s), v);
        sliders[s].visible = v;
    }
    void SetCaption(Caption c, const std::string &text) override
    {
        Record("Caption", ControlName(c), text);
        captions[c] = text;
    }
    void SetEditText(Edit e, const std::string &text) override
    {
        Record("EditText", ControlName(e), text);
        editTexts[e] = text;
    }
    void SetEditGeometry(Edit e, int left, int width) override
    {
        // Geometry goes to the log alone, so a test has to look for an entry such as "EditGeometry
        // E1 48 116".
        Record("EditGeometry", ControlName(e), std::to_string(left) + " " + std::to_string(width));
    }
    void SetPanelVisible(Panel p, bool v) override
    {
        Record("Visible", ControlName(p), v);
        panelVisible[p] = v;
    }
    void SetPanelHeight(Panel p, int h) override
    {
        Record("Height", ControlName(p), h);
        panelHeight[p] = h;
    }
    void SetChecked(Check c, bool v) override
    {
        Record("Checked", ControlName(c), v);
        // An unseen box is inserted as false here: a first SetChecked(false) counts no click, a
        // first true counts one. The comparison must stay ahead of the assignment.
        if (checked[c] != v)
            ++checkClicks;
        checked[c] = v;
    }
    void SelectRadio(Radio r) override
    {
        log.push_back(std::string("Select ") + ControlName(r));
        selected = r;
    }
    void SetHelpContext(int context) override
    {
        log.push_back("Help " + std::to_string(context));
        helpContext = context;
    }
    void ShowAxesButton() override
    {
        log.push_back("ShowAxesButton");
        axesButtonShown = true;
    }
    void ClearMemo() override
    {
        log.push_back("ClearMemo");
        memo.clear();
    }
    void AppendMemoLine(const std::string &line) override
    {
        log.push_back("Memo " + line);
        memo.push_back(line);
    }

    // The log without the panel visibility calls, which every configuring pass
    // makes first.
    std::vector<std::string> TagLog() const
    {
        std::vector<std::string> result;
        for (const std::string &entry : log) {
            // rfind at position 0 tests the start of the entry: "Visible P23 1" is dropped,
            // "SliderVisible TB6 0" stays.
            if (entry.rfind("Visible ", 0) != 0)
                result.push_back(entry);
        }
        return result;
    }

private:
    void Record(const char *what, const char *control, const std::string &value)
    {
        log.push_back(std::string(what) + " " + control + " " + value);
    }
    void Record(const char *what, const char *control, int value)
    {
        Record(what, control, std::to_string(value));
    }
    void Record(const char *what, const char *control, bool value)
    {
        // The std::string is spelled out because a bare const char * converts to bool in
        // preference to std::string, and the call would pick this overload again without end.
        Record(what, control, std::string(value ? "1" : "0"));
    }
    void Changed(Slider s, bool changed)
    {
        if (changed)
            ++sliders[s].changeEvents;
    }
};

} // namespace zyk::test
