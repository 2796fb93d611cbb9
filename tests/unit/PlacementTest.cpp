#include "panel/Placement.h"

#include "Fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::test {
namespace {

constexpr double kTwips = 15;

ScreenRect Pixels(double left, double top, double right, double bottom) {
    return {left * kTwips, top * kTwips, right * kTwips, bottom * kTwips};
}

// A primary monitor of 1024 x 768 and a smaller one right of it, 800 x 600: the desktop's
// rectangle holds a dead zone below the second one.
const std::vector<ScreenRect> kTwoMonitors = {Pixels(0, 0, 1024, 768), Pixels(1024, 0, 1824, 600)};

TEST(PlacementTest, TitleBarMustLieOnAWorkArea) {
    const TitleBar bar{200 * kTwips, 22 * kTwips};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, y; // pixels
        std::vector<ScreenRect> areas;
        std::optional<WindowPosition> moved; // pixels; nothing when it stays
    } cases[] = {
        {100, 100, kTwoMonitors, std::nullopt},
        {1200, 100, kTwoMonitors, std::nullopt}, // on the second monitor
        {1000, 760, kTwoMonitors, std::nullopt}, // part of the bar on the primary
        {-199, 100, kTwoMonitors, std::nullopt}, // one pixel of the bar shows
        {100, -21, kTwoMonitors, std::nullopt},
        {1200, 650, kTwoMonitors, WindowPosition{1200, 0}}, // the dead zone: to the top
        {1200, 2000, kTwoMonitors, WindowPosition{1200, 0}},
        {1824, 100, kTwoMonitors, WindowPosition{0, 100}}, // right of the desktop
        {-200, 100, kTwoMonitors, WindowPosition{0, 100}}, // edges touch: nothing shows
        {100, -22, kTwoMonitors, WindowPosition{100, 0}},
        {1824, 768, kTwoMonitors, WindowPosition{0, 0}}, // the desktop's far corner
        {5000, -5000, kTwoMonitors, WindowPosition{0, 0}},
        {nan, 100, kTwoMonitors, WindowPosition{0, 100}},
        // The task bar takes the bottom 40 pixels of the only monitor.
        {100, 740, {Pixels(0, 0, 1024, 728)}, WindowPosition{100, 0}},
        // A monitor left of the primary one has negative coordinates.
        {-500, 100, {Pixels(-1280, 0, 0, 1024), Pixels(0, 0, 1024, 768)}, std::nullopt},
        {-500, 900, {Pixels(-1280, 0, 0, 1024), Pixels(0, 0, 1024, 768)}, std::nullopt},
        {500, 900, {Pixels(-1280, 0, 0, 1024), Pixels(0, 0, 1024, 768)}, WindowPosition{500, 0}},
        // Where Windows tells no work area, nothing moves.
        {5000, 5000, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const WindowPosition at{c.x * kTwips, c.y * kTwips};
        const std::optional<WindowPosition> moved = PositionOnWorkArea(at, bar, c.areas);
        const std::optional<WindowPosition> expected =
            c.moved ? std::optional(WindowPosition{c.moved->left * kTwips, c.moved->top * kTwips})
                    : std::nullopt;
        EXPECT_EQ(moved, expected) << c.x << ", " << c.y;
        EXPECT_EQ(TitleBarOnWorkArea(at, bar, c.areas), !c.moved) << c.x << ", " << c.y;
        if (moved) {
            EXPECT_TRUE(TitleBarOnWorkArea(*moved, bar, c.areas) || *moved == WindowPosition{})
                << c.x << ", " << c.y;
        }
    }
}

TEST(PlacementTest, ADegenerateWindowStillHasATitleBar) {
    // No width and no height: the bar is the window's corner.
    const TitleBar none{0, 0};
    EXPECT_TRUE(TitleBarOnWorkArea({1023 * kTwips, 767 * kTwips}, none, kTwoMonitors));
    EXPECT_FALSE(TitleBarOnWorkArea({1300 * kTwips, 600 * kTwips}, none, kTwoMonitors));
    EXPECT_TRUE(
        TitleBarOnWorkArea({100 * kTwips, 100 * kTwips}, {-500, std::nan("")}, kTwoMonitors));
}

TEST(PlacementTest, KeptPositionsReadBackOnlyWhenWellFormed) {
    const struct {
        const char* text;
        std::optional<PixelPosition> position;
    } cases[] = {
        {"12,34", PixelPosition{12, 34}},
        {"-800,300", PixelPosition{-800, 300}},
        {"32767,-32768", PixelPosition{32767, -32768}},
        {"0,0", PixelPosition{0, 0}},
        {"", std::nullopt},
        {",", std::nullopt},
        {"12", std::nullopt},
        {"12,", std::nullopt},
        {",5", std::nullopt},
        {"1 ,2", std::nullopt},
        {" 1,2", std::nullopt},
        {"+1,2", std::nullopt},
        {"1,2,3", std::nullopt},
        {"32768,0", std::nullopt},
        {"0,-32769", std::nullopt},
        {"99999999999999999999,1", std::nullopt},
        {"1.5,2", std::nullopt},
        {"0x10,5", std::nullopt},
        {"left,top", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeptPosition(c.text), c.position) << c.text;
        if (c.position) {
            EXPECT_EQ(KeptPositionText(*c.position), c.text);
        }
    }
}

// One 100 x 25 pixel button, 8 pixels from the edges: with the frame the window is 121 1/3
// pixels wide.
std::string OneButton(const std::string& head) {
    return head + "[BUTTONVERTICAL],1\r\n[BUTTONHORIZONTAL],1\r\n[NUMBEROFPAGE],1\r\n"
                  "[BUTTONWIDTH],100\r\n[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n[BUTTONPOSY],8\r\n"
                  "[RELOAD],1\r\n[B]One,C:\\X.EXE\r\n";
}

struct MonitorRun : ProgramRun {
    explicit MonitorRun(const std::string& head) {
        platform.screenWidthTwips = 1824 * kTwips;
        platform.screenHeightTwips = 768 * kTwips;
        platform.workAreas = kTwoMonitors;
        Database(OneButton(head));
    }
    std::vector<RecordedMessageBox> Warnings() const {
        return EventsOf<RecordedMessageBox>(platform.events);
    }
};

TEST(PlacementTest, AStartOffEveryMonitorIsWarnedAboutAndMoved) {
    const struct {
        const char* head;
        double left, top; // pixels, where the window shows
        int warnings;
    } cases[] = {
        {"[WINDOWPOSX],1200\r\n[WINDOWPOSY],100\r\n", 1200, 100, 0},
        {"[WINDOWPOSX],1200\r\n[WINDOWPOSY],650\r\n", 1200, 0, 1},
        // Beyond the desktop's rectangle the loader's own test moves it first.
        {"[WINDOWPOSX],1900\r\n[WINDOWPOSY],650\r\n", 0, 650, 1},
        {"[WINDOWPOSX],1824\r\n[WINDOWPOSY],768\r\n", 0, 0, 1},
        {"[WINDOWPOSX],-122\r\n", 0, 0, 1},
        {"[WINDOWPOSX],-121\r\n", -121, 0, 0},
    };
    for (const auto& c : cases) {
        MonitorRun run(c.head);
        ASSERT_FALSE(run.Load()) << c.head;
        EXPECT_EQ(run.platform.window.left, c.left * kTwips) << c.head;
        EXPECT_EQ(run.platform.window.top, c.top * kTwips) << c.head;
        ASSERT_EQ(run.Warnings().size(), static_cast<std::size_t>(c.warnings)) << c.head;
        for (const RecordedMessageBox& box : run.Warnings()) {
            EXPECT_EQ(box, (RecordedMessageBox{kBeyondScreenWarning, 48, "Warning!"}));
        }
    }
}

TEST(PlacementTest, AReloadWarnsOnceAndTheWindowStaysMoved) {
    MonitorRun run("[WINDOWPOSX],1200\r\n[WINDOWPOSY],100\r\n");
    ASSERT_FALSE(run.Load());
    run.platform.AddFile("C:\\APPS\\Vontaro.cfg",
                         OneButton("[WINDOWPOSX],1300\r\n[WINDOWPOSY],650\r\n"));
    run.form.DatabaseChanged();
    ASSERT_EQ(run.Warnings().size(), 1u);
    EXPECT_EQ(run.platform.window.left, 1300 * kTwips);
    EXPECT_EQ(run.platform.window.top, 0);
}

constexpr char kPositionName[] = "C:\\APPS\\VONTARO.CFG";

TEST(PlacementTest, AMovedWindowStartsWhereTheUserLeftIt) {
    const std::string head = "[WINDOWPOSX],10\r\n[WINDOWPOSY],20\r\n[REMEMBERPOSITION],1\r\n";
    MonitorRun first(head);
    ASSERT_FALSE(first.Load());
    first.form.WindowMoved(1300 * kTwips, 250.4 * kTwips);
    ASSERT_EQ(first.platform.userSettings.size(), 1u);
    EXPECT_EQ(first.platform.events.back(),
              FakeEvent(UserSettingStored{"Positions", kPositionName, "1300,250"}));

    MonitorRun second(head);
    second.platform.userSettings = first.platform.userSettings;
    ASSERT_FALSE(second.Load());
    EXPECT_EQ(second.platform.window.left, 1300 * kTwips);
    EXPECT_EQ(second.platform.window.top, 250 * kTwips);
    EXPECT_TRUE(second.Warnings().empty());

    // Without the setting nothing is kept, and what is kept is not used.
    MonitorRun plain("[WINDOWPOSX],10\r\n[WINDOWPOSY],20\r\n");
    plain.platform.userSettings = first.platform.userSettings;
    ASSERT_FALSE(plain.Load());
    plain.form.WindowMoved(500 * kTwips, 500 * kTwips);
    EXPECT_EQ(plain.platform.userSettings, first.platform.userSettings);
    EXPECT_EQ(plain.platform.window.left, 10 * kTwips);
}

TEST(PlacementTest, WhatTheRegistryHoldsIsCheckedBeforeItIsUsed) {
    const std::string head = "[WINDOWPOSX],10\r\n[WINDOWPOSY],20\r\n[REMEMBERPOSITION],1\r\n";
    const struct {
        const char* kept;
        double left, top;
        int warnings;
    } cases[] = {
        {"junk", 10, 20, 0},      {"99999,5", 10, 20, 0}, {"", 10, 20, 0},
        {"1200,650", 1200, 0, 1}, // in the dead zone now: the monitor test still holds
        {"-3000,200", 0, 200, 1},
    };
    for (const auto& c : cases) {
        MonitorRun run(head);
        run.platform.userSettings[{"Positions", kPositionName}] = c.kept;
        ASSERT_FALSE(run.Load()) << c.kept;
        EXPECT_EQ(run.platform.window.left, c.left * kTwips) << c.kept;
        EXPECT_EQ(run.platform.window.top, c.top * kTwips) << c.kept;
        EXPECT_EQ(run.Warnings().size(), static_cast<std::size_t>(c.warnings)) << c.kept;
    }
}

TEST(PlacementTest, APositionIsKeptUnderItsDatabasesFullPathInCapitals) {
    MonitorRun run("[REMEMBERPOSITION],1\r\n");
    run.platform.AddFile("C:\\APPS\\Tools.cfg", OneButton("[REMEMBERPOSITION],1\r\n"));
    run.platform.commandArguments = "Tools.cfg";
    ASSERT_FALSE(run.Load());
    run.form.WindowMoved(400 * kTwips, 300 * kTwips);
    // A position beyond what a window can be is kept at the nearest one; a NaN is not kept.
    run.form.WindowMoved(1e12, 0);
    run.form.WindowMoved(std::nan(""), 0);
    EXPECT_EQ(run.platform.userSettings,
              (std::map<std::pair<std::string, std::string>, std::string>{
                  {{"Positions", "C:\\APPS\\TOOLS.CFG"}, "32767,0"}}));
}

} // namespace
} // namespace vontaro::test
