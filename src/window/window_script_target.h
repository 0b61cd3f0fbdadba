// SPDX-License-Identifier: GPL-3.0-or-later
// Carries out the configuration pass's effects on the real controls of the
// lesson window, found by their names in the window definition.
#pragma once

#include "script/script_target.h"

#include <functional>

class QWidget;

namespace zyk {

class TrackBar;
class AlignedPanel;

class WindowScriptTarget final : public ScriptTarget
{
public:
    // form holds the controls; setHelpContext receives the help context the
    // script names.
    WindowScriptTarget(QWidget &form, std::function<void(int)> setHelpContext)
        : form_(form), setHelpContext_(std::move(setHelpContext))
    {
    }

    void SliderSetMin(Slider slider, int value) override;
    void SliderSetMax(Slider slider, int value) override;
    void SliderSetFrequency(Slider slider, int value) override;
    void SliderSetPosition(Slider slider, int value) override;
    void SetSliderVisible(Slider slider, bool visible) override;
    void SetCaption(Caption control, const std::string &text) override;
    void SetEditText(Edit edit, const std::string &text) override;
    void SetEditGeometry(Edit edit, int left, int width) override;
    void SetPanelVisible(Panel panel, bool visible) override;
    void SetPanelHeight(Panel panel, int height) override;
    void SetChecked(Check box, bool checked) override;
    void SelectRadio(Radio button) override;
    void SetHelpContext(int context) override;
    void ShowAxesButton() override;
    void ClearMemo() override;
    void AppendMemoLine(const std::string &line) override;

private:
    // The control of that name; a missing one is a fault of the form.
    template <typename Widget> Widget *Control(const char *name) const;

    QWidget &form_;
    std::function<void(int)> setHelpContext_;
};

} // namespace zyk
