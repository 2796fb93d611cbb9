#pragma once

namespace vontaro {

// How a button shows the icon of what it starts.
enum class ButtonIcon {
    None,    // no icon
    Program, // the program's own icon
    Greyed,  // the same, greyed, for a button that cannot be pressed
};

// The icon's side in pixels for a button of that height at that DPI: the largest size that icon
// files commonly hold and the button's face leaves room for, so that it is drawn as designed
// and not stretched; 0 when not even the smallest fits.
int IconPixels(int buttonHeightPixels, int dpi);

// The room left of the caption that an icon of that side takes: the icon and a gap after it.
int IconRoomPixels(int iconPixels);

} // namespace vontaro
