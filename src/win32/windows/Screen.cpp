#include "win32/windows/Screen.h"

#include "win32/system/Handles.h"
#include "win32/system/SystemFunction.h"

namespace vontaro::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();

} // namespace

ScreenMetrics ReadScreenMetrics() {
    ScreenMetrics metrics;
    // Windows 10 1607 on: the system's DPI as the process knows it. A screen device context
    // would cost Wine several round trips to its server.
    if (const auto getDpiForSystem =
            SystemFunction<GetDpiForSystemFunction>("user32.dll", "GetDpiForSystem")) {
        if (const auto dpi = static_cast<int>(getDpiForSystem()); dpi > 0) {
            metrics.dpiX = dpi;
            metrics.dpiY = dpi;
        }
        return metrics;
    }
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

DesktopExtent ReadDesktopExtent() {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Windows 95 and NT 4 know one screen only, and no virtual one.
    if (width <= 0 || height <= 0) {
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return {GetSystemMetrics(SM_XVIRTUALSCREEN) + width,
            GetSystemMetrics(SM_YVIRTUALSCREEN) + height};
}

ScreenMetrics WindowMetrics(HWND window, const ScreenMetrics& screen) {
    static const auto getDpiForWindow =
        SystemFunction<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow");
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

// The logic counts in 96-DPI pixels, whatever the screen's DPI; the windows convert its twips
// at their own DPI. The screen's size in twips is then its size in 96-DPI pixels times 15. The
// screen is the whole desktop, so that a window position on any monitor counts as on it.
double DesktopScreen::ScreenWidthTwips() {
    return ScreenTwips(ReadDesktopExtent().right, screen_.dpiX);
}

double DesktopScreen::ScreenHeightTwips() {
    return ScreenTwips(ReadDesktopExtent().bottom, screen_.dpiY);
}

double DesktopScreen::TwipsPerPixelX() {
    return kBaseTwipsPerPixel;
}

double DesktopScreen::TwipsPerPixelY() {
    return kBaseTwipsPerPixel;
}

} // namespace vontaro::win32
