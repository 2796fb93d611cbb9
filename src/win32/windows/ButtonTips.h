#pragma once

#include "win32/system/Win32.h"
#include "win32/windows/ButtonArray.h"

#include <commctrl.h>
#include <map>
#include <set>
#include <string>

namespace vontaro::win32 {

// Tooltips for the buttons whose caption does not fit: the caption in full and the command line,
// shown while the pointer rests on the button. The tooltip control and its tools are made when
// the pointer first comes onto a button that has a tip, so they cost nothing at start-up; the
// message loop relays the pointer's messages to it. The text is worked out when the tip is about
// to show, with the button's font, size and icon as they are then, and is empty when the caption
// fits, which shows no tip.
class ButtonTips {
public:
    ButtonTips(HINSTANCE instance, ButtonArray& buttons) : instance_(instance), buttons_(buttons) {}
    ButtonTips(const ButtonTips&) = delete;
    ButtonTips& operator=(const ButtonTips&) = delete;

    // The window of the buttons, which the tooltip belongs to.
    void Attach(HWND parent) { parent_ = parent; }
    // Element index gets a tip, with the command line under its caption.
    void Set(int index, const std::string& commandLine);
    // A message the loop is about to hand on: the pointer's on a button with a tip go to the
    // tooltip too.
    void Relay(const MSG& message);
    // Element index is being unloaded, and window, its window if it has one, destroyed.
    void Forget(int index, HWND window);
    // A WM_NOTIFY of the window, its header readable: true when it was the tooltip's
    // TTN_GETDISPINFOA, which it answers.
    bool OnNotify(NMHDR& header);

private:
    bool MakeTooltip();
    bool Fits(int index, HWND button);

    HINSTANCE instance_;
    ButtonArray& buttons_;
    HWND parent_ = nullptr;
    // Destroyed with the parent, which owns it.
    HWND tip_ = nullptr;
    bool unavailable_ = false;
    std::map<int, std::string> commandLines_;
    std::set<HWND> tools_;
    std::string text_;
};

} // namespace vontaro::win32
