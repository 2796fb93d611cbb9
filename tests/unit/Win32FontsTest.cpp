// The face names that the Win32 fonts hand GDI. Built into the Windows unit tests only.
#include "win32/system/Win32.h"
#include "win32/windows/Fonts.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro::win32 {
namespace {

// Builds the input in bytes, while the overload below builds the expected UTF-16 text; a count of
// 0 gives an empty string.
std::string Times(int count, const std::string& text) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

std::wstring Times(int count, const std::wstring& text) {
    std::wstring repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

// GDI's face name field has 32 UTF-16 units, one of them for the terminator, so 31 remain. The
// limit counts units and not bytes: 31 CJK characters fit although they take 93 bytes. Thirty of
// them and a surrogate pair make 32 units; cutting at 31 would leave half a pair, so the pair goes
// whole.
TEST(Win32FontsTest, FaceNamesKeepWholeCharactersUpToWhatGdiHolds) {
    const std::string cjk = "\xE5\xAD\x97";        // U+5B57, three UTF-8 bytes
    const std::string astral = "\xF0\xA0\x80\x80"; // U+20000, a surrogate pair
    const std::wstring cjkWide = L"\x5B57";
    // Two units, as wchar_t has 16 bits on Windows: 0x20000 - 0x10000 is 0x10000, whose upper ten
    // bits are 0x40 and lower ten 0, giving D840 and DC00.
    const std::wstring astralWide = L"\xD840\xDC00";
    const struct {
        const char* what;
        std::string face;
        unsigned codePage;
        std::wstring expected;
    } cases[] = {
        {"ASCII", "Arial", CP_UTF8, L"Arial"},
        {"20 CJK characters, past 31 bytes", Times(20, cjk), CP_UTF8, Times(20, cjkWide)},
        {"31 CJK characters fit", Times(31, cjk), CP_UTF8, Times(31, cjkWide)},
        {"the 32nd goes", Times(32, cjk), CP_UTF8, Times(31, cjkWide)},
        {"a pair that would be split goes whole", Times(30, cjk) + astral, CP_UTF8,
         Times(30, cjkWide)},
        {"a pair that fits stays", Times(29, cjk) + astral, CP_UTF8,
         Times(29, cjkWide) + astralWide},
        {"the legacy code page", "Caf\xE9", 1252, L"Caf\xE9"},
        {"empty", "", CP_UTF8, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaceName(c.face, c.codePage), c.expected) << c.what;
    }
}

} // namespace
} // namespace vontaro::win32
