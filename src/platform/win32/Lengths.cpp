#include "platform/win32/Lengths.h"

#include <algorithm>
#include <cmath>

namespace vontaro::win32 {

namespace {

int ClampedPixels(float twips, double twipsPerPixel, int low, int high) {
    const double pixels = static_cast<double>(twips) / twipsPerPixel;
    if (std::isnan(pixels)) {
        return std::clamp(0, low, high);
    }
    // Clamped before rounding, so the conversion to int cannot overflow.
    return static_cast<int>(
        std::lround(std::clamp(pixels, static_cast<double>(low), static_cast<double>(high))));
}

} // namespace

int PositionPixels(float twips, double twipsPerPixel) {
    return ClampedPixels(twips, twipsPerPixel, kMinPositionPixels, kMaxPositionPixels);
}

int SizePixels(float twips, double twipsPerPixel) {
    return ClampedPixels(twips, twipsPerPixel, 0, kMaxSizePixels);
}

} // namespace vontaro::win32
