#include "platform/win32/Screen.h"

#include "platform/win32/Win32.h"

namespace vontaro::win32 {

ScreenMetrics ReadScreenMetrics() {
    ScreenMetrics metrics;
    if (HDC screen = GetDC(nullptr)) {
        // A device that reports no resolution keeps the usual 96 DPI rather than dividing
        // by zero later.
        if (const int x = GetDeviceCaps(screen, LOGPIXELSX); x > 0) {
            metrics.dpiX = x;
        }
        if (const int y = GetDeviceCaps(screen, LOGPIXELSY); y > 0) {
            metrics.dpiY = y;
        }
        ReleaseDC(nullptr, screen);
    }
    return metrics;
}

} // namespace vontaro::win32
