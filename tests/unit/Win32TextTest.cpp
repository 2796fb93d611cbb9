// The Win32 platform's Windows-free helpers: command-line splitting and twips to pixels.
#include "platform/win32/CommandLine.h"
#include "platform/win32/Lengths.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vontaro::win32 {
namespace {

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
    const float kNaN = std::nanf("");
    const struct {
        float twips;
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
    EXPECT_EQ(PositionPixels(1440, 1440.0 / 120), 120) << "120 DPI";
}

} // namespace
} // namespace vontaro::win32
