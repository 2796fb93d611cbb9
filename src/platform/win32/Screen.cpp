#include "platform/win32/Screen.h"

#include "platform/win32/Handles.h"

namespace vontaro::win32 {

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

} // namespace vontaro::win32
