#pragma once

// The design values of the windows, as every platform creates them before the logic changes
// anything: the real one and the recording one start from the same form.

#include <cstdint>

namespace vontaro::design {

// The main window frmVontaro, lengths in twips, its outer frame.
inline constexpr float kMainLeft = 8385;
inline constexpr float kMainTop = 1860;
inline constexpr float kMainWidth = 1770;
inline constexpr float kMainHeight = 585;
inline constexpr std::uint32_t kMainBackColor = 0xE0E0E0; // light grey, as a COLORREF
inline constexpr char kMainCaption[] = "Vontaro";
// The title of its only menu, as the resource script gives it; "&" marks the access key.
inline constexpr char kMenuCaption[] = "&Main";

// The face and size every window and button is designed with.
inline constexpr char kFontFace[] = "MS Sans Serif";
inline constexpr float kFontPoints = 8.25f;

// Element 0 of the button array, the hidden template, relative to the window's inner area.
inline constexpr char kTemplateCaption[] = "Button 0";
inline constexpr float kTemplateLeft = 120;
inline constexpr float kTemplateTop = 120;
inline constexpr float kTemplateWidth = 1500;
inline constexpr float kTemplateHeight = 375;
// The highest element index the array can hold.
inline constexpr int kLastButtonIndex = 1000;

// The About window frmAbout and its Close button.
inline constexpr char kAboutCaption[] = "About";
inline constexpr float kAboutLeft = 1680;
inline constexpr float kAboutTop = 1050;
inline constexpr float kAboutWidth = 5850;
inline constexpr float kAboutHeight = 5145;
inline constexpr char kAboutFontFace[] = "Arial";
inline constexpr float kAboutFontPoints = 8.25f;
inline constexpr char kCloseCaption[] = "&Close";
inline constexpr float kCloseLeft = 2400;
inline constexpr float kCloseTop = 4440;
inline constexpr float kCloseWidth = 1215;
inline constexpr float kCloseHeight = 375;

} // namespace vontaro::design
