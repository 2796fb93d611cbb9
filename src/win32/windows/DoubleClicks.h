#pragma once

#include <cstdint>
#include <optional>

namespace vontaro::win32 {

// The system's double-click limits: the most milliseconds between the two clicks, and the
// rectangle, centred on the first click, in which the second must land (GetDoubleClickTime,
// SM_CXDOUBLECLK and SM_CYDOUBLECLK).
struct DoubleClickLimits {
    std::uint32_t milliseconds = 500;
    int width = 4;
    int height = 4;
};

// A mouse button going down: the message's time, a tick count that wraps round, and its place
// on the screen.
struct MouseDown {
    std::uint32_t time = 0;
    int x = 0;
    int y = 0;
};

// Which mouse clicks on the panel's buttons press: every one but the second click of a double
// click. Windows tells a double click on a button by its own rule only where both clicks land on
// the same window, and a page turn puts another button under the mouse; so the panel keeps the
// last first click itself, whichever button it was on. As in Windows, the click after a double
// click starts a new one.
class DoubleClicks {
public:
    // A mouse button went down on one of the panel's buttons; returns whether the click it
    // begins presses.
    bool Presses(const MouseDown& down, const DoubleClickLimits& limits);

private:
    std::optional<MouseDown> first_;
};

} // namespace vontaro::win32
