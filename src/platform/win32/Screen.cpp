#include "platform/win32/Screen.h"

#include "platform/win32/Handles.h"

namespace vontaro::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction FindGetDpiForWindow() {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // Through void (*)(), the one function pointer type that any other converts to.
    return reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
}

} // namespace

ScreenMetrics ReadScreenMetrics() {
    ScreenMetrics metrics;
    const WindowDC screen;
    if (screen.Get() == nullptr) {
        return metrics;
    }
    // A device that reports no resolution keeps the usual 96 DPI rather than dividing by zero
    // later.
    if (const int x = GetDeviceCaps(screen.Get(), LOGPIXELSX); x > 0) {
        metrics.dpiX = x;
    }
    if (const int y = GetDeviceCaps(screen.Get(), LOGPIXELSY); y > 0) {
        metrics.dpiY = y;
    }
    return metrics;
}

ScreenMetrics WindowMetrics(HWND window, const ScreenMetrics& screen) {
    static const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow == nullptr || window == nullptr) {
        return screen;
    }
    const auto dpi = static_cast<int>(getDpiForWindow(window));
    return dpi > 0 ? ScreenMetrics{dpi, dpi} : screen;
}

ScreenMetrics ChangedMetrics(WPARAM wParam, const ScreenMetrics& screen) {
    const int x = LOWORD(wParam);
    const int y = HIWORD(wParam);
    return x > 0 && y > 0 ? ScreenMetrics{x, y} : screen;
}

} // namespace vontaro::win32
