#pragma once

#include "win32/system/Win32.h"
#include "win32/windows/ButtonArray.h"

#include <commctrl.h>
#include <map>
#include <string>

namespace vontaro::win32 {

// Tooltips for the buttons whose caption does not fit: the caption in full, and for a panel with
// icons the command line under it. A tip shows while the pointer rests on such a button, disabled
// ones included, and while one has the keyboard focus after a key moved it there. The tooltip
// control is made when it is first needed, so it costs nothing at start-up.
//
// Disabled buttons get no mouse messages of their own: the window under them does. So the loop
// relays every pointer message over the window or its buttons, and the tooltip has one tool at a
// time for the pointer, the button under it when its caption is cut: the button's window when
// it is enabled, its rectangle in the main window when it is disabled. The keyboard's tip is a
// tool of its own, placed below the button.
class ButtonTips {
public:
    ButtonTips(HINSTANCE instance, ButtonArray& buttons) : instance_(instance), buttons_(buttons) {}
    ButtonTips(const ButtonTips&) = delete;
    ButtonTips& operator=(const ButtonTips&) = delete;

    // The window of the buttons, which the tooltip belongs to.
    void Attach(HWND parent) { parent_ = parent; }
    // Element index starts commandLine, which its tip shows under the caption.
    void Set(int index, const std::string& commandLine);
    // A message the loop is about to hand on: the pointer's over the window go to the tooltip.
    void Relay(const MSG& message);
    // A key has been handled: the focused button shows its tip if its caption is cut.
    void FollowFocus(HWND focus);
    // The keyboard's tip goes: the window is no longer active.
    void HideFocusTip();
    // Element index is being unloaded.
    void Forget(int index);
    // A WM_NOTIFY of the window, its header readable: true when it was the tooltip's
    // TTN_GETDISPINFOA, which it answers.
    bool OnNotify(NMHDR& header);

private:
    bool MakeTooltip();
    // The tip's text for element index: empty when its caption fits.
    const std::string& TipText(int index);
    // The pointer's tool is the button index, or none for 0 and below.
    void PointAt(int index);
    // The element under a point of the window's inner area, or -1.
    int IndexAt(POINT point) const;

    HINSTANCE instance_;
    ButtonArray& buttons_;
    HWND parent_ = nullptr;
    // Destroyed with the parent, which owns it.
    HWND tip_ = nullptr;
    bool unavailable_ = false;
    std::map<int, std::string> commandLines_;
    // The element whose rectangle is the pointer's tool, or 0; the element the keyboard's tip
    // shows, or 0.
    // The element under the pointer when it last moved, -1 for none, and whether its caption
    // was cut then.
    int hovered_ = -1;
    bool hoveredCut_ = false;
    int pointed_ = 0;
    UINT_PTR pointedTool_ = 0;
    int focused_ = 0;
    std::string text_;
};

} // namespace vontaro::win32
