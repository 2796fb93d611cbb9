#include "win32/system/Lengths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vontaro::win32 {

namespace {

// Far beyond any position Windows takes.
constexpr double kEdgeLimit = 1e9;

int ClampedPixels(double pixels, int low, int high) {
    if (std::isnan(pixels)) {
        return std::clamp(0, low, high);
    }
    // Clamped before rounding, so the conversion to int cannot overflow.
    return static_cast<int>(
        std::lround(std::clamp(pixels, static_cast<double>(low), static_cast<double>(high))));
}

// The distance between the rounded edges. The first edge is held to a finite range (NaN
// counts as 0) so that an infinite or NaN position still leaves the size its own.
int ControlSize(float start, float length, double twipsPerPixel) {
    const double size = static_cast<double>(length) / twipsPerPixel;
    if (std::isnan(size)) {
        return 0;
    }
    const double at = static_cast<double>(start) / twipsPerPixel;
    const double first = std::isnan(at) ? 0.0 : std::clamp(at, -kEdgeLimit, kEdgeLimit);
    const double distance = std::round(first + size) - std::round(first);
    return static_cast<int>(std::clamp(distance, 0.0, static_cast<double>(kMaxSizePixels)));
}

} // namespace

double TwipsPerPixel(int dpi) {
    return 1440.0 / dpi;
}

int PositionPixels(float twips, double twipsPerPixel) {
    return ClampedPixels(static_cast<double>(twips) / twipsPerPixel, kMinPositionPixels,
                         kMaxPositionPixels);
}

int SizePixels(float twips, double twipsPerPixel) {
    return ClampedPixels(static_cast<double>(twips) / twipsPerPixel, 0, kMaxSizePixels);
}

PixelRect FramePixels(const TwipsRect& twips, int dpiX, int dpiY) {
    const double x = TwipsPerPixel(dpiX);
    const double y = TwipsPerPixel(dpiY);
    return {PositionPixels(twips.left, x), PositionPixels(twips.top, y), SizePixels(twips.width, x),
            SizePixels(twips.height, y)};
}

PixelRect ControlPixels(const TwipsRect& twips, int dpiX, int dpiY) {
    const double x = TwipsPerPixel(dpiX);
    const double y = TwipsPerPixel(dpiY);
    return {PositionPixels(twips.left, x), PositionPixels(twips.top, y),
            ControlSize(twips.left, twips.width, x), ControlSize(twips.top, twips.height, y)};
}

PixelRect KeptInside(const PixelRect& window, const PixelRect& area) {
    const auto keep = [](int start, int length, int areaStart, int areaLength) {
        const int kept = std::clamp(length, 0, std::max(areaLength, 0));
        // In 64 bits: an area at the edge of the coordinates must not overflow.
        const long long last = static_cast<long long>(areaStart) + std::max(areaLength, 0) - kept;
        return std::pair<int, int>(static_cast<int>(std::clamp<long long>(start, areaStart, last)),
                                   kept);
    };
    const auto [left, width] = keep(window.left, window.width, area.left, area.width);
    const auto [top, height] = keep(window.top, window.height, area.top, area.height);
    return {left, top, width, height};
}

double ScreenTwips(int pixels, int dpi) {
    return pixels * TwipsPerPixel(dpi);
}

int EmPixels(float points, int dpi) {
    const long pixels = std::lround(static_cast<double>(points) * dpi / 72.0);
    return static_cast<int>(std::max(pixels, 1L));
}

float PointsFromEmPixels(int pixels, int dpi) {
    return static_cast<float>(pixels * 72.0 / dpi);
}

} // namespace vontaro::win32
