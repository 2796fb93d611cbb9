// The Win32 platform's layout at any DPI: the logic's twips, as it sets them on the recording
// platform, converted the way the real windows convert them at 96, 120, 144 and 192 DPI, the
// DPIs a window may be laid out at again when it moves to another monitor.
#include "Fixture.h"
#include "win32/system/Lengths.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>

namespace vontaro::test {
namespace {

using win32::ControlPixels;
using win32::FramePixels;
using win32::PixelRect;
using win32::ScreenTwips;
using win32::TwipsRect;

constexpr int kDpis[] = {96, 120, 144, 192};

TwipsRect TwipsOf(const FakeButton& button) {
    return {button.left, button.top, button.width, button.height};
}

// The shown buttons of the page, as the Win32 button array places them at dpi.
std::map<int, PixelRect> PageAt(const FakePlatform& platform, int dpi) {
    std::map<int, PixelRect> page;
    for (const auto& [index, button] : platform.buttons) {
        if (index >= 1 && button.visible) {
            page[index] = ControlPixels(TwipsOf(button), dpi, dpi);
        }
    }
    return page;
}

// A 96-DPI pixel length at dpi, rounded half away from zero.
int Scaled(double pixels96, int dpi) {
    return static_cast<int>(std::lround(pixels96 * dpi / 96.0));
}

TEST(DpiLayoutTest, ControlsScaleByTheirEdges) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::nanf("");
    const struct {
        TwipsRect twips;
        int dpi;
        PixelRect pixels;
    } cases[] = {
        {{120, 120, 1500, 375}, 96, {8, 8, 100, 25}},
        {{120, 120, 1500, 375}, 192, {16, 16, 200, 50}},
        {{120, 120, 1500, 375}, 144, {12, 12, 150, 38}},
        // 26 pixels at 125 %: 32.5, so a column of them alternates 33 and 32 and its buttons
        // neither overlap nor leave a gap.
        {{120, 120, 1980, 390}, 120, {10, 10, 165, 33}},
        {{120, 510, 1980, 390}, 120, {10, 43, 165, 32}},
        {{120, 900, 1980, 390}, 120, {10, 75, 165, 33}},
        {{-150, 0, -150, kNaN}, 96, {-10, 0, 0, 0}},
        {{kNaN, kInf, 1500, 1500}, 96, {0, 32767, 100, 100}},
        {{1e30f, -1e30f, kInf, -kInf}, 192, {32767, -32768, 32767, 0}},
    };
    for (const auto& c : cases) {
        const PixelRect pixels = ControlPixels(c.twips, c.dpi, c.dpi);
        EXPECT_EQ(pixels, c.pixels) << c.twips.left << "," << c.twips.top << " " << c.twips.width
                                    << "x" << c.twips.height << " at " << c.dpi;
    }
    // At 96 DPI a control of whole pixels lands as every length rounded by itself would.
    for (int twips = -300; twips <= 300; twips += 15) {
        const TwipsRect rect{static_cast<float>(twips), 45, static_cast<float>(twips + 600), 30};
        EXPECT_EQ(ControlPixels(rect, 96, 96), FramePixels(rect, 96, 96)) << twips;
    }
}

TEST(DpiLayoutTest, PageIsThe96DpiPageScaledAtAnyDpi) {
    ProgramRun run;
    // 100 x 25 buttons 8 pixels apart, three to a column: 25 is no whole number at 120 DPI.
    run.Database(Grid(3, 2, 2, Buttons(12)));
    ASSERT_FALSE(run.Load());
    const std::map<int, PixelRect> page96 = PageAt(run.platform, 96);
    ASSERT_EQ(page96.size(), 6u);
    for (const auto& [index, rect] : page96) {
        const int k = index - 1;
        EXPECT_EQ(rect, (PixelRect{8 + (k / 3) * 108, 8 + (k % 3) * 25, 100, 25})) << index;
    }
    // Page 2, shown by a page change, takes page 1's places; it is what a window that moved to
    // another monitor meanwhile lays out.
    run.form.ButtonPanel().NextPage();
    for (const int dpi : kDpis) {
        const std::map<int, PixelRect> page = PageAt(run.platform, dpi);
        ASSERT_EQ(page.size(), 6u);
        for (const auto& [index, rect] : page) {
            const PixelRect& base = page96.at(index - 6);
            EXPECT_EQ(rect.left, Scaled(base.left, dpi)) << index << " at " << dpi;
            EXPECT_EQ(rect.top, Scaled(base.top, dpi)) << index << " at " << dpi;
            EXPECT_EQ(rect.left + rect.width, Scaled(base.left + base.width, dpi))
                << index << " at " << dpi;
            EXPECT_EQ(rect.top + rect.height, Scaled(base.top + base.height, dpi))
                << index << " at " << dpi;
            // Within a column the next button starts where this one ends.
            if (index % 3 != 0) {
                EXPECT_EQ(rect.top + rect.height, page.at(index + 1).top) << index << " at " << dpi;
            }
        }
    }
    // The window's outer size, 80 and 650 twips of frame included, scales with the rest.
    const FakeWindow& window = run.platform.window;
    const TwipsRect frame{window.left, window.top, window.width, window.height};
    EXPECT_EQ(FramePixels(frame, 96, 96), (PixelRect{10, 20, 229, 134}));
    EXPECT_EQ(FramePixels(frame, 192, 192), (PixelRect{20, 40, 459, 269}));
    EXPECT_EQ(FramePixels(frame, 120, 120), (PixelRect{13, 25, 287, 168}));
}

TEST(DpiLayoutTest, OffScreenTestUsesTheScreenIn96DpiPixels) {
    // A 1024 x 768 screen: 512 x 384 pixels of 96 DPI at 192 DPI, 819 x 614 at 120 DPI.
    const struct {
        int dpi;
        int x, y;
        int warnings;
    } cases[] = {
        {96, 1024, 768, 0}, {96, 1025, 10, 1},  {192, 512, 384, 0}, {192, 513, 10, 1},
        {192, 10, 385, 1},  {120, 819, 614, 0}, {120, 820, 615, 2},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        run.platform.screenWidthTwips = ScreenTwips(1024, c.dpi);
        run.platform.screenHeightTwips = ScreenTwips(768, c.dpi);
        run.Database("[WINDOWPOSX]," + std::to_string(c.x) + "\r\n[WINDOWPOSY]," +
                     std::to_string(c.y) + "\r\n");
        run.LoadDatabase();
        EXPECT_EQ(MessageBoxes(run.platform).size(), static_cast<std::size_t>(c.warnings))
            << c.x << "," << c.y << " at " << c.dpi;
    }
}

} // namespace
} // namespace vontaro::test
