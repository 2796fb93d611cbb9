#pragma once

#include "win32/system/ErrorReport.h"
#include "win32/windows/MessagePointer.h"
#include "win32/system/Win32.h"

namespace vontaro::win32 {

// What a window class has besides its name, its procedure and its module.
struct WindowClassLook {
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    const char* menu = nullptr;
};

// Registers the class, or finds it registered already. Throws Failure, what naming the class.
void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                         const WindowClassLook& look, const char* what);

// One class per window: the window procedure stores the object at WM_NCCREATE (pass `this` as
// the creation parameter) and forwards every message to Derived::HandleMessage. Failures never
// leave the procedure: they end the program through the error report. Any program may send a
// window any message: a handler reads a pointer from one only through MessagePointer.
template <typename Derived>
class BaseWindow {
public:
    HWND Handle() const { return hwnd_; }

protected:
    // The window's class, with the window procedure below.
    static void RegisterOwnClass(HINSTANCE instance, const char* name, const WindowClassLook& look,
                                 const char* what) {
        RegisterWindowClass(instance, name, &WindowProc, look, what);
    }

    BaseWindow() = default;
    ~BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
        auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // Only the window's own creation binds it: another WM_NCCREATE, sent later by another
        // program, carries that program's creation parameter.
        if (message == WM_NCCREATE && self == nullptr) {
            const auto* create = MessagePointer<const CREATESTRUCTA>(lParam);
            self = create != nullptr ? static_cast<Derived*>(create->lpCreateParams) : nullptr;
            if (self != nullptr) {
                self->hwnd_ = hwnd;
                SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            }
        }
        if (self == nullptr) {
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        try {
            const LRESULT result = self->HandleMessage(message, wParam, lParam);
            if (message == WM_NCDESTROY) {
                SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
                self->hwnd_ = nullptr;
            }
            return result;
        } catch (...) {
            ReportCurrentException(hwnd);
        }
    }

    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

} // namespace vontaro::win32
