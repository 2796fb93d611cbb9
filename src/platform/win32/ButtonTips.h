#pragma once

#include "platform/win32/ButtonArray.h"
#include "platform/win32/Win32.h"

#include <commctrl.h>
#include <map>
#include <string>

namespace vontaro::win32 {

// Tooltips for the buttons whose caption does not fit: the caption in full and the command line,
// shown while the pointer rests on the button. Each button with a command line is a tool of one
// tooltip control, made with the first; the text is worked out when the tip is about to show,
// with the button's font, size and icon as they are then, and is empty when the caption fits,
// which shows no tip.
class ButtonTips final : public ButtonWindowObserver {
public:
    ButtonTips(HINSTANCE instance, ButtonArray& buttons) : instance_(instance), buttons_(buttons) {}
    ButtonTips(const ButtonTips&) = delete;
    ButtonTips& operator=(const ButtonTips&) = delete;

    // The window of the buttons, which the tooltip belongs to.
    void Attach(HWND parent);
    // Element index gets a tip, with the command line under its caption.
    void Set(int index, const std::string& commandLine);
    // Element index is being unloaded, and window, its window if it has one, destroyed.
    void Forget(int index, HWND window);
    void OnButtonWindow(int index, HWND window) override;
    // TTN_GETDISPINFOA from the tooltip: true when it was its.
    bool OnNotify(NMHDR& header);

private:
    void AddTool(HWND button);
    bool Fits(int index, HWND button);

    HINSTANCE instance_;
    ButtonArray& buttons_;
    HWND parent_ = nullptr;
    // Destroyed with the parent, which owns it.
    HWND tip_ = nullptr;
    bool unavailable_ = false;
    std::map<int, std::string> commandLines_;
    std::string text_;
};

// The caption as the button shows it: "&" marks the access key and "&&" stands for "&".
std::string ShownCaption(const std::string& caption);

} // namespace vontaro::win32
