#pragma once

// Twips (1/1440 inch) to screen pixels. Any float, NaN and infinities included, gives a pixel
// count that Windows handles well: positions lie in -32768..32767, sizes in 0..32767.

namespace vontaro::win32 {

inline constexpr int kMinPositionPixels = -32768;
inline constexpr int kMaxPositionPixels = 32767;
inline constexpr int kMaxSizePixels = 32767;

// Rounded to the nearest pixel; NaN counts as 0.
int PositionPixels(float twips, double twipsPerPixel);
int SizePixels(float twips, double twipsPerPixel);

} // namespace vontaro::win32
