// SPDX-License-Identifier: GPL-3.0-or-later
// What the configuration pass may do to the lesson window, one call per
// primitive effect. The window implements it on its real controls; the pass
// itself stays free of any widget code. Each call must behave like the control's
// own setter: a track bar keeps its range rules and raises its change event when
// the position really changes, a check box raises its click handler when its
// state changes, and selecting a radio button switches the others of its panel
// off and raises its click handler.
#pragma once

#include <string>

namespace zyk {

enum class Slider
{
    TB1,
    TB2,
    TB3,
    TB4,
    TB6,
    TB7,
    TB8
};

// Labels, check boxes and radio buttons whose captions the script writes.
enum class Caption
{
    L2,
    L7,
    L3,
    L8,
    L9,
    L10,
    L11,
    L12,
    L14,
    L15,
    L17,
    L18,
    tb8x,
    tb8y,
    L4,
    L5,
    L19,
    L13,
    CB1,
    CB2,
    CB3,
    CB4,
    CB5,
    CB6,
    r1,
    R2,
    R3,
    R4,
    R5,
    R6
};

enum class Edit
{
    E1,
    E2,
    E3,
    E4
};

// The panels of the control column, in the order the PanelMask is applied.
enum class Panel
{
    P23,
    P24,
    P21,
    P20,
    P28,
    P29,
    P27,
    P25,
    P13,
    P15,
    P19
};

enum class Check
{
    CB1,
    CB2,
    CB3,
    CB4,
    CB5,
    CB6
};

enum class Radio
{
    r1,
    R2,
    R3,
    R4,
    R5,
    R6,
    r7
};

// The name of each control in the window definition: the one table that ties the
// enums above to the window's controls, for the window and the tests alike.
inline const char *ControlName(Slider s)
{
    static const char *const names[] = {"TB1", "TB2", "TB3", "TB4", "TB6", "TB7", "TB8"};
    return names[static_cast<int>(s)];
}

inline const char *ControlName(Caption c)
{
    static const char *const names[] = {"L2",  "L7",  "L3",  "L8",  "L9",   "L10",  "L11", "L12",
                                        "L14", "L15", "L17", "L18", "tb8x", "tb8y", "L4",  "L5",
                                        "L19", "L13", "CB1", "CB2", "CB3",  "CB4",  "CB5", "CB6",
                                        "r1",  "R2",  "R3",  "R4",  "R5",   "R6"};
    return names[static_cast<int>(c)];
}

inline const char *ControlName(Edit e)
{
    static const char *const names[] = {"E1", "E2", "E3", "E4"};
    return names[static_cast<int>(e)];
}

inline const char *ControlName(Panel p)
{
    static const char *const names[] = {"P23", "P24", "P21", "P20", "P28", "P29",
                                        "P27", "P25", "P13", "P15", "P19"};
    return names[static_cast<int>(p)];
}

inline const char *ControlName(Check c)
{
    static const char *const names[] = {"CB1", "CB2", "CB3", "CB4", "CB5", "CB6"};
    return names[static_cast<int>(c)];
}

inline const char *ControlName(Radio r)
{
    static const char *const names[] = {"r1", "R2", "R3", "R4", "R5", "R6", "r7"};
    return names[static_cast<int>(r)];
}

class ScriptTarget
{
public:
    virtual ~ScriptTarget() = default;

    virtual void SliderSetMin(Slider slider, int value) = 0;
    virtual void SliderSetMax(Slider slider, int value) = 0;
    virtual void SliderSetFrequency(Slider slider, int value) = 0;
    virtual void SliderSetPosition(Slider slider, int value) = 0;
    // Shows or hides the track bar alone; its labels and spin buttons stay.
    virtual void SetSliderVisible(Slider slider, bool visible) = 0;

    virtual void SetCaption(Caption control, const std::string &text) = 0;
    virtual void SetEditText(Edit edit, const std::string &text) = 0;
    virtual void SetEditGeometry(Edit edit, int left, int width) = 0;

    virtual void SetPanelVisible(Panel panel, bool visible) = 0;
    virtual void SetPanelHeight(Panel panel, int height) = 0;

    virtual void SetChecked(Check box, bool checked) = 0;
    virtual void SelectRadio(Radio button) = 0;

    virtual void SetHelpContext(int context) = 0;
    // Shows the speed button S14 that switches the axes.
    virtual void ShowAxesButton() = 0;

    // The description memo M2.
    virtual void ClearMemo() = 0;
    virtual void AppendMemoLine(const std::string &line) = 0;
};

} // namespace zyk
