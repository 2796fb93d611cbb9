// The Win32 platform's file reading and code-page conversion, on Windows' own functions (under
// Wine in the test command). Built into the Windows unit tests only.
#include "platform/Failure.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Directories.h"
#include "platform/win32/Files.h"
#include "platform/win32/Win32.h"

#include <gtest/gtest.h>
#include <string>

namespace vontaro::win32 {
namespace {

// A fresh directory under the system's temporary one, removed with what it holds.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        char base[MAX_PATH] = {};
        const DWORD length = GetTempPathA(MAX_PATH, base);
        path_ = std::string(base, length) + "vontaro-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((path_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }

    // Writes the bytes with WriteFile, which knows no text mode.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = path_ + "\\" + name;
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

TEST(Win32FilesTest, FilesAreReadByteForByte) {
    const struct {
        const char* name;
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

TEST(Win32FilesTest, FilesBeyond16MiBAreRefused) {
    const TemporaryDirectory directory;
    const std::string largest = directory.Write("LARGEST.CFG", std::string(kMaxTextFileBytes, ','));
    EXPECT_EQ(ReadWholeFile(largest).size(), kMaxTextFileBytes);

    const std::string larger =
        directory.Write("LARGER.CFG", std::string(kMaxTextFileBytes + 1, ','));
    try {
        ReadWholeFile(larger);
        ADD_FAILURE() << "a file one byte over the limit was read";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("is larger than 16 MiB"), std::string::npos)
            << failure.what();
    }
}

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
    ASSERT_LT(length, sizeof buffer);
    EXPECT_EQ(WindowsDirectoryPath(), std::string(buffer, length));
}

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

TEST(Win32FilesTest, UtfEightBecomesTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the cases are those of code page 1252; this system's is " << GetACP();
    }
    const struct {
        const char* name;
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"ASCII", "[B]Calc,C:\\CALC.EXE\r\n", "[B]Calc,C:\\CALC.EXE\r\n"},
        {"accents", "Caf\xC3\xA9 cr\xC3\xA8me \xC3\x84rger", "Caf\xE9 cr\xE8me \xC4rger"},
        {"the euro sign, 0x80 in this code page", "\xE2\x82\xAC", "\x80"},
        {"no look-alike for a letter the code page lacks", "\xC4\x81", "?"},
        {"NUL bytes", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCodePageFromUtf8(c.utf8), c.ansi) << c.name;
    }
}

} // namespace
} // namespace vontaro::win32
