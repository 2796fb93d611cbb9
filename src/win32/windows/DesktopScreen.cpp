#include "win32/windows/DesktopScreen.h"

#include "win32/system/Handles.h"
#include "win32/system/SystemFunction.h"
#include "win32/windows/MessagePointer.h"

#include <cstdint>
#include <optional>

namespace vontaro::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using EnumDisplayMonitorsFunction = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using MonitorFromWindowFunction = HMONITOR(WINAPI*)(HWND, DWORD);

GetMonitorInfoFunction MonitorInfoFunction() {
    static const auto getMonitorInfo =
        SystemFunction<GetMonitorInfoFunction>("user32.dll", "GetMonitorInfoA");
    return getMonitorInfo;
}

// The work area of the one screen that Windows 95 and NT 4 know.
RECT PrimaryWorkArea() {
    RECT area{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) == FALSE || area.right <= area.left ||
        area.bottom <= area.top) {
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return area;
}

std::optional<RECT> MonitorWorkArea(HMONITOR monitor) {
    const GetMonitorInfoFunction getMonitorInfo = MonitorInfoFunction();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (getMonitorInfo == nullptr || monitor == nullptr ||
        getMonitorInfo(monitor, &info) == FALSE) {
        return std::nullopt;
    }
    return info.rcWork;
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    if (const std::optional<RECT> area = MonitorWorkArea(monitor)) {
        reinterpret_cast<std::vector<RECT>*>(areas)->push_back(*area);
    }
    return TRUE;
}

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

std::vector<RECT> ReadWorkAreas() {
    std::vector<RECT> areas;
    if (const auto enumDisplayMonitors =
            SystemFunction<EnumDisplayMonitorsFunction>("user32.dll", "EnumDisplayMonitors")) {
        enumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    }
    if (areas.empty()) {
        areas.push_back(PrimaryWorkArea());
    }
    return areas;
}

RECT WorkAreaOf(HWND window) {
    static const auto monitorFromWindow =
        SystemFunction<MonitorFromWindowFunction>("user32.dll", "MonitorFromWindow");
    if (monitorFromWindow != nullptr && window != nullptr) {
        if (const std::optional<RECT> area =
                MonitorWorkArea(monitorFromWindow(window, MONITOR_DEFAULTTONEAREST))) {
            return *area;
        }
    }
    return PrimaryWorkArea();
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

std::optional<DpiChange> DpiChangeOf(WPARAM wParam, LPARAM lParam) {
    constexpr int kLeastDpi = kBaseDpi;
    constexpr int kMostDpi = kBaseDpi * 5;
    const int dpi = LOWORD(wParam);
    const RECT* given = MessagePointer<const RECT>(lParam);
    if (HIWORD(wParam) != dpi || dpi < kLeastDpi || dpi > kMostDpi || given == nullptr) {
        return std::nullopt;
    }
    const RECT suggested = *given;
    const std::int64_t width = std::int64_t{suggested.right} - suggested.left;
    const std::int64_t height = std::int64_t{suggested.bottom} - suggested.top;
    if (width <= 0 || height <= 0 || width > kMaxSizePixels || height > kMaxSizePixels ||
        MonitorFromRect(&suggested, MONITOR_DEFAULTTONULL) == nullptr) {
        return std::nullopt;
    }
    return DpiChange{{dpi, dpi}, suggested};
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

std::vector<ScreenRect> DesktopScreen::WorkAreas() {
    std::vector<ScreenRect> areas;
    for (const RECT& area : ReadWorkAreas()) {
        areas.push_back({ScreenTwips(area.left, screen_.dpiX), ScreenTwips(area.top, screen_.dpiY),
                         ScreenTwips(area.right, screen_.dpiX),
                         ScreenTwips(area.bottom, screen_.dpiY)});
    }
    return areas;
}

double DesktopScreen::TitleBarHeightTwips() {
    // The main window's fixed frame and its caption bar.
    return ScreenTwips(GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION),
                       screen_.dpiY);
}

} // namespace vontaro::win32
