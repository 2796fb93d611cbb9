#include "win32/windows/MainWindow.h"

#include <cstdint>
#include <optional>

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

} // namespace

bool MainWindow::TakeNavigationKey(const MSG& message) {
    // Alt with a key comes as WM_SYSKEYDOWN, so the menu's keyboard and Alt+arrows stay with
    // Windows; so do the keys with Shift or Ctrl, and the keys of every other window.
    if (message.message != WM_KEYDOWN || message.hwnd == nullptr ||
        GetAncestor(message.hwnd, GA_ROOT) != hwnd_) {
        return false;
    }
    const std::optional<NavigationKey> key = NavigationKeyOf(message.wParam);
    if (!key || IsHeld(VK_SHIFT) || IsHeld(VK_CONTROL) || IsHeld(VK_MENU)) {
        return false;
    }
    SendMessageA(hwnd_, kNavigationKeyMessage, static_cast<WPARAM>(*key),
                 reinterpret_cast<LPARAM>(message.hwnd));
    return true;
}

void MainWindow::OnNavigationKey(WPARAM key, HWND focus) {
    if (events_ == nullptr) {
        return;
    }
    // Page Down and Page Up may turn the page: painted once, as after a click.
    const RedrawBatch::Scope batch(batch_);
    const int index = buttons_.IndexOf(focus);
    events_->NavigationKeyDown(static_cast<NavigationKey>(key),
                               static_cast<std::int16_t>(index >= 1 ? index : 0));
}

void MainWindow::AfterDialogKey(const MSG& message) {
    if (GetAncestor(message.hwnd, GA_ROOT) == hwnd_) {
        buttons_.MarkDefault(GetFocus());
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
