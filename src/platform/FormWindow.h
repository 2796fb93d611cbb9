#pragma once

#include "platform/ButtonIcon.h"
#include "platform/Events.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vontaro {

// The main window frmVontaro and its button array cmdBox, as the panel lays them out. Every
// operation runs on the window's event thread and returns when done; one that cannot do what
// is asked throws Failure (see Failure.h). The window and the template start as FormDesign.h
// has them.
class FormWindow {
public:
    // The main window. Lengths are twips, measured on the outer frame.
    virtual void SetWindowLeft(float twips) = 0;
    virtual void SetWindowTop(float twips) = 0;
    virtual void SetWindowWidth(float twips) = 0;
    virtual void SetWindowHeight(float twips) = 0;
    virtual void SetWindowBackColor(std::uint32_t rgb) = 0; // 0x00BBGGRR, as a COLORREF
    virtual void SetWindowFontSize(float points) = 0;
    // The size the window's font really has, which may differ from the size asked for.
    virtual float WindowFontSize() = 0;

    // The button array. Element 0 is the hidden template; CreateButton(i) makes element i
    // (1 to kLastButtonIndex) as a hidden copy of it (size, font, colours). Lengths are twips,
    // relative to the window's inner area. Naming an element that does not exist throws the
    // failures of Failure.h.
    virtual void CreateButton(int index) = 0;
    // Element index (1 to kLastButtonIndex) goes, with all it was given.
    virtual void UnloadButton(int index) = 0;
    virtual void SetButtonLeft(int index, float twips) = 0;
    virtual void SetButtonTop(int index, float twips) = 0;
    virtual void SetButtonWidth(int index, float twips) = 0;
    virtual void SetButtonHeight(int index, float twips) = 0;
    virtual void SetButtonCaption(int index, const std::string& caption) = 0;
    virtual void SetButtonVisible(int index, bool visible) = 0;
    virtual void SetButtonEnabled(int index, bool enabled) = 0;
    virtual void SetButtonFontName(int index, const std::string& name) = 0;
    virtual void SetButtonFontSize(int index, float points) = 0;
    // Gives element index the keyboard focus: at once while the main window is active, else
    // when it next becomes active. Only a shown, enabled element can take it; for another the
    // call does nothing. A focused element that is hidden or disabled loses the focus.
    virtual void SetButtonFocus(int index) = 0;
    // What element index starts, for a panel with icons: it shows the icon of the program that
    // the command line starts, as icon asks, once the platform has read it; a caption that
    // does not fit shows in full with the command line when the pointer rests on it.
    virtual void SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) = 0;
    // The logic has laid out and shown a page of the button array, given by its number. Only
    // a window that records what the logic does wants to know: the windows have been told
    // all they need.
    virtual void PageShown(std::int16_t) {}
    // Shows element index's own menu with the commands offered, in their order, where the user
    // asked for it, and returns the one chosen; nothing when the menu was left without a choice.
    virtual std::optional<ButtonCommand>
    ChooseButtonCommand(int index, const std::vector<ButtonCommand>& offered) = 0;

protected:
    ~FormWindow() = default;
};

} // namespace vontaro
