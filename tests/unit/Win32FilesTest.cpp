// The Win32 platform's file reading and code-page conversion, on Windows' own functions (under
// Wine in the test command). Built into the Windows unit tests only.
#include "platform/Failure.h"
#include "win32/system/CodePage.h"
#include "win32/system/Directories.h"
#include "win32/system/Files.h"
#include "win32/system/Win32.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro::win32 {
namespace {

// A fresh directory under the system's temporary one, removed with what it holds.
class TemporaryDirectory {
public:
    // GetTempPathA returns a path that ends in a backslash and a length without the terminator, so
    // the name can be appended directly. The process id keeps test programs running at the same
    // time apart, but within one process the name is the same each time, so only one object may
    // exist at once.
    TemporaryDirectory() {
        char base[MAX_PATH] = {};
        const DWORD length = GetTempPathA(MAX_PATH, base);
        path_ = std::string(base, length) + "vontaro-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // The destructor deletes the directory, so a copy going out of scope would remove it from
    // under the other object.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    // The search also returns "." and "..", on which DeleteFileA simply fails. Only files are
    // deleted, so a test must not create subdirectories here: RemoveDirectoryA removes nothing but
    // an empty directory.
    ~TemporaryDirectory() {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((path_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            // An open search keeps hold of the directory, so it has to be closed before the
            // removal below.
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }

    // Writes the bytes with WriteFile, which knows no text mode.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = path_ + "\\" + name;
        // CREATE_ALWAYS replaces an existing file, which lets a loop reuse one name for all its
        // cases. The share mode of 0 keeps others from opening the file until the handle is
        // closed.
        const HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << file;
        DWORD written = 0;
        EXPECT_TRUE(
            WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        EXPECT_EQ(written, bytes.size());
        CloseHandle(handle);
        return file;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Nothing may be translated, dropped or taken as an end: not line ends, Ctrl-Z, NUL bytes or a
// byte-order mark. The Ctrl-Z literal is in two parts because the "b" after \x1A would otherwise
// be read as a further hex digit.
TEST(Win32FilesTest, FilesAreReadByteForByte) {
    const struct {
        const char* name;
        // A std::string with its own length, since a C string would end at the first NUL: "a\0b\0"
        // is given as 4 bytes.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"CR LF line ends", "[B]A,C:\\A.EXE\r\n[B]B\r\n"},
        {"lone LF and lone CR", "a\nb\rc"},
        {"Ctrl-Z, the end of a file in text mode", "a\x1A"
                                                   "b\r\n"},
        {"NUL bytes", std::string("a\0b\0", 4)},
        {"bytes above 0x7F", "Caf\xE9 \x80\xFF"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Path]"},
        {"more than one read's worth", std::string(200000, 'x') + "\r\n"},
    };
    const TemporaryDirectory directory;
    for (const auto& c : cases) {
        const std::string file = directory.Write("Vontaro.cfg", c.bytes);
        EXPECT_EQ(ReadWholeFile(file), c.bytes) << c.name;
    }
}

// The limit itself is still allowed: a file of exactly kMaxTextFileBytes is read in full, and one
// byte more is refused.
TEST(Win32FilesTest, FilesBeyond16MiBAreRefused) {
    const TemporaryDirectory directory;
    const std::string largest = directory.Write("LARGEST.CFG", std::string(kMaxTextFileBytes, ','));
    EXPECT_EQ(ReadWholeFile(largest).size(), kMaxTextFileBytes);

    const std::string larger =
        directory.Write("LARGER.CFG", std::string(kMaxTextFileBytes + 1, ','));
    // Catches the failure by hand, because EXPECT_THROW would check its type but not its message.
    try {
        ReadWholeFile(larger);
        ADD_FAILURE() << "a file one byte over the limit was read";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("is larger than 16 MiB"), std::string::npos)
            << failure.what();
    }
}

// NUL is a device that opens without an error and reads as empty, so a successful open is not
// enough to accept a path.
TEST(Win32FilesTest, WhatIsNoReadableFileIsAFailure) {
    const TemporaryDirectory directory;
    for (const std::string& path :
         {directory.Path() + "\\MISSING.CFG", directory.Path(), std::string("NUL")}) {
        EXPECT_THROW(ReadWholeFile(path), Failure) << path;
    }
}

TEST(Win32FilesTest, WindowsDirectoryInFull) {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    ASSERT_GT(length, 0u);
    // With too small a buffer the function returns the size it needs, not the length written, so a
    // result below the buffer's size shows that the path is complete.
    ASSERT_LT(length, sizeof buffer);
    EXPECT_EQ(WindowsDirectoryPath(), std::string(buffer, length));
}

// The result is the name as the directory stores it, whatever case or separators the path uses.
// Wildcards must give an empty name, although a Windows file search would match them to
// Vontaro.cfg, and so must a directory.
TEST(Win32FilesTest, FindFileReportsTheStoredName) {
    const TemporaryDirectory directory;
    directory.Write("Vontaro.cfg", "[B]A");
    const struct {
        std::string path;
        const char* name;
    } cases[] = {
        {directory.Path() + "\\Vontaro.cfg", "Vontaro.cfg"},
        {directory.Path() + "\\VONTARO.CFG", "Vontaro.cfg"},
        {directory.Path() + "/Vontaro.cfg", "Vontaro.cfg"},
        {directory.Path() + "\\\\Vontaro.cfg", "Vontaro.cfg"},
        {directory.Path() + "\\Vontaro.*", ""},
        {directory.Path() + "\\Vontaro.cf?", ""},
        {directory.Path() + "\\Other.cfg", ""},
        {directory.Path(), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindFileName(c.path), c.name) << c.path;
    }
}

// The path has to name the item exactly: "app" does not find app.exe, and wildcards match nothing.
// The case with 10 characters carries a NUL and an "x" after "\app.exe"; a Windows call would stop
// at the NUL and find the file, so the whole string has to be looked at first.
TEST(Win32FilesTest, PathsNameFilesFoldersOrNothing) {
    const TemporaryDirectory directory;
    directory.Write("app.exe", "MZ");
    const struct {
        std::string path;
        PathKind kind;
    } cases[] = {
        {directory.Path() + "\\app.exe", PathKind::File},
        {directory.Path() + "\\APP.EXE", PathKind::File},
        {directory.Path() + "\\\\app.exe", PathKind::File},
        {directory.Path() + "\\app", PathKind::Missing},
        {directory.Path(), PathKind::Folder},
        {directory.Path() + "\\", PathKind::Folder},
        {directory.Path() + "\\app.ex?", PathKind::Missing},
        {directory.Path() + "\\*", PathKind::Missing},
        {directory.Path() + std::string("\\app.exe\0x", 10), PathKind::Missing},
        {"", PathKind::Missing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathKindOf(c.path), c.kind) << c.path;
    }
}

// Windows may by default replace a letter that the target lacks with a similar one, such as a
// plain "a" for U+0101. Here it has to become 0x1A, so that a changed name cannot pass for
// another. There is one 0x1A for each character, not each byte: the two CJK characters take six
// bytes and give two. After a 932 lead byte without its trail byte, the space that follows is
// kept.
TEST(Win32FilesTest, TextChangesCodePageWithoutLookAlikes) {
    const std::string sub(1, '\x1A');
    const struct {
        const char* name;
        std::string text;
        // When both are equal the text comes back untouched, even bytes that the code page does
        // not define, such as 0x81 in 1252.
        unsigned from, to;
        std::string converted;
    } cases[] = {
        {"ASCII", "[B]Calc,C:\\CALC.EXE\r\n", CP_UTF8, 1252, "[B]Calc,C:\\CALC.EXE\r\n"},
        {"accents", "Caf\xC3\xA9 \xC3\x84rger", CP_UTF8, 1252, "Caf\xE9 \xC4rger"},
        {"the euro sign, 0x80 in 1252", "\xE2\x82\xAC", CP_UTF8, 1252, "\x80"},
        {"no look-alike for a letter 1252 lacks", "\xC4\x81", CP_UTF8, 1252, sub},
        {"CJK in 1252", "\xE5\xB7\xA5\xE5\x85\xB7.txt", CP_UTF8, 1252, sub + sub + ".txt"},
        {"NUL bytes", std::string("a\0b", 3), CP_UTF8, 1252, std::string("a\0b", 3)},
        {"empty", "", CP_UTF8, 1252, ""},
        {"1252 to UTF-8", "Caf\xE9 \x80", 1252, CP_UTF8, "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"932 to UTF-8", "\x82\xA0 a", 932, CP_UTF8, "\xE3\x81\x82 a"},
        {"932 lead byte without its trail byte", "\x82 a\x82", 932, CP_UTF8, sub + " a" + sub},
        {"UTF-8 to 932", "\xE3\x81\x82 \xC3\xA9", CP_UTF8, 932, "\x82\xA0 " + sub},
        {"the same code page stays as it is", "\xFF\x81\xE9", 1252, 1252, "\xFF\x81\xE9"},
        {"UTF-8 stays as it is", "\xE5\xB7\xA5", CP_UTF8, CP_UTF8, "\xE5\xB7\xA5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertCodePage(c.text, c.from, c.to), c.converted) << c.name;
    }
}

TEST(Win32FilesTest, LegacyCodePageIsThatOfProgramsWithoutTheManifest) {
    // This test program has no manifest: its ANSI code page is the legacy one.
    EXPECT_EQ(LegacyCodePage(), ProcessCodePage());
    // Rules out that both are UTF-8, which the comparison above would let pass.
    EXPECT_NE(LegacyCodePage(), static_cast<unsigned>(CP_UTF8));
}

} // namespace
} // namespace vontaro::win32
