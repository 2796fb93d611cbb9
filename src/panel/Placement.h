#pragma once

#include "platform/ScreenRect.h"

#include <optional>
#include <string>
#include <vector>

namespace vontaro {

// Where a window's outer frame starts, in twips from the primary monitor's top left corner.
struct WindowPosition {
    double left = 0;
    double top = 0;

    bool operator==(const WindowPosition&) const = default;
};

// The part of a window that the user needs to see in order to move it: the top of its outer
// frame, `width` wide and `titleBarHeight` high, both in twips. A length below a twip counts
// as one, so that even a degenerate window has a title bar to look for.
struct TitleBar {
    double width = 0;
    double titleBarHeight = 0;
};

// Whether the title bar of a window at `at` shares some of its area with one of the monitors'
// work areas. The area between monitors lies on none of them, whatever the rectangle around
// them all holds. Where no work area is known, every position is taken to be on one.
bool TitleBarOnWorkArea(const WindowPosition& at, const TitleBar& bar,
                        const std::vector<ScreenRect>& workAreas);

// Where a window at `at` whose title bar lies on no work area goes: one coordinate set to 0,
// the top first, as far as that brings the title bar onto a work area, else both; nothing when
// it lies on one already.
std::optional<WindowPosition> PositionOnWorkArea(const WindowPosition& at, const TitleBar& bar,
                                                 const std::vector<ScreenRect>& workAreas);

// A window position as it is kept between runs, in the database's pixels: "left,top", two
// whole numbers from -32768 to 32767, nothing else; anything else reads as nothing.
struct PixelPosition {
    int left = 0;
    int top = 0;

    bool operator==(const PixelPosition&) const = default;
};
std::string KeptPositionText(const PixelPosition& position);
std::optional<PixelPosition> ParseKeptPosition(const std::string& text);

} // namespace vontaro
