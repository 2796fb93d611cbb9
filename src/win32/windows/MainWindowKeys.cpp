#include "win32/windows/MainWindow.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace vontaro::win32 {

namespace {

std::optional<NavigationKey> NavigationKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_UP:
        return NavigationKey::Up;
    case VK_DOWN:
        return NavigationKey::Down;
    case VK_LEFT:
        return NavigationKey::Left;
    case VK_RIGHT:
        return NavigationKey::Right;
    case VK_HOME:
        return NavigationKey::Home;
    case VK_END:
        return NavigationKey::End;
    case VK_PRIOR:
        return NavigationKey::PageUp;
    case VK_NEXT:
        return NavigationKey::PageDown;
    default:
        return std::nullopt;
    }
}

bool IsHeld(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// A key message that Windows repeats while the key is held: the key was down before it.
bool IsRepeat(const MSG& message) {
    return (static_cast<DWORD>(message.lParam) & (1u << 30)) != 0;
}

// The key messages by which the dialog keyboard presses a button: Enter, and the characters of
// the access keys. Space presses when it goes up, once however long it was held.
bool CanPress(const MSG& message) {
    return (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) ||
           message.message == WM_CHAR || message.message == WM_SYSCHAR;
}

DoubleClickLimits SystemDoubleClickLimits() {
    return {GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK),
            GetSystemMetrics(SM_CYDOUBLECLK)};
}

} // namespace

bool MainWindow::TakeKey(const MSG& message) {
    if (message.hwnd == nullptr || GetAncestor(message.hwnd, GA_ROOT) != hwnd_) {
        return false;
    }
    // A held key presses once.
    if (CanPress(message) && IsRepeat(message)) {
        return true;
    }
    // Alt with a key comes as WM_SYSKEYDOWN, so the menu's keyboard and Alt+arrows stay with
    // Windows; so do the keys with Shift or Ctrl, and the keys of every other window.
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const std::optional<NavigationKey> key = NavigationKeyOf(message.wParam);
    if (!key || IsHeld(VK_SHIFT) || IsHeld(VK_CONTROL) || IsHeld(VK_MENU)) {
        return false;
    }
    navigationKey_.emplace(*key, message.hwnd);
    SendMessageA(hwnd_, WindowMessage::kNavigationKey, 0, 0);
    tips_.FollowFocus(GetFocus());
    return true;
}

void MainWindow::BeginInput(const MSG& message) {
    input_ = {};
    const int index = buttons_.IndexOf(message.hwnd);
    if (index < 1) {
        return;
    }
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A push button takes the second click of a double click as a click of its own.
        mouseClickPresses_ = doubleClicks_.Presses(
            {static_cast<std::uint32_t>(message.time), message.pt.x, message.pt.y},
            SystemDoubleClickLimits());
        break;
    case WM_LBUTTONUP:
        // The button tells its click while it handles the release.
        input_ = {Input::Kind::MouseRelease, message.hwnd};
        break;
    case WM_KEYDOWN:
        // The dialog keyboard presses the focused button on Enter, Shift or not.
        if (message.wParam == VK_RETURN && IsHeld(VK_SHIFT) && !IsHeld(VK_CONTROL) &&
            !IsHeld(VK_MENU)) {
            input_ = {Input::Kind::ShiftEnter, message.hwnd};
        }
        break;
    default:
        break;
    }
}

MainWindow::Input::Kind MainWindow::PressInput(HWND control) {
    if (control != input_.control) {
        return Input::Kind::Other;
    }
    const Input::Kind kind = input_.kind;
    input_ = {};
    return kind;
}

void MainWindow::OnNavigationKey() {
    const auto taken = std::exchange(navigationKey_, std::nullopt);
    if (!taken || events_ == nullptr) {
        return;
    }
    const HandlingEvent handling(*this);
    // Page Down and Page Up may turn the page: painted once, as after a click.
    const RedrawBatch::Scope batch(batch_);
    const int index = buttons_.IndexOf(taken->second);
    events_->NavigationKeyDown(taken->first, static_cast<std::int16_t>(index >= 1 ? index : 0));
}

void MainWindow::AfterDialogKey(const MSG& message) {
    if (GetAncestor(message.hwnd, GA_ROOT) == hwnd_) {
        const HWND focus = GetFocus();
        buttons_.MarkDefault(focus);
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
            tips_.FollowFocus(focus);
        }
    }
}

void MainWindow::SetButtonFocus(int index) {
    if (hwnd_ == nullptr) {
        // The buttons have no windows yet: the button takes the focus when they are made. The
        // element must still exist, as for a shown window.
        buttons_.UsableWindow(index);
        pendingFocus_ = index;
        return;
    }
    const HWND button = buttons_.UsableWindow(index);
    if (button == nullptr) {
        return;
    }
    // The window hands the focus to this button whenever it takes the focus itself.
    lastFocus_ = button;
    buttons_.MarkDefault(button);
    if (GetActiveWindow() == hwnd_) {
        SetFocus(button);
    }
}

} // namespace vontaro::win32
