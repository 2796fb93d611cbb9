#pragma once

#include "platform/Screen.h"
#include "win32/system/Lengths.h"
#include "win32/system/Win32.h"

#include <optional>
#include <vector>

namespace vontaro::win32 {

// A resolution in dots per inch, horizontally and vertically: the screen's, read once at
// start-up, or a window's, which changes when the window moves to a monitor of another DPI.
// The program is DPI-aware (see the manifest), so pixels at this resolution are real pixels.
struct ScreenMetrics {
    int dpiX = kBaseDpi;
    int dpiY = kBaseDpi;

    double TwipsPerPixelX() const { return TwipsPerPixel(dpiX); }
    double TwipsPerPixelY() const { return TwipsPerPixel(dpiY); }
    bool operator==(const ScreenMetrics&) const = default;
};

ScreenMetrics ReadScreenMetrics();

// How far the desktop reaches, in physical pixels from the primary monitor's top left corner:
// the right and the bottom edge of the rectangle around all monitors. With one monitor, its
// width and height.
struct DesktopExtent {
    int right = 0;
    int bottom = 0;
};
DesktopExtent ReadDesktopExtent();

// The work area of every monitor, in physical pixels, in the order Windows lists them: the
// monitor less the task bar and the bars docked at its edges. Where Windows lists no monitors
// (Windows 95, NT 4), the one work area it has.
std::vector<RECT> ReadWorkAreas();
// The work area of the monitor that holds the most of the window, or the nearest to it.
RECT WorkAreaOf(HWND window);

// The DPI a window is shown at: GetDpiForWindow where Windows has it (Windows 10 1607 on),
// else the screen's, which is then the only one.
ScreenMetrics WindowMetrics(HWND window, const ScreenMetrics& screen);

// WM_DPICHANGED, sent from Windows 8.1 on, named here whatever the headers' Windows version.
inline constexpr UINT kDpiChangedMessage = 0x02E0;

// A change of a window's DPI as Windows tells it: the new DPI, and the frame it suggests there.
struct DpiChange {
    ScreenMetrics dpi;
    RECT suggested{};
};

// The change that WM_DPICHANGED's wParam and lParam tell, or nothing where Windows could not
// have sent them: any program can send or post the message with any numbers. Windows gives one
// DPI for both directions, within the scales it offers (100 % to 500 %), and a frame of a size
// a window may have, on a monitor.
std::optional<DpiChange> DpiChangeOf(WPARAM wParam, LPARAM lParam);

// The screen as the logic measures it. Its pixels are 96-DPI pixels, 15 twips each, at any DPI
// (see Lengths.h).
class DesktopScreen final : public Screen {
public:
    explicit DesktopScreen(const ScreenMetrics& screen) : screen_(screen) {}

    double ScreenWidthTwips() override;
    double ScreenHeightTwips() override;
    double TwipsPerPixelX() override;
    double TwipsPerPixelY() override;
    // Window positions are set in twips of the screen's DPI whatever monitor the window is on
    // (see MainWindow), so the monitors' pixels count at that DPI too.
    std::vector<ScreenRect> WorkAreas() override;
    double TitleBarHeightTwips() override;

private:
    ScreenMetrics screen_;
};

} // namespace vontaro::win32
