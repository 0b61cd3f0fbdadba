// Carries out the configuration pass's effects on the real controls of the
// lesson window.
#pragma once

#include "script/script_target.h"

#include <QString>

class QLabel;
class QWidget;

namespace zyk {

class TFInter;
class TrackBar;
class AlignedPanel;

class WindowScriptTarget final : public ScriptTarget
{
public:
    explicit WindowScriptTarget(TFInter &window) : window_(window) {}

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

    TrackBar *SliderOf(Slider slider) const;
    AlignedPanel *PanelOf(Panel panel) const;
    QWidget *CaptionOf(Caption control) const;

private:
    TFInter &window_;
};

// Sets a label's text and, for labels that size themselves, fits it to the text.
void SetLabelText(QLabel *label, const QString &text);

} // namespace zyk
