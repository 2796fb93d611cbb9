#pragma once

#include "panel/ButtonArrayModel.h"
#include "platform/FormDesign.h"
#include "platform/FormWindow.h"

namespace vontaro {

// A main window and buttons that exist only on paper. The panel is set up on it to find out
// whether a database would end the start-up, while the panel that shows stays as it is. Naming
// a button that does not exist fails as on any form window; the font size realised is the size
// asked for, which the real window cannot fail to make something of. Its buttons follow the
// model every form window follows, and keep nothing of what they are given.
class PaperForm final : public FormWindow {
public:
    void SetWindowLeft(float) override {}
    void SetWindowTop(float) override {}
    void SetWindowWidth(float) override {}
    void SetWindowHeight(float) override {}
    void SetWindowBackColor(std::uint32_t) override {}
    void SetWindowFontSize(float points) override { windowFontSize_ = points; }
    float WindowFontSize() override { return windowFontSize_; }

    void CreateButton(int index) override { buttons_.Create(index); }
    void UnloadButton(int index) override { buttons_.Unload(index); }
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
    std::optional<ButtonCommand> ChooseButtonCommand(int,
                                                     const std::vector<ButtonCommand>&) override {
        return std::nullopt;
    }

private:
    void Require(int index) const { buttons_.At(index); }

    ButtonArrayModel buttons_;
    float windowFontSize_ = design::kFontPoints;
};

} // namespace vontaro
