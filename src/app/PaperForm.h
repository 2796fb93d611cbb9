#pragma once

#include "platform/FormDesign.h"
#include "platform/FormWindow.h"

#include <array>

namespace vontaro {

// A main window and buttons that exist only on paper. The panel is set up on it to find out
// whether a database would end the start-up, while the panel that shows stays as it is. Naming
// a button that does not exist fails as on any form window; the font size realised is the size
// asked for, which the real window cannot fail to make something of.
class PaperForm final : public FormWindow {
public:
    PaperForm() { elements_[0] = true; }

    void SetWindowLeft(float) override {}
    void SetWindowTop(float) override {}
    void SetWindowWidth(float) override {}
    void SetWindowHeight(float) override {}
    void SetWindowBackColor(std::uint32_t) override {}
    void SetWindowFontSize(float points) override { windowFontSize_ = points; }
    float WindowFontSize() override { return windowFontSize_; }

    void CreateButton(int index) override;
    void UnloadButton(int index) override;
    void SetButtonLeft(int index, float) override { Require(index); }
    void SetButtonTop(int index, float) override { Require(index); }
    void SetButtonWidth(int index, float) override { Require(index); }
    void SetButtonHeight(int index, float) override { Require(index); }
    void SetButtonCaption(int index, const std::string&) override { Require(index); }
    void SetButtonVisible(int index, bool) override { Require(index); }
    void SetButtonEnabled(int index, bool) override { Require(index); }
    void SetButtonFontName(int index, const std::string&) override { Require(index); }
    void SetButtonFontSize(int index, float) override { Require(index); }
    void SetButtonFocus(int index) override { Require(index); }
    void SetButtonProgram(int index, const std::string&, ButtonIcon) override { Require(index); }

private:
    void Require(int index) const;

    std::array<bool, design::kLastButtonIndex + 1> elements_{};
    float windowFontSize_ = design::kFontPoints;
};

} // namespace vontaro
