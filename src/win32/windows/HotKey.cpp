#include "win32/windows/HotKey.h"

#include "platform/Failure.h"
#include "win32/system/WindowsError.h"

#include <string>

namespace vontaro::win32 {

namespace {

constexpr int kHotKeyId = 1;
// Windows 7 on: holding the keys down gives one press, not one per repeat. Vista and earlier
// refuse the flag.
constexpr UINT kNoRepeat = 0x4000;

UINT WindowsModifiers(unsigned modifiers) {
    UINT flags = 0;
    if ((modifiers & KeyCombination::kCtrl) != 0) {
        flags |= MOD_CONTROL;
    }
    if ((modifiers & KeyCombination::kAlt) != 0) {
        flags |= MOD_ALT;
    }
    if ((modifiers & KeyCombination::kShift) != 0) {
        flags |= MOD_SHIFT;
    }
    if ((modifiers & KeyCombination::kWin) != 0) {
        flags |= MOD_WIN;
    }
    return flags;
}

// The hotkey window's title while it holds the combination: other runs look for it to tell a
// combination that another Vontaro holds.
std::string HeldTitle(const KeyCombination& key) {
    return "Vontaro summon key " + std::to_string(key.modifiers) + "+" + std::to_string(key.key);
}

} // namespace

HotKey::~HotKey() {
    Unregister();
}

bool HotKey::Register(const std::optional<KeyCombination>& key) {
    Unregister();
    if (!key) {
        return true;
    }
    if (window_.Get() == nullptr) {
        RegisterOwnClass(instance_, kHotKeyWindowClass, {}, "the hotkey window's class");
        window_.Reset(CreateWindowExA(0, kHotKeyWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, instance_, this));
        if (window_.Get() == nullptr) {
            throw Failure("Cannot create the hotkey window: " + LastErrorText());
        }
    }
    const UINT modifiers = WindowsModifiers(key->modifiers);
    const auto virtualKey = static_cast<UINT>(key->key);
    registered_ =
        RegisterHotKey(window_.Get(), kHotKeyId, modifiers | kNoRepeat, virtualKey) != FALSE ||
        (GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED &&
         RegisterHotKey(window_.Get(), kHotKeyId, modifiers, virtualKey) != FALSE);
    if (registered_) {
        pressKey_ = MAKELPARAM(modifiers, virtualKey);
        SetWindowTextA(window_.Get(), HeldTitle(*key).c_str());
    }
    return registered_;
}

bool HeldByAnotherVontaro(const KeyCombination& key) {
    const HWND holder =
        FindWindowExA(HWND_MESSAGE, nullptr, kHotKeyWindowClass, HeldTitle(key).c_str());
    DWORD process = 0;
    return holder != nullptr && GetWindowThreadProcessId(holder, &process) != 0 &&
           process != GetCurrentProcessId();
}

void HotKey::Unregister() {
    if (registered_) {
        UnregisterHotKey(window_.Get(), kHotKeyId);
        SetWindowTextA(window_.Get(), "");
        registered_ = false;
    }
}

LRESULT HotKey::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Any program can find this window and post it WM_HOTKEY: only a press of the registered
    // combination, as Windows reports it, counts.
    constexpr LPARAM kModifierBits = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
    const bool ourPress = registered_ && wParam == kHotKeyId &&
                          HIWORD(lParam) == HIWORD(pressKey_) &&
                          (LOWORD(lParam) & kModifierBits) == LOWORD(pressKey_);
    if (message == WM_HOTKEY && ourPress && target_ != nullptr) {
        pressed_ = true;
        PostMessageA(target_, message_, 0, 0);
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
}

} // namespace vontaro::win32
