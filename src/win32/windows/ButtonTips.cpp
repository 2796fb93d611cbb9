#include "win32/windows/ButtonTips.h"

#include "win32/windows/ButtonCaptions.h"
#include "win32/windows/MessagePointer.h"

namespace vontaro::win32 {
namespace {

using InitCommonControlsFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// The keyboard's tool; the pointer's tools are the element indexes, 1 to kLastButtonIndex.
constexpr UINT_PTR kFocusTool = 0x10000;
// How far below its button the keyboard's tip stands, at 96 DPI.
constexpr int kFocusTipGapAt96 = 2;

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

bool IsPointerMessage(UINT message) {
    return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

TOOLINFOA Tool(HWND parent, UINT_PTR id) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = parent;
    tool.uId = id;
    return tool;
}

} // namespace

void ButtonTips::Set(int index, const std::string& commandLine) {
    commandLines_.insert_or_assign(index, commandLine);
}

void ButtonTips::Forget(int index) {
    commandLines_.erase(index);
    if (hovered_ == index) {
        hovered_ = -1;
    }
    if (pointed_ == index) {
        PointAt(0);
    }
    if (focused_ == index) {
        HideFocusTip();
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
    TOOLINFOA focusTool = Tool(parent_, kFocusTool);
    focusTool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    focusTool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&focusTool));
    return true;
}

int ButtonTips::IndexAt(POINT point) const {
    const HWND child = ChildWindowFromPointEx(parent_, point, CWP_SKIPINVISIBLE);
    return child == parent_ ? -1 : buttons_.IndexOf(child);
}

void ButtonTips::PointAt(int index) {
    if (index == pointed_) {
        return;
    }
    if (pointed_ > 0) {
        TOOLINFOA tool = Tool(parent_, pointedTool_);
        SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    pointed_ = 0;
    pointedTool_ = 0;
    if (index <= 0) {
        return;
    }
    // The tooltip checks where the pointer is by the window under it: an enabled button's own,
    // the main window's for a disabled one.
    const HWND button = buttons_.Window(index);
    const bool enabled = IsWindowEnabled(button) != FALSE;
    TOOLINFOA tool =
        Tool(parent_, enabled ? reinterpret_cast<UINT_PTR>(button) : static_cast<UINT_PTR>(index));
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    if (enabled) {
        tool.uFlags = TTF_IDISHWND;
    } else {
        GetWindowRect(button, &tool.rect);
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&tool.rect), 2);
    }
    if (SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE) {
        pointed_ = index;
        pointedTool_ = tool.uId;
    }
}

void ButtonTips::Relay(const MSG& message) {
    if (!IsPointerMessage(message.message) || parent_ == nullptr || message.hwnd == nullptr) {
        return;
    }
    int index = -1;
    if (message.hwnd == parent_) {
        // Over a disabled button, or between the buttons.
        const POINT point{static_cast<short>(LOWORD(message.lParam)),
                          static_cast<short>(HIWORD(message.lParam))};
        index = IndexAt(point);
    } else {
        index = buttons_.IndexOf(message.hwnd);
        if (index < 0) {
            return;
        }
    }
    if (message.message != WM_MOUSEMOVE) {
        HideFocusTip();
    }
    // The pointer moves many times over one button: its caption is measured once.
    if (index != hovered_) {
        hovered_ = index;
        hoveredCut_ = index >= 1 && !TipText(index).empty();
    }
    const bool cut = hoveredCut_;
    if ((!cut && tip_ == nullptr) || !MakeTooltip()) {
        return;
    }
    PointAt(cut ? index : 0);
    MSG relayed = message;
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void ButtonTips::FollowFocus(HWND focus) {
    const int index = buttons_.IndexOf(focus);
    if (index == focused_) {
        return;
    }
    if (index < 1 || TipText(index).empty() || !MakeTooltip()) {
        HideFocusTip();
        return;
    }
    HideFocusTip();
    focused_ = index;
    RECT button{};
    GetWindowRect(focus, &button);
    const int gap = (kFocusTipGapAt96 * buttons_.Dpi().dpiY + 48) / 96;
    TOOLINFOA tool = Tool(parent_, kFocusTool);
    // The text is asked for again when the tool is activated.
    SendMessageA(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(button.left, button.bottom + gap));
    SendMessageA(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void ButtonTips::HideFocusTip() {
    if (focused_ == 0 || tip_ == nullptr) {
        focused_ = 0;
        return;
    }
    focused_ = 0;
    TOOLINFOA tool = Tool(parent_, kFocusTool);
    SendMessageA(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

const std::string& ButtonTips::TipText(int index) {
    text_.clear();
    const HWND button = buttons_.Window(index);
    if (button == nullptr || !buttons_.IsVisible(index) || CaptionFits(button)) {
        return text_;
    }
    text_ = ShownCaption(buttons_.Caption(index));
    const auto commandLine = commandLines_.find(index);
    if (commandLine != commandLines_.end() && !commandLine->second.empty()) {
        text_ += "\r\n" + commandLine->second;
    }
    return text_;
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
    const int index = header.idFrom == kFocusTool     ? focused_
                      : header.idFrom == pointedTool_ ? pointed_
                                                      : 0;
    if (index >= 1) {
        TipText(index);
    } else {
        text_.clear();
    }
    info->lpszText = text_.data();
    return true;
}

} // namespace vontaro::win32
