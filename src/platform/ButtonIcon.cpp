#include "platform/ButtonIcon.h"

namespace vontaro {
namespace {

// A button's face lies inside its edges, with a few pixels' margin at 96 DPI around what it
// draws.
constexpr int kFaceMarginAt96 = 4;
constexpr int kSizes[] = {256, 128, 96, 64, 48, 40, 32, 24, 20, 16, 14, 12};

int Scaled(int pixelsAt96, int dpi) {
    return (pixelsAt96 * dpi + 48) / 96;
}

} // namespace

int IconPixels(int buttonHeightPixels, int dpi) {
    const int room = buttonHeightPixels - 2 * Scaled(kFaceMarginAt96, dpi);
    for (const int size : kSizes) {
        if (size <= room) {
            return size;
        }
    }
    return 0;
}

int IconRoomPixels(int iconPixels) {
    return iconPixels + iconPixels / 4;
}

} // namespace vontaro
