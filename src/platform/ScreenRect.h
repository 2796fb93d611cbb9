#pragma once

namespace vontaro {

// A rectangle of the desktop in twips (15 to a 96-DPI pixel), from the primary monitor's top
// left corner, which is 0, 0; right and bottom lie just outside it.
struct ScreenRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const ScreenRect&) const = default;
};

} // namespace vontaro
