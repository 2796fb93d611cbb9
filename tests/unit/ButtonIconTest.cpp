#include "platform/ButtonIcon.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro {
namespace {

TEST(ButtonIconTest, SizesFitTheButtonFaceAtItsDpi) {
    const struct {
        int height;
        int dpi;
        int side;
    } cases[] = {
        // The sample's buttons, at 96 and 192 DPI.
        {26, 96, 16},
        {52, 192, 32},
        {33, 120, 20},
        {39, 144, 24},
        // Small buttons take a smaller icon, down to 12 pixels.
        {20, 96, 12},
        {25, 120, 14},
        {19, 96, 0},
        {24, 96, 16},
        {40, 96, 32},
        {100, 96, 64},
        {300, 96, 256},
        {2000, 96, 256},
        {0, 96, 0},
        {-5, 96, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconPixels(c.height, c.dpi), c.side) << c.height << " px at " << c.dpi;
    }
    EXPECT_EQ(IconRoomPixels(16), 20);
    EXPECT_EQ(IconRoomPixels(32), 40);
}

} // namespace
} // namespace vontaro
