#pragma once

#include "platform/ScreenRect.h"

#include <vector>

namespace vontaro {

// The screen's metrics, in twips (1/1440 inch): its size, the size of one of its pixels, and
// the monitors' work areas.
class Screen {
public:
    virtual double ScreenWidthTwips() = 0;
    virtual double ScreenHeightTwips() = 0;
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    // The work area of every monitor (the monitor less the task bar and docked bars), in the
    // order Windows lists them; empty where Windows cannot tell.
    virtual std::vector<ScreenRect> WorkAreas() = 0;
    // How far the main window's title bar reaches down from the top of its outer frame: the
    // frame's top edge and the caption bar.
    virtual double TitleBarHeightTwips() = 0;

protected:
    ~Screen() = default;
};

} // namespace vontaro
