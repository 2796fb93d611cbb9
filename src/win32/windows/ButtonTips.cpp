#include "win32/windows/ButtonTips.h"

#include "platform/ButtonIcon.h"
#include "win32/system/Handles.h"
#include "win32/windows/MessagePointer.h"

namespace vontaro::win32 {
namespace {

using InitCommonControlsFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// The common controls of the manifest: loaded for the buttons already, so this only finds them.
// The program imports nothing of theirs, so that a panel without tips never asks for them.
bool InitTooltipClass() {
    HMODULE module = GetModuleHandleA("comctl32.dll");
    if (module == nullptr) {
        module = LoadLibraryA("comctl32.dll");
    }
    if (module == nullptr) {
        return false;
    }
    const auto init = reinterpret_cast<InitCommonControlsFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    return init != nullptr && init(&classes) != FALSE;
}

// The push button's 3-D edge and the room the button leaves between it and the caption.
constexpr int kFaceInsetAt96 = 4;

// The caption as the button shows it: "&" marks the access key and "&&" stands for "&".
std::string ShownCaption(const std::string& caption) {
    std::string shown;
    for (std::size_t k = 0; k < caption.size(); ++k) {
        if (caption[k] == '&' && k + 1 < caption.size()) {
            ++k;
        }
        shown += caption[k];
    }
    return shown;
}

} // namespace

void ButtonTips::Set(int index, const std::string& commandLine) {
    commandLines_.insert_or_assign(index, commandLine);
}

void ButtonTips::Forget(int index, HWND window) {
    commandLines_.erase(index);
    if (tools_.erase(window) != 0) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = parent_;
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool ButtonTips::MakeTooltip() {
    if (tip_ != nullptr || unavailable_) {
        return tip_ != nullptr;
    }
    // Without the control there are no tips; the buttons work as ever.
    unavailable_ = true;
    if (!InitTooltipClass()) {
        return false;
    }
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, parent_, nullptr, instance_, nullptr);
    if (tip_ == nullptr) {
        return false;
    }
    unavailable_ = false;
    // A width makes the tip break its text at line ends.
    SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    return true;
}

void ButtonTips::Relay(const MSG& message) {
    if (commandLines_.empty() || message.message < WM_MOUSEFIRST ||
        message.message > WM_MOUSELAST) {
        return;
    }
    const int index = buttons_.IndexOf(message.hwnd);
    if (!commandLines_.contains(index) || !MakeTooltip()) {
        return;
    }
    if (tools_.insert(message.hwnd).second) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = parent_;
        tool.uId = reinterpret_cast<UINT_PTR>(message.hwnd);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    MSG relayed = message;
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

bool ButtonTips::Fits(int index, HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    const int dpi = buttons_.Dpi().dpiX;
    const auto image = reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0));
    const int iconRoom =
        image != nullptr ? IconRoomPixels(IconPixels(client.bottom, buttons_.Dpi().dpiY)) : 0;
    const int room = client.right - 2 * ((kFaceInsetAt96 * dpi + 48) / 96) - iconRoom;
    const WindowDC dc(button);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0));
    const HGDIOBJ before = SelectObject(dc.Get(), font);
    const std::string& caption = buttons_.Caption(index);
    RECT text{0, 0, 0, 0};
    DrawTextA(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc.Get(), before);
    return text.right <= room;
}

bool ButtonTips::OnNotify(NMHDR& header) {
    if (tip_ == nullptr || header.hwndFrom != tip_ || header.code != TTN_GETDISPINFOA) {
        return false;
    }
    // The tooltip's own notice: the whole of it lies where the header does.
    NMTTDISPINFOA* info = MessagePointer<NMTTDISPINFOA>(reinterpret_cast<LPARAM>(&header));
    if (info == nullptr) {
        return false;
    }
    const auto button = reinterpret_cast<HWND>(header.idFrom);
    const int index = buttons_.IndexOf(button);
    const auto commandLine = commandLines_.find(index);
    text_.clear();
    if (commandLine != commandLines_.end() && !Fits(index, button)) {
        text_ = ShownCaption(buttons_.Caption(index));
        if (!commandLine->second.empty()) {
            text_ += "\r\n" + commandLine->second;
        }
    }
    info->lpszText = text_.data();
    return true;
}

} // namespace vontaro::win32
