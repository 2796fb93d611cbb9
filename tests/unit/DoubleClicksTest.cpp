// Which mouse clicks on the panel's buttons press, by the system's double-click time and
// distance.
#include "win32/windows/DoubleClicks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vontaro::win32 {
namespace {

TEST(DoubleClicksTest, TheSecondClickOfADoubleClickDoesNotPress) {
    // 500 ms, and a rectangle of 4 x 4 pixels centred on the first click: 2 pixels either way.
    const DoubleClickLimits limits{500, 4, 4};
    const struct {
        const char* what;
        std::vector<MouseDown> downs;
        std::vector<bool> presses;
    } cases[] = {
        {"one click", {{1000, 10, 10}}, {true}},
        {"a double click, 80 ms apart", {{1000, 10, 10}, {1080, 10, 10}}, {true, false}},
        {"the second within the rectangle's edge", {{1000, 10, 10}, {1100, 12, 8}}, {true, false}},
        {"the second just outside it", {{1000, 10, 10}, {1100, 13, 10}}, {true, true}},
        {"the second just outside it downwards", {{1000, 10, 10}, {1100, 10, 13}}, {true, true}},
        {"the second a moment too late", {{1000, 10, 10}, {1500, 10, 10}}, {true, true}},
        {"the second just in time", {{1000, 10, 10}, {1499, 10, 10}}, {true, false}},
        {"deliberate clicks, each beyond the time",
         {{1000, 10, 10}, {1600, 10, 10}, {2200, 10, 10}},
         {true, true, true}},
        // The click after a double click begins a new one, as Windows counts them.
        {"a triple click", {{1000, 10, 10}, {1080, 10, 10}, {1160, 10, 10}}, {true, false, true}},
        {"four quick clicks",
         {{1000, 10, 10}, {1080, 10, 10}, {1160, 10, 10}, {1240, 10, 10}},
         {true, false, true, false}},
        {"a click elsewhere starts its own double click",
         {{1000, 10, 10}, {1080, 90, 10}, {1160, 90, 10}},
         {true, true, false}},
        // The message time is a tick count that wraps round after 49.7 days.
        {"a double click across the wrap", {{0xFFFFFFD0u, 10, 10}, {0x20, 10, 10}}, {true, false}},
        {"a clock that went back", {{1000, 10, 10}, {900, 10, 10}}, {true, true}},
        {"negative coordinates of a monitor left of the main one",
         {{1000, -300, -20}, {1080, -301, -21}},
         {true, false}},
    };
    for (const auto& c : cases) {
        DoubleClicks clicks;
        std::vector<bool> presses;
        for (const MouseDown& down : c.downs) {
            presses.push_back(clicks.Presses(down, limits));
        }
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

TEST(DoubleClicksTest, TheLimitsAreTheSystemsOwn) {
    // A user who set a slow double click, and a large rectangle for a shaky hand.
    DoubleClicks clicks;
    const DoubleClickLimits slow{900, 20, 10};
    EXPECT_TRUE(clicks.Presses({1000, 10, 10}, slow));
    EXPECT_FALSE(clicks.Presses({1800, 20, 15}, slow));
    EXPECT_TRUE(clicks.Presses({2000, 10, 10}, slow));
    EXPECT_TRUE(clicks.Presses({2100, 10, 16}, slow)) << "6 pixels down is beyond 10 / 2";
}

} // namespace
} // namespace vontaro::win32
