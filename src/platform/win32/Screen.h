#pragma once

namespace vontaro::win32 {

// The screen's resolution, read once at start-up: the program is DPI-aware (see the
// manifest), so these are real pixels and do not change while it runs.
struct ScreenMetrics {
    int dpiX = 96;
    int dpiY = 96;

    double TwipsPerPixelX() const { return 1440.0 / dpiX; }
    double TwipsPerPixelY() const { return 1440.0 / dpiY; }
};

ScreenMetrics ReadScreenMetrics();

} // namespace vontaro::win32
