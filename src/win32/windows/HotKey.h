#pragma once

#include "platform/KeyCombination.h"
#include "win32/system/Handles.h"
#include "win32/system/Win32.h"
#include "win32/windows/BaseWindow.h"

#include <optional>
#include <utility>

namespace vontaro::win32 {

inline constexpr char kHotKeyWindowClass[] = "VontaroHotKey";

// A key combination registered for the whole desktop (RegisterHotKey). It belongs to a
// message-only window of its own, made with the first registration: so it can be registered
// before the main window exists, and a press reaches it inside any message loop, a modal
// box's included. Each press is posted to the target window as the target message, which
// carries nothing: the target takes the press from here, so the message alone, from another
// program, is no press.
class HotKey : public BaseWindow<HotKey> {
public:
    explicit HotKey(HINSTANCE instance) : instance_(instance) {}
    ~HotKey();

    // Registers key instead of the combination before (nullopt: none); false when another
    // program holds key, which is then not registered. Throws Failure when Windows cannot make
    // the window.
    bool Register(const std::optional<KeyCombination>& key);
    // Where presses go from now on; before, they are dropped.
    void SetTarget(HWND target, UINT message) {
        target_ = target;
        message_ = message;
    }

    // Whether the summon key was pressed since the last call.
    bool TakePress() { return std::exchange(pressed_, false); }

private:
    friend class BaseWindow<HotKey>;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Unregister();

    HINSTANCE instance_;
    UniqueWindow window_;
    bool registered_ = false;
    // The lParam of WM_HOTKEY for the registered combination: its modifiers and key code.
    LPARAM pressKey_ = 0;
    HWND target_ = nullptr;
    UINT message_ = 0;
    bool pressed_ = false;
};

// Whether another Vontaro of this session holds the combination as its summon key.
bool HeldByAnotherVontaro(const KeyCombination& key);

} // namespace vontaro::win32
