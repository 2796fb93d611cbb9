#pragma once

// Twips (1/1440 inch) to screen pixels, and font points to pixels. Any float, NaN and
// infinities included, gives a pixel count that Windows handles well: positions lie in
// -32768..32767, sizes in 0..32767.
//
// The logic counts in twips of 96-DPI pixels (15 twips a pixel, as the database means its
// pixels); a window of D DPI shows every length D/96 times as many physical pixels, which is
// what converting the twips at the window's own DPI gives.

namespace vontaro::win32 {

inline constexpr int kMinPositionPixels = -32768;
inline constexpr int kMaxPositionPixels = 32767;
inline constexpr int kMaxSizePixels = 32767;

// The DPI that the database's pixels are counted at, and its twips per pixel.
inline constexpr int kBaseDpi = 96;
inline constexpr double kBaseTwipsPerPixel = 15.0;

double TwipsPerPixel(int dpi);

// Rounded to the nearest pixel; NaN counts as 0.
int PositionPixels(float twips, double twipsPerPixel);
int SizePixels(float twips, double twipsPerPixel);

// A rectangle in twips and the pixels it covers at some DPI; left and top are relative to the
// screen for a top-level window, to the parent's inner area for a control.
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// A top-level window: each length rounded by itself.
PixelRect FramePixels(const TwipsRect& twips, int dpiX, int dpiY);
// A control: its left and top rounded as positions, its size the distance between its rounded
// edges, so controls that touch in twips touch at every DPI rather than overlapping or leaving
// a gap of a pixel. At 96 DPI, for whole 96-DPI pixels, the same as FramePixels.
PixelRect ControlPixels(const TwipsRect& twips, int dpiX, int dpiY);

// The window moved as little as it takes to lie inside the area; a window wider or higher than
// the area is made as wide or as high as the area, so that its caption bar and its far edge
// both show.
PixelRect KeptInside(const PixelRect& window, const PixelRect& area);

// A screen length of that many physical pixels, in twips of the DPI's pixels.
double ScreenTwips(int pixels, int dpi);

// The em height in pixels of a font of that many points: round(points * dpi / 72), at least 1.
int EmPixels(float points, int dpi);
float PointsFromEmPixels(int pixels, int dpi);

} // namespace vontaro::win32
