// The Win32 platform's Windows-free helpers: command-line splitting, growing buffers, twips to
// pixels, the application-data directory that is looked under.
#include "win32/system/ApplicationData.h"
#include "win32/system/CommandLine.h"
#include "win32/system/GrowingText.h"
#include "win32/system/Lengths.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vontaro::win32 {
namespace {

// A GetXxxA call as Windows makes it, of a text that may change between two calls.
struct ScriptedCall {
    std::vector<std::string> texts; // one a call; the last one stays
    // One entry per call made. Its length also tells which text the next call reports.
    std::vector<std::uint32_t> sizes;
    bool fails = false;

    // Answers in one of three ways: 0 for a failure, the room needed with the terminator when the
    // buffer is too small, or the length without the terminator once the text is copied. For 300
    // characters, a size of 260 gives 301 and a size of 301 gives 300.
    std::uint32_t operator()(char* buffer, std::uint32_t size) {
        // Must run before the size is recorded, or the first text would be skipped. With two
        // texts, the calls see indexes 0, 1, 1 and so on. The list must not be empty, since size()
        // - 1 would wrap around.
        const std::string text = texts[std::min(sizes.size(), texts.size() - 1)];
        sizes.push_back(size);
        const auto length = static_cast<std::uint32_t>(text.size());
        // Checked after the size is recorded, so a failed call still counts: the failing case
        // expects {260}.
        if (fails) {
            return 0;
        }
        if (length + 1 > size) {
            return length + 1;
        }
        std::memcpy(buffer, text.c_str(), length + 1);
        return length;
    }
};

TEST(Win32TextTest, GrowingTextOfAnyLength) {
    const std::string longText(300, 'W');
    const std::string longer(500, 'X');
    const struct {
        const char* name;
        std::vector<std::string> texts;
        bool fails;
        std::optional<std::string> text;
        // The first offer is 260, and each later one is the size just reported. When the text
        // grows, 301 was enough for 300 characters but not for 500, so a third call offers 501.
        std::vector<std::uint32_t> sizes;
    } cases[] = {
        {"fits at once", {"C:\\WINDOWS"}, false, "C:\\WINDOWS", {260}},
        {"259 characters just fit", {std::string(259, 'W')}, false, std::string(259, 'W'), {260}},
        {"asked again with the size reported", {longText}, false, longText, {260, 301}},
        {"grew between the calls", {longText, longer}, false, longer, {260, 301, 501}},
        {"a failed call", {"C:\\WINDOWS"}, true, std::nullopt, {260}},
    };
    for (const auto& c : cases) {
        ScriptedCall call{c.texts, {}, c.fails};
        // The lambda holds call by reference. With a copy, the recorded sizes would be lost to the
        // check below.
        const auto text =
            GrowingText([&](char* buffer, std::uint32_t size) { return call(buffer, size); });
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(call.sizes, c.sizes) << c.name;
    }
    // A call that asks for no more room than it had would ask forever.
    const auto stuck = GrowingText([](char*, std::uint32_t size) { return size; });
    EXPECT_FALSE(stuck.has_value());
}

// A quoted name ends at its closing quote, even with no blank after it, and an unclosed quote
// takes the whole line as the name. Blanks before the arguments are dropped, while trailing blanks
// and the arguments' own quotes stay.
TEST(Win32TextTest, ArgumentsFollowTheProgramName) {
    const struct {
        const char* commandLine;
        const char* arguments;
    } cases[] = {
        {"Vontaro.exe", ""},
        {"C:\\APPS\\Vontaro.exe TOOLS.CFG", "TOOLS.CFG"},
        {"\"C:\\Program Files\\Vontaro\\Vontaro.exe\" TOOLS.CFG", "TOOLS.CFG"},
        {"\"C:\\Program Files\\Vontaro\\Vontaro.exe\"TOOLS.CFG", "TOOLS.CFG"},
        {"\"C:\\Program Files\\Vontaro\\Vontaro.exe\"", ""},
        {"Vontaro.exe \t  my tools.cfg  ", "my tools.cfg  "},
        {"Vontaro.exe \"my tools.cfg\"", "\"my tools.cfg\""},
        {"Vontaro.exe    ", ""},
        {"\"C:\\unterminated TOOLS.CFG", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArgumentsAfterProgramName(c.commandLine), c.arguments) << c.commandLine;
    }
}

TEST(Win32TextTest, TwipsBecomeWholePixelsWithinRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // NaN compares false with every number, so limits tested by comparison alone need not catch
    // it; both functions must give 0.
    const float kNaN = std::nanf("");
    const struct {
        float twips;
        // At 15 twips a pixel, results round to the nearest: 7.4 / 15 is 0.49 and gives 0, 7.6 /
        // 15 is 0.51 and gives 1. Both stop at 32767, but a position may go down to -32768 where a
        // size stops at 0.
        int position, size;
    } cases[] = {
        {1500, 100, 100},   {3440, 229, 229},      {2015, 134, 134},    {7.4f, 0, 0},
        {7.6f, 1, 1},       {-150, -10, 0},        {kNaN, 0, 0},        {kInf, 32767, 32767},
        {-kInf, -32768, 0}, {1e30f, 32767, 32767}, {-1e30f, -32768, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionPixels(c.twips, 15), c.position) << c.twips;
        EXPECT_EQ(SizePixels(c.twips, 15), c.size) << c.twips;
    }
    // 1440 / 120 is 12 twips a pixel, and 1440 / 12 gives 120 pixels.
    EXPECT_EQ(PositionPixels(1440, 1440.0 / 120), 120) << "120 DPI";
}

TEST(Win32TextTest, WindowsAreKeptInsideTheirArea) {
    const PixelRect screen{0, 0, 1024, 768};
    const struct {
        // Each is left, top, width, height. In the first case 140 + 686 passes 768, so the top
        // becomes 768 - 686 = 82. With an area at 2147483000, left plus width exceeds a 32-bit
        // int, so the edge can't be summed in that type. A negative width becomes 0.
        PixelRect window, area, kept;
    } cases[] = {
        // The About window at 192 DPI runs off the bottom: it moves up.
        {{224, 140, 780, 686}, screen, {224, 82, 780, 686}},
        {{112, 70, 390, 343}, screen, {112, 70, 390, 343}},
        {{900, -20, 390, 343}, screen, {634, 0, 390, 343}},
        // Larger than the area: as large as the area, at its corner.
        {{224, 140, 1170, 1029}, screen, {0, 0, 1024, 768}},
        // On the second monitor, whose work area leaves room for a task bar at its top.
        {{112, 70, 390, 343}, {1024, 40, 800, 560}, {1024, 70, 390, 343}},
        {{-5000, 5000, 10, 10}, {-1280, 0, 1280, 1024}, {-1280, 1014, 10, 10}},
        {{0, 0, 10, 10}, {2147483000, 0, 1000, 100}, {2147483000, 0, 10, 10}},
        {{5, 5, -3, 10}, screen, {5, 5, 0, 10}},
        {{5, 5, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeptInside(c.window, c.area), c.kept)
            << c.window.left << ", " << c.window.top << " in " << c.area.left;
    }
}

TEST(Win32TextTest, UsableApplicationDataPath) {
    const struct {
        // A std::string, because the last case ends in a null character that counts among its 11
        // bytes. As a plain C string it would stop before the null and look like a usable path.
        std::string reported;
        std::string usable; // empty: refused
    } cases[] = {
        {"C:\\Users\\Ann\\AppData\\Roaming", "C:\\Users\\Ann\\AppData\\Roaming"},
        {"c:\\Users\\Ann\\", "c:\\Users\\Ann"},
        {"\\\\server\\profiles\\Ann\\AppData", "\\\\server\\profiles\\Ann\\AppData"},
        {"C:\\Users\\Zo\xc3\xab", "C:\\Users\\Zo\xc3\xab"},
        {"", ""},
        {"Users\\Ann", ""},
        {"\\Users\\Ann", ""},
        {"C:Users", ""},
        {"1:\\Users", ""},
        {"\\\\server", ""},
        {"\\\\server\\", ""},
        {"\\\\\\share", ""},
        {"\\\\?\\C:\\Users", ""},
        {"\\\\.\\pipe\\x", ""},
        {"C:\\Users\\*", ""},
        {"C:\\Users\\A?n", ""},
        {"C:\\Users\\\"Ann\"", ""},
        {"C:\\Users\\A|n", ""},
        {"C:\\Users\\A<n>", ""},
        {"C:\\Users\\D:\\Ann", ""},
        {"C:\\Users\\A\tn", ""},
        {std::string("C:\\Users\\A\0n", 11), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UsableApplicationDataPath(c.reported), c.usable) << c.reported;
    }
}

} // namespace
} // namespace vontaro::win32
