// Reading the icons of the buttons' programs, on Windows' own functions (under Wine in the test
// command). Built into the Windows unit tests only.
#include "platform/UpperCase.h"
#include "win32/background/IconFiles.h"
#include "win32/system/Win32.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vontaro::win32 {
namespace {

// The call returns the length without the terminating NUL. The path has no trailing backslash, so
// the tests add one before a file name.
std::string WindowsDirectory() {
    char path[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(path, MAX_PATH);
    return std::string(path, length);
}

// An icon's pixels as 0x00RRGGBB, rows from the top, and which of them the mask leaves
// transparent.
struct Pixels {
    int width = 0;
    int height = 0;
    // Row by row without padding: the pixel at x, y is element y * width + x, in the mask below as
    // well.
    std::vector<std::uint32_t> colors;
    std::vector<bool> transparent;
};

// The icon stays the caller's. If its bitmaps cannot be had, the result has size 0 x 0, which the
// callers' size checks then catch.
Pixels Read(HICON icon) {
    Pixels pixels;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return pixels;
    }
    BITMAP color{};
    GetObjectA(info.hbmColor, sizeof color, &color);
    pixels.width = color.bmWidth;
    pixels.height = color.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = pixels.width;
    // A negative height asks for the rows from the top down; with a positive one, y would count
    // from the bottom.
    format.bmiHeader.biHeight = -pixels.height;
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so width * height elements hold the whole image.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const HDC dc = CreateCompatibleDC(nullptr);
    pixels.colors.assign(static_cast<std::size_t>(pixels.width) * pixels.height, 0);
    // The mask is fetched in the same 32-bit format as the colours, which turns its single bits
    // into black or white pixels that can be indexed alike.
    std::vector<std::uint32_t> mask(pixels.colors.size(), 0);
    GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(pixels.height), pixels.colors.data(),
              &format, DIB_RGB_COLORS);
    GetDIBits(dc, info.hbmMask, 0, static_cast<UINT>(pixels.height), mask.data(), &format,
              DIB_RGB_COLORS);
    DeleteDC(dc);
    // GetIconInfo made these two bitmaps for the caller, who has to delete them; otherwise every
    // Read would leak a pair.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    for (std::size_t k = 0; k < mask.size(); ++k) {
        // White in the mask keeps the background, black lets the icon's colour through.
        pixels.transparent.push_back((mask[k] & 0xFFFFFF) != 0);
        // Clears the top byte, which is no part of the colour. The grey check below relies on it
        // when it compares c >> 16 with a single byte.
        pixels.colors[k] &= 0xFFFFFF;
    }
    return pixels;
}

TEST(IconFilesTest, TheProgramThatACommandLineStarts) {
    const std::string windows = WindowsDirectory();
    const std::string notepad = windows + "\\notepad.exe";
    const struct {
        std::string commandLine;
        std::string program; // its end, in capitals; empty for none
    } cases[] = {
        {notepad, "\\NOTEPAD.EXE"},
        {notepad + " " + windows + "\\win.ini", "\\NOTEPAD.EXE"},
        {"\"" + notepad + "\" /x", "\\NOTEPAD.EXE"},
        // Without its extension, as Windows adds it.
        {windows + "\\notepad", "\\NOTEPAD.EXE"},
        // A document: the program its file type opens with.
        {windows + "\\win.ini", "\\NOTEPAD.EXE"},
        {"C:\\vontaro-nowhere\\gone.exe", ""},
        {windows, ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // In capitals because the case of the file's name may differ between systems. Comparing
        // just the end leaves the directory open.
        const std::string program = UpperCase(ProgramFileOf(c.commandLine));
        // Needs its own branch: every string ends with the empty string, so ends_with would accept
        // any program here.
        if (c.program.empty()) {
            EXPECT_EQ(program, "") << c.commandLine;
        } else {
            EXPECT_TRUE(program.ends_with(c.program)) << c.commandLine << " gives " << program;
        }
    }
}

// The image is the icon with a transparent strip to its right, a quarter of its side wide here: 16
// + 4 = 20 pixels across, or 32 + 8 = 40.
TEST(IconFilesTest, ImagesKeepTheCaptionOffAndGreyWhenDisabled) {
    const std::string notepad = WindowsDirectory() + "\\notepad.exe";
    for (const int side : {16, 32}) {
        const HICON image = ReadButtonImage(notepad, side, side / 4);
        ASSERT_NE(image, nullptr) << side;
        const Pixels pixels = Read(image);
        EXPECT_EQ(pixels.width, side + side / 4) << side;
        EXPECT_EQ(pixels.height, side) << side;
        // The distinct colours of the opaque pixels. More than four of them show that a real icon
        // was drawn, not a blank or a plain shape.
        std::set<std::uint32_t> colors;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * pixels.width + x;
                if (x >= side) {
                    EXPECT_TRUE(pixels.transparent[k]) << "the gap at " << x << ", " << y;
                } else if (!pixels.transparent[k]) {
                    colors.insert(pixels.colors[k]);
                }
            }
        }
        EXPECT_GT(colors.size(), 4u) << "Notepad's icon has colours";

        const HICON greyed = GreyedImage(image);
        ASSERT_NE(greyed, nullptr) << side;
        const Pixels grey = Read(greyed);
        // Equal masks also mean equally many pixels, so the loop below looks at the same shape.
        EXPECT_EQ(grey.transparent, pixels.transparent) << "the same shape";
        for (std::size_t k = 0; k < grey.colors.size(); ++k) {
            if (!grey.transparent[k]) {
                const std::uint32_t c = grey.colors[k];
                // Grey means equal red, green and blue. The assertion ends the test at the first
                // coloured pixel instead of reporting hundreds.
                ASSERT_TRUE((c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == (c >> 16))
                    << "not grey: " << std::hex << c;
            }
        }
        // The greyed image is an icon of its own beside the one it was made from, so both are
        // destroyed.
        DestroyIcon(greyed);
        DestroyIcon(image);
    }
    // A file without an icon of its own shows Windows' icon of a program.
    const HICON fallback = ReadButtonImage(WindowsDirectory() + "\\win.ini", 16, 4);
    ASSERT_NE(fallback, nullptr);
    // The fallback gets the same strip: 16 + 4 = 20.
    EXPECT_EQ(Read(fallback).width, 20);
    DestroyIcon(fallback);
}

} // namespace
} // namespace vontaro::win32
